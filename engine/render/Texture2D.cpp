#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/SurfacePixels.h"

namespace engine {

namespace {
std::unordered_set<Texture2D*>& liveTextures() {
  static std::unordered_set<Texture2D*> textures;
  return textures;
}
}  // namespace

Texture2D::Texture2D() { liveTextures().insert(this); }

void Texture2D::releaseRendererCopies(SDL_Renderer* renderer) {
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
  SDL_Surface* loaded = fullPath.empty() ? nullptr : IMG_Load(fullPath.c_str());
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
  for (auto& copy : copies_) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
  }
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* renderer, bool premultiplied) {
  for (auto& copy : copies_) {
    if (copy.renderer == renderer && copy.premultiplied == premultiplied) return copy.texture;
  }
  SDL_Texture* texture = makeCopy(renderer, premultiplied);
  if (texture) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  } else {
    log("Texture2D: cannot make a texture of %s: %s", path_.c_str(), SDL_GetError());
  }
  // A failure is kept too, so a picture the renderer refuses is reported once, not per frame.
  copies_.push_back({renderer, premultiplied, texture});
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
