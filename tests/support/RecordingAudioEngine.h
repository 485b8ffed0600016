/*
 * Stands in for the engine's sound player: constructing it makes it the current instance, and
 * effect calls made through that instance land in two public lists that tests read directly.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

// A sound-effect player that records its calls; installed as the engine's player while it lives.
class RecordingAudioEngine : public engine::AudioEngine {
 public:
  struct Play {
    std::string path;
    bool loop;
    float pitch;
    float pan;
    float gain;
  };

  RecordingAudioEngine() { engine::AudioEngine::setInstance(this); }
  // Leaves no player installed, rather than the one that was there before.
  ~RecordingAudioEngine() override { engine::AudioEngine::setInstance(nullptr); }
  RecordingAudioEngine(const RecordingAudioEngine&) = delete;
  RecordingAudioEngine& operator=(const RecordingAudioEngine&) = delete;

  void preloadEffect(const std::string& path) override { preloads.push_back(path); }
  unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan,
                          float gain) override {
    plays.push_back({path, loop, pitch, pan, gain});
    // The id is the number of plays so far, so the first effect gets 1 and ids never repeat while
    // plays only grows.
    return static_cast<unsigned int>(plays.size());
  }

  // Paths played, in order.
  std::vector<std::string> playedPaths() const {
    std::vector<std::string> paths;
    for (const auto& p : plays) paths.push_back(p.path);
    return paths;
  }

  std::vector<std::string> preloads;
  std::vector<Play> plays;
};
