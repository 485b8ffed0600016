#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct SDL_mutex;
struct SDL_Thread;

namespace engine {

struct MixerLibrary;

// Sound effects through SDL_mixer. The audio device opens on first use; when it cannot open
// (no sound card, say), that is logged once and every effect is silent. Preloaded effects
// decode one after another on a worker thread (SDL_mixer's loader cannot run twice at once),
// which first loads the mixer and opens the device, so the launch waits for none of it; the
// first play waits for the preloads to finish.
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

  // Waits for the preloads under way, which may be opening it.
  bool isDeviceOpen();

 private:
  // Starting: SDL's audio is up and the mixer is being opened, by the worker or by the next
  // play.
  enum class State { Closed, Starting, Open, Failed };
  // Main thread: starts SDL's audio; the mixer opens with the first decode.
  bool startAudio();
  // Whichever thread decodes: loads the mixer and opens the device, once; what went wrong
  // waits in openLog_ for the main thread's log.
  void openMixer();
  // Main thread, no worker running: Open or Failed from here on.
  bool openDevice();
  Mix_Chunk* chunkFor(const std::string& path);
  // The full path of path, logged once when there is none.
  std::string fullPathOf(const std::string& path);
  // Waits for the preloads under way and takes in the device and what they decoded; failures
  // are logged.
  void finishPreloads();
  static int runPreloads(void* engine);

  // Written by whichever thread opens the mixer; the main thread reads them once no worker runs.
  const MixerLibrary* mixer_ = nullptr;  // once the device is open
  bool mixerTried_ = false;
  std::vector<std::string> openLog_;

  struct Decoded {
    std::string fullPath;
    Mix_Chunk* chunk;
    std::string error;
  };
  // Shared with the worker, under lock_.
  SDL_mutex* lock_ = nullptr;
  std::deque<std::string> queue_;  // full paths waiting for the worker
  std::vector<Decoded> decoded_;
  bool working_ = false;
  // The main thread's.
  SDL_Thread* worker_ = nullptr;
  std::map<std::string, std::string> preloading_;  // full path: the path asked for

  State state_ = State::Closed;
  unsigned int lastId_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // by full path
  std::set<std::string> reported_;            // paths already logged as unplayable
};

}  // namespace engine
