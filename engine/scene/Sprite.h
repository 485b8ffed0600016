#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A textured rectangle. The texture rectangle is in texture pixels, y down from the
// picture's top-left, and sets the content size. Without a texture the sprite draws nothing,
// whatever its size. Anchor point (0.5, 0.5). The colour and opacity tint the picture.
class Sprite : public Node {
 public:
  // An empty sprite.
  static Sprite* create();
  // Through the texture cache; null when the picture is missing.
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  ~Sprite() override;

  // An empty sprite. The other initialisers do not call init(), so a subclass may call them
  // from its own init().
  bool init() override;
  bool initWithFile(const std::string& file);
  bool initWithFile(const std::string& file, const Rect& rect);
  bool initWithTexture(Texture2D* texture);
  bool initWithTexture(Texture2D* texture, const Rect& rect);

  // Keeps the texture rectangle unless it is empty, when the whole picture is used.
  virtual void setTexture(Texture2D* texture);
  // The whole picture of the file; a missing file leaves the sprite without texture.
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return texture_; }

  virtual void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  // Default: premultiplied alpha {ONE, ONE_MINUS_SRC_ALPHA}, which draws as normal alpha
  // blending of the straight picture.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  const BlendFunc& getBlendFunc() const { return blend_; }

  void draw(Renderer* renderer, const AffineTransform& transform) override;

 private:
  void setUp(Texture2D* texture, const Rect& rect);

  Texture2D* texture_ = nullptr;
  Rect textureRect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
