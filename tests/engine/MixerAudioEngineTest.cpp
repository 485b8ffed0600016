/*
 * Plays short sounds through the mixer engine on SDL's dummy audio driver and checks the returned
 * ids, the channel volume, the log lines and the behaviour without a device. The fixture writes
 * one valid and one malformed sound into a temporary directory and makes it the sole search path,
 * so tests name sounds by relative path. The file utilities are a shared singleton, so the old
 * search paths are put back after each test.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::MixerAudioEngine;

namespace {

// A short 8-bit mono PCM WAV file.
std::string wav(int samples) {
  // RIFF numbers are little-endian: 8000, or 0x1F40, becomes the bytes 40 1F 00 00.
  auto le32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  // At one byte per sample the byte rate equals the sample rate, hence 8000 twice. The explicit
  // length 4 keeps the NUL bytes, which would otherwise end the strings.
  std::string fmt = le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
                    std::string("\x01\x00\x08\x00", 4);
  // Unsigned 8-bit PCM has its midpoint at 0x80, so this is silence; 800 samples last 0.1 s.
  std::string data(samples, '\x80');
  // The RIFF size counts what follows it: 836 for 800 samples.
  return "RIFF" + le32(4 + 8 + 16 + 8 + samples) + "WAVE" + "fmt " + fmt + "data" +
         le32(samples) + data;
}

class MixerAudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // also when run outside ctest
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
    dir_.write("sfx/click.wav", wav(800));
    dir_.write("sfx/broken.ogg", "OggS but not really a sound");
  }
  void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(saved_); }

  TempDir dir_;
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(MixerAudioEngineTest, PlaysEffectsOnTheDummyDevice) {
  MixerAudioEngine audio;
  audio.preloadEffect("sfx/click.wav");
  ASSERT_TRUE(audio.isDeviceOpen());
  unsigned int first = audio.playEffect("sfx/click.wav", false, 1.0f, 0.0f, 1.0f);
  unsigned int looped = audio.playEffect("sfx/click.wav", true, 1.0f, -1.0f, 0.5f);
  unsigned int byFullPath = audio.playEffect(dir_.path() + "sfx/click.wav", false, 2.0f, 3.0f, 9.0f);
  EXPECT_NE(first, 0u);
  EXPECT_NE(looped, 0u);
  EXPECT_NE(byFullPath, 0u);
  EXPECT_NE(first, looped);
  EXPECT_NE(looped, byFullPath);

  bool ogg = false;
  // Read after the device is open, because SDL_mixer registers its decoders then.
  for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) {
    ogg = ogg || std::string(Mix_GetChunkDecoder(i)) == "OGG";
  }
  EXPECT_TRUE(ogg) << "the game's effects are Ogg Vorbis";
}

TEST_F(MixerAudioEngineTest, GainAndPanOutsideTheirRangesStillGiveALevel) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A finite gain is clamped to 0..1, so 0.5 gives 64 of 128 and 2 gives 128. A gain that is not
  // finite plays at full volume, even negative infinity, and a pan that is not finite leaves the
  // volume to the gain.
  const struct {
    float gain, pan;
    int volume;
  } cases[] = {
      {0.5f, 0, 64}, {2, 0, MIX_MAX_VOLUME}, {-1, 0, 0}, {nan, 0, MIX_MAX_VOLUME},
      {inf, 0, MIX_MAX_VOLUME}, {-inf, 0, MIX_MAX_VOLUME}, {1, nan, MIX_MAX_VOLUME}, {0, -inf, 0},
  };
  MixerAudioEngine audio;
  audio.preloadEffect("sfx/click.wav");  // opens the device
  ASSERT_TRUE(audio.isDeviceOpen());
  for (const auto& c : cases) {
    Mix_HaltChannel(-1);  // so the effect takes channel 0
    EXPECT_NE(audio.playEffect("sfx/click.wav", false, 1, c.pan, c.gain), 0u) << c.gain << " " << c.pan;
    // A volume of -1 asks for the current level without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), c.volume) << c.gain << " " << c.pan;
  }
}

TEST_F(MixerAudioEngineTest, MissingOrBrokenFilesPlayNothingAndAreLoggedOnce) {
  MixerAudioEngine audio;
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    audio.preloadEffect("sfx/missing.ogg");
    audio.preloadEffect("sfx/broken.ogg");  // decoded aside, found broken at its first play
    EXPECT_EQ(audio.playEffect("sfx/missing.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("sfx/broken.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("", false, 1, 0, 1), 0u);
  }
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("sfx/missing.ogg"));
  EXPECT_TRUE(log.contains("sfx/broken.ogg"));
  EXPECT_NE(audio.playEffect("sfx/click.wav", false, 1, 0, 1), 0u);
  dir_.write("sfx/late.wav", wav(400));
  audio.preloadEffect("sfx/late.wav");
  audio.end();  // a decode under way is waited for and freed
}

TEST_F(MixerAudioEngineTest, NoAudioDeviceMeansSilenceWithOneLogLine) {
  // Copied at once, since setenv may invalidate the pointer; later it only tells set from unset.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    MixerAudioEngine audio;
    LogCapture log;
    audio.preloadEffect("sfx/click.wav");
    EXPECT_EQ(audio.playEffect("sfx/click.wav", false, 1, 0, 1), 0u);
    EXPECT_FALSE(audio.isDeviceOpen());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Sound off"));
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}
