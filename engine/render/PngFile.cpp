/*
 * Encodes the surface through an SDL stream whose callbacks append to a local string, then hands
 * that string to FileUtils to be written, so a failed encode touches no file.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// A write-only SDL stream into a string.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  // SDL expects the number of objects written, not bytes.
  return count;
}

Sint64 stringSize(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 stringSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  // PNG encoding only appends; report the end as the position.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return stringSize(stream);
  return -1;
}

int closeStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

bool savePngFile(SDL_Surface* surface, const std::string& fullPath) {
  if (!surface || fullPath.empty()) return false;
  std::string encoded;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return false;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = stringSize;
  stream->seek = stringSeek;
  stream->read = nullptr;
  stream->write = appendToString;
  stream->close = closeStream;
  // The stream only borrows encoded: closeStream frees the stream and leaves the string, which is
  // still needed for the write below.
  stream->hidden.unknown.data1 = &encoded;
  // The 1 has this call close the stream, so it must not be used or freed afterwards.
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
    log("Cannot encode %s: %s", fullPath.c_str(), IMG_GetError());
    return false;
  }
  return FileUtils::getInstance()->writeStringToFile(encoded, fullPath);
}

}  // namespace engine
