#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

// The smallest power of two not below n; 0 for 0 and for n above 2^63.
uint64_t ccNextPOT2(uint64_t n);

// A nine-slice picture: corners keep their size, edges and centre are tiled (type 1) or
// stretched (type 2) to any size. The centre comes from a ".txt" side file ("x w \n y h")
// beside the ".png", else from default insets. All pieces live in one batch child.
class ResizeableSprite : public engine::Sprite {
 public:
  enum ResizeType { kTile = 1, kStretch = 2 };

  // name without extension. Null only when allocation fails; a missing picture gives an empty
  // sprite of the requested size.
  static ResizeableSprite* resizeableSpriteWithFile(const std::string& name, float width,
                                                    float height, int type);
  // An ordinary sprite of the whole picture (file with its extension); null when missing.
  static ResizeableSprite* normalSpriteWithFile(const std::string& file);
  ~ResizeableSprite() override = default;

  bool initWithFile(const std::string& name, float width, float height, int type);
  void ResizeSprite(float width, float height);
  // Shows the left part of a plain picture, width points wide.
  void SetWidth(float width);
  // No effect: initWithFile builds the pieces, and they already draw in one batch.
  void InitResizeable(engine::Texture2D* texture, const engine::Size& pictureSize,
                      const engine::Size& size, int type);
  void MakeRenderTexture();

  void setColor(const engine::Color3B& color) override;
  void setOpacity(uint8_t opacity) override;
  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);

  bool IsResizeable() const { return isResizeable; }
  const engine::Rect& GetCenterRect() const { return centerRect; }
  // Left plus right border of the picture: the narrowest width the pieces can show.
  float GetBordersWidth() const;
  engine::SpriteBatchNode* GetPieceBatch() const { return pieceBatch; }

 protected:
  void resize(float width, float height);

 private:
  engine::Rect centerRect;
  float centerWidth = 0;
  float centerHeight = 0;
  engine::SpriteBatchNode* pieceBatch = nullptr;
  bool isResizeable = false;
  int resizeType = 0;
  engine::Vec2 corners[4];
  std::string textureFile;
};
