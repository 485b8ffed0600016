/*
 * Sends sound ids and effect names through the SoundManager singleton and compares what a
 * recording player received: path, loop flag, pitch, pan, gain and returned id. A last test swaps
 * in the real mixer and the built assets, and takes an empty log as proof that the effects load.
 * The mute flag lives in the Profile singleton and so outlasts a test, which is why the fixture
 * clears it both before and after.
 */
#include "content/SoundManager.h"

#include <gtest/gtest.h>

#include "content/Profile.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/RecordingAudioEngine.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Profile::GetInstance()->SetMuted(false); }
  void TearDown() override { Profile::GetInstance()->SetMuted(false); }

  RecordingAudioEngine player_;
  SoundManager* sounds_ = SoundManager::GetInstance();
};

}  // namespace

TEST_F(SoundManagerTest, EveryIdPlaysItsEffectOnce) {
  // Indexed by id - 1, as ids start at 1. Two names occur twice: ids 5 and 17 share
  // select_segment, ids 8 and 11 share theme_completed.
  const char* const expected[] = {
      "button_click", "get_hint",        "finish_level",       "word_solved",    "select_segment",
      "deselect_segment", "word_solved2", "theme_completed",   "translation_solved",
      "wrong_place",  "theme_completed", "respawn_stones",     "lc_1",           "lc_2",
      "lc_3",         "get_coin",        "select_segment",     "crystals_change"};
  for (int id = 1; id <= 18; ++id) {
    sounds_->PlaySound(static_cast<eSoundsList>(id));
    // Stops the test here when nothing was recorded, since back() on an empty list is undefined; a
    // double play fails here too.
    ASSERT_EQ(player_.plays.size(), static_cast<size_t>(id));
    const auto& play = player_.plays.back();
    EXPECT_EQ(play.path, std::string("sfxAndroid/") + expected[id - 1] + ".ogg") << id;
    EXPECT_FALSE(play.loop);
    EXPECT_EQ(play.pitch, 1.0f);
    EXPECT_EQ(play.pan, 0.0f);
    EXPECT_EQ(play.gain, 1.0f);
  }
  EXPECT_TRUE(player_.preloads.empty());
}

TEST_F(SoundManagerTest, UnknownIdsPlayNothing) {
  // 0 and 19 are the neighbours of the valid range 1 to 18.
  for (int id : {0, 19, -1, 1000}) sounds_->PlaySound(static_cast<eSoundsList>(id));
  EXPECT_TRUE(player_.plays.empty());
}

TEST_F(SoundManagerTest, MuteIsReadAtEveryCall) {
  Profile::GetInstance()->SetMuted(true);
  for (int id = 1; id <= 18; ++id) sounds_->PlaySound(static_cast<eSoundsList>(id));
  EXPECT_TRUE(player_.plays.empty());
  Profile::GetInstance()->SetMuted(false);
  sounds_->PlaySound(eSoundButtonClick);
  EXPECT_EQ(player_.playedPaths(), std::vector<std::string>{"sfxAndroid/button_click.ogg"});
}

TEST_F(SoundManagerTest, PlayEffectReturnsThePlayersId) {
  sounds_->PlaySound(eSoundGetCoin);
  // The get_coin play above was the first of this test, so this one gets id 2. The null name below
  // returns 0 and adds no play.
  EXPECT_EQ(sounds_->PlayEffect("lc_2"), 2u);
  EXPECT_EQ(player_.plays.back().path, "sfxAndroid/lc_2.ogg");
  EXPECT_EQ(sounds_->PlayEffect(nullptr), 0u);
  EXPECT_EQ(player_.plays.size(), 2u);
}

TEST_F(SoundManagerTest, PreloadsTheTwelveCommonEffectsInOrderEvenWhenMuted) {
  Profile::GetInstance()->SetMuted(true);
  sounds_->PreloadSounds();
  const std::vector<std::string> expected = {
      "sfxAndroid/button_click.ogg",     "sfxAndroid/finish_level.ogg",
      "sfxAndroid/word_solved.ogg",      "sfxAndroid/select_segment.ogg",
      "sfxAndroid/deselect_segment.ogg", "sfxAndroid/theme_completed.ogg",
      "sfxAndroid/translation_solved.ogg", "sfxAndroid/respawn_stones.ogg",
      "sfxAndroid/lc_1.ogg",             "sfxAndroid/lc_2.ogg",
      "sfxAndroid/lc_3.ogg",             "sfxAndroid/get_coin.ogg"};
  EXPECT_EQ(player_.preloads, expected);
  EXPECT_TRUE(player_.plays.empty());
}

TEST(SoundManagerAssetsTest, EveryEffectOfTheBuiltAssetsPlaysOnTheMixer) {
  // The last argument 0 keeps a driver that the environment already names. The variable must be
  // set before the mixer is created.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto* files = engine::FileUtils::getInstance();
  const auto saved = files->getSearchPaths();
  files->setSearchPaths({ASSET_DIR});
  Profile::GetInstance()->SetMuted(false);
  {
    engine::MixerAudioEngine mixer;
    engine::AudioEngine::setInstance(&mixer);
    LogCapture log;
    SoundManager::GetInstance()->PreloadSounds();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Each effect file is loaded and decoded on its first play; a failure would be logged.
    for (int id = 1; id <= 18; ++id) SoundManager::GetInstance()->PlaySound(static_cast<eSoundsList>(id));
    EXPECT_TRUE(mixer.isDeviceOpen());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Unregisters the mixer before the block ends and destroys it; otherwise the engine would keep
    // a pointer to a dead object.
    engine::AudioEngine::setInstance(nullptr);
  }
  files->setSearchPaths(saved);
}
