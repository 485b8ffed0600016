#pragma once

#include <string>

namespace engine {

// The sound-effect player. Paths are relative to the search paths or full; a missing or
// unreadable file plays nothing. Main thread only.
class AudioEngine {
 public:
  // The installed player; the SDL_mixer one unless a test installed another.
  static AudioEngine* getInstance();
  // Installs a player (not owned); null restores the SDL_mixer one.
  static void setInstance(AudioEngine* player);

  virtual ~AudioEngine() = default;

  // Loads the effect ahead of its first play.
  virtual void preloadEffect(const std::string& path) = 0;
  // Starts the effect; pan from -1 (left) to 1 (right), gain from 0 to 1 (one that is not
  // finite plays at 1). Pitch is ignored: SDL_mixer does not resample a channel, so every
  // effect plays at its own pitch. Returns the id of the started sound, 0 when nothing plays.
  virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                                  float gain) = 0;
};

}  // namespace engine
