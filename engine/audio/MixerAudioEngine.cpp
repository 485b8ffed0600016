/*
 * Plays sound effects on SDL_mixer channels and keeps the decoded chunks by full path. Preloads
 * queue full paths for a worker thread; the main thread joins that worker before it plays or
 * closes anything, then moves the results into the chunk map. A play goes from path to chunk to
 * free channel and returns a nonzero id, or 0 when nothing started. While a worker runs, lock_
 * guards the queue, the results and working_; the mixer fields have no lock and rely on the join.
 */
#include "engine/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 16;
}

MixerAudioEngine::~MixerAudioEngine() {
  end();
  // end() has joined the worker by now, so no thread can still need the mutex.
  if (lock_) SDL_DestroyMutex(lock_);
}

bool MixerAudioEngine::startAudio() {
  // Starting and Open both count as success. Failed stays until end() resets the state, so a
  // missing device is neither retried nor logged for every effect.
  if (state_ != State::Closed) return state_ != State::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("Sound off: cannot start SDL audio: %s", SDL_GetError());
    state_ = State::Failed;
    return false;
  }
  state_ = State::Starting;
  return true;
}

void MixerAudioEngine::openMixer() {
  if (mixerTried_) return;
  mixerTried_ = true;
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::get(&error);
  if (!mixer) {
    openLog_.push_back("Sound off: cannot load SDL_mixer: " + error);
    return;
  }
  // Not fatal: the device still opens, and effects in other formats can play.
  if ((mixer->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    openLog_.push_back(std::string("Ogg sound effects unsupported: ") + Mix_GetError());
  }
  if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    openLog_.push_back(std::string("Sound off: cannot open the audio device: ") + Mix_GetError());
    mixer->Quit();
    return;
  }
  mixer->AllocateChannels(kChannels);
  // Set last, so a non-null mixer_ means that the device is open.
  mixer_ = mixer;
}

bool MixerAudioEngine::openDevice() {
  if (!startAudio()) return false;
  if (state_ == State::Starting) {
    openMixer();  // at once, when no preload did
    for (const std::string& line : openLog_) log("%s", line.c_str());
    openLog_.clear();
    if (mixer_) {
      state_ = State::Open;
    } else {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      state_ = State::Failed;
    }
  }
  return state_ == State::Open;
}

bool MixerAudioEngine::isDeviceOpen() {
  finishPreloads();
  return state_ == State::Open;
}

void MixerAudioEngine::end() {
  finishPreloads();
  if (state_ == State::Open) {
    // Playback stops before the chunks are freed, and the chunks go before the device closes.
    // Channel -1 means all channels.
    mixer_->HaltChannel(-1);
    for (auto& entry : chunks_) mixer_->FreeChunk(entry.second);
    mixer_->CloseAudio();
    mixer_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  chunks_.clear();
  reported_.clear();
  mixer_ = nullptr;
  mixerTried_ = false;
  state_ = State::Closed;
}

std::string MixerAudioEngine::fullPathOf(const std::string& path) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  // insert() reports true only for a path not yet in the set, so a missing effect played every
  // frame logs one line.
  if (full.empty() && reported_.insert(path).second) log("Sound effect not found: %s", path.c_str());
  return full;
}

int MixerAudioEngine::runPreloads(void* engine) {
  auto* self = static_cast<MixerAudioEngine*>(engine);
  for (;;) {
    SDL_LockMutex(self->lock_);
    // The empty test and the clearing of working_ share one lock. A path queued before it is
    // picked up by this worker; one queued after it finds working_ false and starts a new worker.
    if (self->queue_.empty()) {
      self->working_ = false;
      SDL_UnlockMutex(self->lock_);
      return 0;
    }
    const std::string fullPath = self->queue_.front();
    self->queue_.pop_front();
    SDL_UnlockMutex(self->lock_);
    self->openMixer();
    if (!self->mixer_) continue;  // no device: nothing is decoded, and the play says why
    // Decoded without the lock, so the main thread can go on queueing meanwhile.
    Mix_Chunk* chunk = self->mixer_->LoadWAV(fullPath.c_str());
    // SDL keeps its error text per thread, so it must be copied here for the main thread to log.
    const std::string error = chunk ? std::string() : Mix_GetError();
    SDL_LockMutex(self->lock_);
    self->decoded_.push_back({fullPath, chunk, error});
    SDL_UnlockMutex(self->lock_);
  }
}

void MixerAudioEngine::finishPreloads() {
  if (!worker_) return;
  // Only this thread queues work, so the worker runs dry and ends.
  SDL_WaitThread(worker_, nullptr);
  worker_ = nullptr;
  for (const Decoded& d : decoded_) {
    const std::string& path = preloading_[d.fullPath];
    if (d.chunk) {
      chunks_[d.fullPath] = d.chunk;
    } else if (reported_.insert(path).second) {
      log("Cannot load sound effect %s: %s", d.fullPath.c_str(), d.error.c_str());
    }
  }
  decoded_.clear();
  preloading_.clear();
  openDevice();  // settles the device the worker opened, or logs why it did not open
}

Mix_Chunk* MixerAudioEngine::chunkFor(const std::string& path) {
  finishPreloads();
  if (!openDevice()) return nullptr;
  const std::string full = fullPathOf(path);
  if (full.empty()) return nullptr;
  auto found = chunks_.find(full);
  if (found != chunks_.end()) return found->second;
  // A failed load is not remembered in chunks_: each later play tries the file again, though only
  // the first failure is logged.
  Mix_Chunk* chunk = mixer_->LoadWAV(full.c_str());
  if (!chunk) {
    if (reported_.insert(path).second) log("Cannot load sound effect %s: %s", full.c_str(), Mix_GetError());
    return nullptr;
  }
  chunks_[full] = chunk;
  return chunk;
}

void MixerAudioEngine::preloadEffect(const std::string& path) {
  if (!startAudio()) return;
  const std::string full = fullPathOf(path);
  if (full.empty() || chunks_.count(full) || preloading_.count(full)) return;
  if (!lock_) lock_ = SDL_CreateMutex();
  if (!lock_) {
    chunkFor(path);  // no worker without a lock: decoded here
    return;
  }
  preloading_[full] = path;
  SDL_LockMutex(lock_);
  queue_.push_back(full);
  const bool start = !working_;
  working_ = true;
  SDL_UnlockMutex(lock_);
  if (!start) return;
  // Joined before worker_ is overwritten, which also keeps two workers from ever decoding at once.
  if (worker_) SDL_WaitThread(worker_, nullptr);  // ran dry and is ending
  worker_ = SDL_CreateThread(runPreloads, "sound", this);
  if (!worker_) {
    SDL_LockMutex(lock_);
    queue_.pop_back();
    working_ = false;
    SDL_UnlockMutex(lock_);
    preloading_.erase(full);
    chunkFor(path);  // no thread to spare: decoded here
  }
}

unsigned int MixerAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                          float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return 0;
  int channel = 0;
  while (channel < kChannels && mixer_->Playing(channel)) ++channel;
  if (channel == kChannels) return 0;  // every channel busy: this effect is dropped
  // Set up the channel before it starts; it may still hold the last effect's panning.
  // A value that is not a number would make no level: the centre and full gain stand in.
  pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
  // Panning only lowers the far side: pan 0.5 gives left 255 * 0.5 = 127 after truncation and
  // right 255, while pan 0 leaves both at 255.
  Uint8 left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
  Uint8 right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
  mixer_->SetPanning(channel, left, right);
  // The 0.5 rounds to the nearest level: with a maximum of 128, gain 0.3 gives 38.9 and so 38.
  mixer_->Volume(channel, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
  if (mixer_->PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  // 0 means that nothing played, so the counter skips it when it wraps around.
  if (++lastId_ == 0) lastId_ = 1;
  return lastId_;
}

}  // namespace engine
