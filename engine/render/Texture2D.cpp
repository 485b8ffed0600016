#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/SurfacePixels.h"

namespace engine {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
  static std::unordered_set<Texture2D*> textures;
  return textures;
}

// The width and height in a PNG file's header, and whether it has no alpha (a grey or colour
// picture without a transparency chunk); false when the file does not start as a PNG.
bool readPngHeader(const std::string& path, int* width, int* height, bool* opaque) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  unsigned char head[26];
  const bool read = std::fread(head, 1, sizeof head, file.get()) == sizeof head;
  static const unsigned char kSignature[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  if (!read || std::memcmp(head, kSignature, sizeof kSignature) != 0) return false;
  auto big = [](const unsigned char* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
  };
  // Sizes SDL could not make a surface of are left to the decoder to refuse.
  constexpr uint32_t kLargest = 16384;
  const uint32_t w = big(head + 16), h = big(head + 20);
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  // The chunks between the header and the pixels say whether any pixel is transparent.
  *opaque = false;
  const unsigned char colourType = head[25];
  if ((colourType == 0 || colourType == 2) && std::fseek(file.get(), 33, SEEK_SET) == 0) {
    unsigned char chunk[8];
    for (int chunks = 0; chunks < 64 && std::fread(chunk, 1, sizeof chunk, file.get()) == sizeof chunk; ++chunks) {
      if (std::memcmp(chunk + 4, "tRNS", 4) == 0) break;
      if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
        *opaque = true;
        break;
      }
      if (std::fseek(file.get(), static_cast<long>(big(chunk)) + 4, SEEK_CUR) != 0) break;
    }
  }
  return true;
}

}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

void Texture2D::releaseRendererCopies(SDL_Renderer* renderer) {
  releaseStretchedCopies(renderer, UINT64_MAX);
  for (Texture2D* texture : liveTextures()) {
    auto& copies = texture->copies_;
    for (auto it = copies.begin(); it != copies.end();) {
      if (it->renderer == renderer) {
        if (it->texture) SDL_DestroyTexture(it->texture);
        it = copies.erase(it);
      } else {
        ++it;
      }
    }
  }
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
  if (fullPath.empty()) return nullptr;
  int width = 0, height = 0;
  bool opaque = false;
  if (readPngHeader(fullPath, &width, &height, &opaque)) {
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->opaque_ = opaque;
    texture->path_ = fullPath;
    texture->decode_ = PictureDecoder::getInstance()->submit(fullPath);
    texture->autorelease();
    return texture;
  }
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) return nullptr;
  Texture2D* texture = createWithSurface(loaded);
  if (texture) texture->path_ = fullPath;
  return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  auto* texture = new Texture2D();
  if (!texture->initWithSurface(surface)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

bool Texture2D::initWithSurface(SDL_Surface* surface) {
  surface_ = SDL_ConvertSurfaceFormat(surface, kDrawPixelFormat, 0);
  SDL_FreeSurface(surface);
  if (!surface_) return false;
  width_ = surface_->w;
  height_ = surface_->h;
  return true;
}

Texture2D::~Texture2D() {
  liveTextures().erase(this);
  for (auto& copy : stretched_) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  }
  for (auto& copy : copies_) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  }
  if (decode_) PictureDecoder::getInstance()->cancel(decode_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture2D::pixels() {
  if (surface_) return surface_;
  if (decode_) {
    surface_ = PictureDecoder::getInstance()->take(decode_);
    decode_.reset();
  } else if (!path_.empty()) {
    surface_ = PictureDecoder::decode(path_);
  }
  // The size is the one the first read gave (or the header): a file changed since is refused.
  if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (!surface_) log("Texture2D: cannot load %s", path_.c_str());
  return surface_;
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* renderer, bool premultiplied) {
  for (auto& copy : copies_) {
    if (copy.renderer == renderer && copy.premultiplied == premultiplied) return copy.texture;
  }
  SDL_Texture* texture = pixels() ? makeCopy(renderer, premultiplied) : nullptr;
  if (texture) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else if (surface_) {
    log("Texture2D: cannot make a texture of %s: %s", path_.c_str(), SDL_GetError());
  }
  // A failure is kept too, so a picture the renderer refuses is reported once, not per frame.
  copies_.push_back({renderer, premultiplied, texture});
  // The renderer's copy is the picture now; the file has the pixels for another one.
  if (texture && surface_ && !path_.empty()) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return texture;
}

void Texture2D::releaseStretchedCopies(SDL_Renderer* renderer, uint64_t frame) {
  for (Texture2D* texture : liveTextures()) {
    auto& copies = texture->stretched_;
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [renderer, frame](const StretchedCopy& copy) {
                                  if (copy.renderer != renderer || copy.frame >= frame) return false;
                                  if (copy.texture) SDL_DestroyTexture(copy.texture);
                                  return true;
                                }),
                 copies.end());
  }
}

SDL_Texture* Texture2D::getStretchedCopy(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_Rect& to,
                                         const SDL_Rect& shown, uint64_t frame) {
  // Where the part lies in the stretched picture is what counts, not where that lies.
  const SDL_Rect placed = {to.x - shown.x, to.y - shown.y, to.w, to.h};
  const SDL_Rect part = {0, 0, shown.w, shown.h};
  for (auto& copy : stretched_) {
    if (copy.renderer == renderer && SDL_RectEquals(&copy.from, &from) && SDL_RectEquals(&copy.to, &placed) &&
        SDL_RectEquals(&copy.shown, &part)) {
      copy.frame = frame;
      if (!copy.texture) copy.texture = makeStretchedCopy(renderer, from, placed, part);
      return copy.texture;
    }
  }
  // A copy pays only when drawn again: an animation draws most of its sizes once, and each
  // such copy would cost a stretch, a block of memory of its own size and a draw. Only the
  // draw's place is kept, for the copy to be made if the draw comes again.
  stretched_.push_back({renderer, from, placed, part, nullptr, frame});
  return nullptr;
}

size_t Texture2D::getStretchedCopyCount() const {
  return static_cast<size_t>(std::count_if(stretched_.begin(), stretched_.end(),
                                           [](const StretchedCopy& copy) { return copy.texture != nullptr; }));
}

SDL_Texture* Texture2D::makeStretchedCopy(SDL_Renderer* renderer, const SDL_Rect& from, const SDL_Rect& placed,
                                          const SDL_Rect& part) {
  SDL_Texture* source = getSDLTexture(renderer);
  if (!source) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, kDrawPixelFormat, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
  if (!texture) return nullptr;
  // A plain copy of the pixels, stretched and cut by the target's edges as the draw's would be:
  // the draw's blending and colour come after.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const bool made =
      SDL_SetRenderTarget(renderer, texture) == 0 && SDL_RenderCopy(renderer, source, &from, &placed) == 0;
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  if (!made) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

SDL_Texture* Texture2D::makeCopy(SDL_Renderer* renderer, bool premultiplied) const {
  if (!premultiplied) return SDL_CreateTextureFromSurface(renderer, surface_);
  SDL_Surface* multiplied = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kDrawPixelFormat);
  if (!multiplied) return nullptr;
  SDL_Texture* texture = nullptr;
  if (SDL_PremultiplyAlpha(width_, height_, kDrawPixelFormat, surface_->pixels, surface_->pitch,
                           kDrawPixelFormat, multiplied->pixels, multiplied->pitch) == 0) {
    texture = SDL_CreateTextureFromSurface(renderer, multiplied);
  }
  SDL_FreeSurface(multiplied);
  return texture;
}

}  // namespace engine
