#pragma once

#include <deque>
#include <memory>
#include <string>

struct SDL_mutex;
struct SDL_cond;
struct SDL_Surface;

namespace engine {

// Decodes picture files into surfaces of the draw format on a few worker threads, first come
// first served. A caller that needs a picture still waiting its turn decodes it itself
// instead of queueing behind the others. Main thread only, apart from its workers.
class PictureDecoder {
 public:
  struct Job;
  using Ticket = std::shared_ptr<Job>;

  // Lives to the end of the process: workers may still be ending when statics are destroyed.
  static PictureDecoder* getInstance();

  // Starts decoding fullPath.
  Ticket submit(const std::string& fullPath);
  // The decoded surface (the caller owns it), or null when the file did not decode. Waits for
  // a decode under way; decodes a waiting one here. Once per ticket.
  SDL_Surface* take(const Ticket& ticket);
  // For a picture no longer wanted: a waiting decode is dropped, one under way is waited for;
  // the surface is freed.
  void cancel(const Ticket& ticket);

  // The file's pixels in the draw format, or null.
  static SDL_Surface* decode(const std::string& fullPath);

 private:
  PictureDecoder();
  static int work(void* decoder);

  SDL_mutex* lock_;
  SDL_cond* done_;
  std::deque<Ticket> queue_;
  int workers_ = 0;
  int maxWorkers_;
};

}  // namespace engine
