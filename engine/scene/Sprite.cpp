/*
 * Shows a rectangle of a texture as a node. The create and init variants end in setUp, which sets
 * anchor, texture and rectangle; setTextureRect also makes the rectangle's size the content size.
 * draw maps that rectangle onto the content box and hands one quad to the renderer. The sprite
 * holds one reference to its texture, swapped in setTexture and dropped in the destructor.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Runs the given initialiser on a new sprite. Success hands it to the autorelease pool, so callers
// must retain it or add it to a parent to keep it; failure deletes it and gives null.
template <class Init>
Sprite* make(Init init) {
  auto* sprite = new Sprite();
  if (init(sprite)) {
    sprite->autorelease();
    return sprite;
  }
  delete sprite;
  return nullptr;
}

}  // namespace

Sprite* Sprite::create() {
  return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
  return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

// The rectangle goes last: setTexture may pick the whole picture when the current one is empty,
// and the requested rectangle must win.
void Sprite::setUp(Texture2D* texture, const Rect& rect) {
  setAnchorPoint({0.5f, 0.5f});
  setTexture(texture);
  setTextureRect(rect);
}

bool Sprite::init() {
  setUp(nullptr, Rect());
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  return initWithTexture(Director::getInstance()->getTextureCache()->addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
  return initWithTexture(Director::getInstance()->getTextureCache()->addImage(file), rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  // A null from the texture cache ends up here, which is how a missing picture makes create return
  // null.
  if (!texture) return false;
  setUp(texture, Rect(Vec2(), texture->getContentSize()));
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture) return false;
  setUp(texture, rect);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == texture_) return;
  // The new texture is retained before the old one is released, so the member never takes over a
  // texture without a reference.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  // A sprite from the plain create() has an empty rectangle, so its first texture sizes it.
  // Setting null keeps the rectangle and content size.
  if (texture_ && (textureRect_.size.width <= 0 || textureRect_.size.height <= 0)) {
    setTextureRect(Rect(Vec2(), texture_->getContentSize()));
  }
}

void Sprite::setTexture(const std::string& file) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
  setTexture(texture);
  // The pointer overload would keep the old picture's rectangle, so it is replaced here.
  if (texture) setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
  if (!texture_ || !renderer) return;
  // The quad spans the content size, so a later setContentSize stretches the picture without
  // changing which texture pixels are used.
  const Size& size = getContentSize();
  if (size.width == 0 || size.height == 0) return;
  const int texW = texture_->getPixelsWide();
  const int texH = texture_->getPixelsHigh();
  float left = Renderer::texCoord(textureRect_.getMinX(), texW);
  float right = Renderer::texCoord(textureRect_.getMaxX(), texW);
  float top = Renderer::texCoord(textureRect_.getMinY(), texH);
  float bottom = Renderer::texCoord(textureRect_.getMaxY(), texH);
  // Swapping texture edges mirrors the picture inside an unchanged box.
  if (flippedX_) std::swap(left, right);
  if (flippedY_) std::swap(top, bottom);
  Color4B color(getColor(), getOpacity());
  // Node y runs up and texture y runs down, so the lower corners take the rectangle's largest y.
  // For a rectangle at (10, 20) sized 30 x 40, the lower-left corner samples pixel position (10,
  // 60).
  Vertex corners[4] = {
      {{0, 0}, color, {left, bottom}},
      {{size.width, 0}, color, {right, bottom}},
      {{0, size.height}, color, {left, top}},
      {{size.width, size.height}, color, {right, top}},
  };
  renderer->addQuad(texture_, blend_, false, transform, corners);
}

}  // namespace engine
