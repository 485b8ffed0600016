#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

// glibc's trim gives a worker's free memory back. Under a sanitizer, whose allocator stands in
// for glibc's, there is nothing to give back, and trimming from a thread that never used
// glibc's allocator trips glibc's own check when the thread ends.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZIBBON_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ZIBBON_SANITIZED 1
#endif
#endif
#if defined(__GLIBC__) && !defined(ZIBBON_SANITIZED)
#define ZIBBON_TRIM_MALLOC 1
#include <malloc.h>
#else
#define ZIBBON_TRIM_MALLOC 0
#endif

#include "engine/render/SurfacePixels.h"

namespace engine {

struct PictureDecoder::Job {
  enum class State { Waiting, Decoding, Done };
  std::string fullPath;
  State state = State::Waiting;
  SDL_Surface* result = nullptr;
};

PictureDecoder* PictureDecoder::getInstance() {
  static PictureDecoder* decoder = new PictureDecoder();
  return decoder;
}

PictureDecoder::PictureDecoder()
    : lock_(SDL_CreateMutex()), done_(SDL_CreateCond()), maxWorkers_(std::clamp(SDL_GetCPUCount() - 1, 1, 4)) {
  // SDL_image sets up its PNG reader on first use: here, before any worker shares it.
  IMG_Init(IMG_INIT_PNG);
}

SDL_Surface* PictureDecoder::decode(const std::string& fullPath) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kDrawPixelFormat, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

PictureDecoder::Ticket PictureDecoder::submit(const std::string& fullPath) {
  auto ticket = std::make_shared<Job>();
  ticket->fullPath = fullPath;
  if (!lock_ || !done_) {
    ticket->result = decode(fullPath);
    ticket->state = Job::State::Done;
    return ticket;
  }
  SDL_LockMutex(lock_);
  queue_.push_back(ticket);
  if (workers_ < maxWorkers_) {
    // Workers end when the queue runs dry; SDL threads free their thread-local data then.
    // Made and let go under the lock, which a worker takes first: one that ended before
    // SDL_DetachThread had read its handle would have SDL free the handle under it.
    if (SDL_Thread* worker = SDL_CreateThread(work, "decode", this)) {
      ++workers_;
      SDL_DetachThread(worker);
    }
  }
  SDL_UnlockMutex(lock_);
  return ticket;
}

int PictureDecoder::work(void* data) {
  auto* self = static_cast<PictureDecoder*>(data);
  SDL_LockMutex(self->lock_);
  while (!self->queue_.empty()) {
    Ticket job = self->queue_.front();
    self->queue_.pop_front();
    job->state = Job::State::Decoding;
    SDL_UnlockMutex(self->lock_);
    SDL_Surface* surface = decode(job->fullPath);
    SDL_LockMutex(self->lock_);
    job->result = surface;
    job->state = Job::State::Done;
    SDL_CondBroadcast(self->done_);
  }
  --self->workers_;
  SDL_UnlockMutex(self->lock_);
#if ZIBBON_TRIM_MALLOC
  // The main thread frees what a worker decoded, into the worker's arena: left there, the free
  // pieces add to the resident memory level after level. Given back when the queue runs dry.
  // (Fewer arenas would do it too, but then every thread that allocates much, as the launch's
  // glyph-table parses do, waits on the main thread's.)
  malloc_trim(0);
#endif
  return 0;
}

SDL_Surface* PictureDecoder::take(const Ticket& ticket) {
  if (!ticket) return nullptr;
  if (!lock_ || !done_) return ticket->result;
  SDL_LockMutex(lock_);
  if (ticket->state == Job::State::Waiting) {
    queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
    ticket->state = Job::State::Decoding;
    SDL_UnlockMutex(lock_);
    SDL_Surface* surface = decode(ticket->fullPath);
    SDL_LockMutex(lock_);
    ticket->result = surface;
    ticket->state = Job::State::Done;
  }
  while (ticket->state == Job::State::Decoding) SDL_CondWait(done_, lock_);
  SDL_Surface* result = ticket->result;
  ticket->result = nullptr;
  SDL_UnlockMutex(lock_);
  return result;
}

void PictureDecoder::cancel(const Ticket& ticket) {
  if (!ticket) return;
  if (!lock_ || !done_) {
    SDL_FreeSurface(ticket->result);
    ticket->result = nullptr;
    return;
  }
  SDL_LockMutex(lock_);
  if (ticket->state == Job::State::Waiting) {
    queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
    ticket->state = Job::State::Done;
  }
  while (ticket->state == Job::State::Decoding) SDL_CondWait(done_, lock_);
  SDL_FreeSurface(ticket->result);
  ticket->result = nullptr;
  SDL_UnlockMutex(lock_);
}

}  // namespace engine
