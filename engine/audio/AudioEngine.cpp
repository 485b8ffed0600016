/*
 * Hands out the installed player or, when there is none, a mixer player built on the first such
 * request.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioEngine.h"

namespace engine {

namespace {
AudioEngine* installed = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
  if (installed) return installed;
  static MixerAudioEngine mixer;
  return &mixer;
}

void AudioEngine::setInstance(AudioEngine* player) { installed = player; }

}  // namespace engine
