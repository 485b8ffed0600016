#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PictureDecoder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture with straight alpha. The renderer's copy is made on the first draw (and again for
// another renderer), so textures load without a window. A PNG file decodes on the picture
// decoder's workers from the moment it is loaded, its size known from its header: loading goes
// on while pictures decode, and the first draw waits for its picture (or decodes it, when its
// turn has not come). Once a renderer has its copy, a picture read from a file lets its
// decoded pixels go and reads the file again for another renderer's copy (an off-screen
// picture's, say); a picture made from pixels in memory keeps them, having nothing to read.
class Texture2D : public Ref {
 public:
  // Null when the file is missing or not a picture (PNG, JPEG). A PNG whose pixels turn out
  // broken is logged when first drawn and draws nothing.
  static Texture2D* createWithFile(const std::string& fullPath);
  // Takes the surface (converted to the draw format).
  static Texture2D* createWithSurface(SDL_Surface* surface);
  ~Texture2D() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // In pixels (one pixel per design unit).
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  const std::string& getPath() const { return path_; }
  // Every pixel fully opaque: read from a file that has no alpha.
  bool isOpaque() const { return opaque_; }

  // The renderer's copy (one per renderer: the screen's, an off-screen target's); null when it
  // cannot be made. premultiplied asks for a copy with the colours multiplied by the alpha,
  // made once, for renderers that draw premultiplied blending in one pass.
  SDL_Texture* getSDLTexture(SDL_Renderer* renderer, bool premultiplied = false);
  // Drops every texture's copy made by the renderer; views call it before destroying one.
  static void releaseRendererCopies(SDL_Renderer* renderer);

  // The texels `from` of the renderer's copy (the whole picture, or a part: a glyph, a slice)
  // stretched over `to`, and of that the part `shown` (both in target pixels, shown inside to),
  // as the renderer itself stretches it for a draw cut to that part: a software
  // renderer stretches a picture again at every draw, a full-window one in several
  // milliseconds. Made at the same draw's second time, in this frame or a later one, and kept
  // while it is drawn frame after frame; null the first time, or when it cannot be made.
  SDL_Texture* getStretchedCopy(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_Rect& to,
                                const SDL_Rect& shown, uint64_t frame);
  // Drops every texture's stretched copies made by the renderer and last drawn before frame.
  static void releaseStretchedCopies(SDL_Renderer* renderer, uint64_t frame);
  // How many stretched copies the texture keeps (for tests).
  size_t getStretchedCopyCount() const;

 private:
  Texture2D();
  bool initWithSurface(SDL_Surface* surface);

  struct Copy {
    SDL_Renderer* renderer;
    bool premultiplied;
    SDL_Texture* texture;
  };
  struct StretchedCopy {
    SDL_Renderer* renderer;
    SDL_Rect from;
    SDL_Rect to;  // with shown at 0, 0
    SDL_Rect shown;
    SDL_Texture* texture;  // null while drawn only once
    uint64_t frame;  // the last drawn in
  };
  SDL_Texture* makeCopy(SDL_Renderer* renderer, bool premultiplied) const;
  SDL_Texture* makeStretchedCopy(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_Rect& placed,
                                 const SDL_Rect& part);
  // The pixels, once the decode (if any) has finished, read from the file again when they
  // were let go; null when that failed.
  SDL_Surface* pixels();

  SDL_Surface* surface_ = nullptr;
  PictureDecoder::Ticket decode_;  // while the pixels are being decoded
  std::vector<Copy> copies_;
  std::vector<StretchedCopy> stretched_;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
  std::string path_;
};

}  // namespace engine
