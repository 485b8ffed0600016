#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

// Sound effects through SDL_mixer. The audio device opens on first use; when it cannot open
// (no sound card, say), that is logged once and every effect is silent.
class MixerAudioEngine : public AudioEngine {
 public:
  MixerAudioEngine() = default;
  ~MixerAudioEngine() override;
  MixerAudioEngine(const MixerAudioEngine&) = delete;
  MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

  void preloadEffect(const std::string& path) override;
  // SDL_mixer cannot change pitch: the effect plays at its own.
  unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                          float gain) override;

  // Frees every loaded effect and closes the device; the next effect opens it again.
  void end();

  bool isDeviceOpen() const { return state_ == State::Open; }

 private:
  enum class State { Closed, Open, Failed };
  bool openDevice();
  Mix_Chunk* chunkFor(const std::string& path);

  State state_ = State::Closed;
  unsigned int lastId_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // by full path
  std::set<std::string> reported_;            // paths already logged as unplayable
};

}  // namespace engine
