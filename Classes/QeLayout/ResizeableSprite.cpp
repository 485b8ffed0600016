/*
 * Builds a picture of any size from one texture by cutting it into corners, edges and a centre,
 * each a sprite in a single batch node. initWithFile finds the centre rectangle and makes the
 * batch, then resize fills it; ResizeSprite later throws the batch away and builds a new one.
 * Colour, opacity and mirroring therefore have to reach the pieces as well as the base sprite, and
 * be given again after a rebuild. Without a batch the object acts as an ordinary sprite.
 */
#include "QeLayout/ResizeableSprite.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {
// Marks the batch inside the sprite, and also the first piece, the top-left corner, inside the
// batch.
constexpr int kBatchTag = 100;
constexpr int kSideFileTokens = 5;
// Tiles per run: a size far beyond any screen (a broken layout) must not make millions of
// sprites, and a run too long for float steps must still end.
constexpr int kMaxTiles = 256;
}  // namespace

// Subtracting first keeps exact powers: 8 becomes 7, fills to 7 and returns 8, while 5 becomes 4,
// fills to 7 and also returns 8. For 0 the subtraction wraps to all ones, and adding one wraps
// back to 0.
uint64_t ccNextPOT2(uint64_t n) {
  n -= 1;
  for (int shift = 1; shift < 64; shift *= 2) n |= n >> shift;
  return n + 1;
}

ResizeableSprite* ResizeableSprite::resizeableSpriteWithFile(const std::string& name, float width,
                                                             float height, int type) {
  auto* sprite = new ResizeableSprite();
  if (!sprite->initWithFile(name, width, height, type)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

ResizeableSprite* ResizeableSprite::normalSpriteWithFile(const std::string& file) {
  auto* sprite = new ResizeableSprite();
  // The qualified call skips the nine-slice set-up, so isResizeable stays false and ResizeSprite
  // does nothing on this sprite.
  if (!sprite->Sprite::initWithFile(file)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool ResizeableSprite::initWithFile(const std::string& name, float width, float height,
                                    int type) {
  isResizeable = true;
  Sprite::init();
  resizeType = type;

  auto* files = engine::FileUtils::getInstance();
  std::string sidePath = files->fullPathForFilename(name + ".txt");
  std::string side = sidePath.empty() ? std::string() : files->getStringFromFile(sidePath);
  std::vector<std::string> tokens;
  QelHelpers::SplitString(side, ' ', &tokens);
  // A side file too short to hold the centre falls back to the default insets.
  const bool hasCentre = tokens.size() >= static_cast<size_t>(kSideFileTokens);
  // Splitting "20 24 \n 20 24" at spaces leaves the line break as token 2, which is why the
  // vertical pair is read from 3 and 4.
  if (hasCentre) {
    float x = static_cast<float>(std::atof(tokens[0].c_str()));
    float w = static_cast<float>(std::atof(tokens[1].c_str()));
    float y = static_cast<float>(std::atof(tokens[3].c_str()));
    float h = static_cast<float>(std::atof(tokens[4].c_str()));
    corners[0] = Vec2(x, y);
    corners[1] = Vec2(x, y + h);
    corners[2] = Vec2(x + w, y + h);
    centerWidth = w;
    centerHeight = h;
    centerRect = Rect(x, y, w, h);
  }

  textureFile = name + ".png";
  if (files->isFileExist(textureFile)) {
    pieceBatch = engine::SpriteBatchNode::create(textureFile, 29);
  }
  // A missing picture still counts as success: the layout keeps an empty sprite of the right size.
  // Clearing isResizeable matters because resize reads the batch's texture without a check.
  if (!pieceBatch) {
    isResizeable = false;
    setContentSize(Size(width, height));
    return true;
  }
  Size picture = pieceBatch->getTexture()->getContentSize();
  // A picture 90 wide gets insets of 20 and a centre of 50; one 30 wide gets 10, 10 and 10. At 60
  // both rules give 20, so there is no jump.
  if (!hasCentre) {
    float dx = picture.width > 60 ? 20 : picture.width / 3;
    float dy = picture.height > 60 ? 20 : picture.height / 3;
    corners[0] = Vec2(dx, dy);
    corners[1] = Vec2(dx, picture.height - dy);
    corners[2] = Vec2(picture.width - dx, picture.height - dy);
    centerRect = Rect(dx, dy, picture.width - 2 * dx, picture.height - 2 * dy);
    centerWidth = picture.width - 2 * dx;
    centerHeight = picture.height - 2 * dy;
  }
  corners[3] = Vec2(corners[2].x, corners[0].y);
  resize(width, height);
  return true;
}

// Needs a fresh, empty pieceBatch, since it only adds pieces. Rectangles count rows from the
// picture's top, positions from the sprite's bottom. A 64 x 64 picture with centre (20, 20, 24,
// 24) at width 100 has right = 20 and innerW = 100 - 20 - 20 = 60.
void ResizeableSprite::resize(float W, float H) {
  engine::Texture2D* texture = pieceBatch->getTexture();
  const Size picture = texture->getContentSize();
  const float tw = picture.width;
  const float th = picture.height;
  const float x = centerRect.origin.x;
  const float y = centerRect.origin.y;
  const float w = centerRect.size.width;
  const float h = centerRect.size.height;
  const float x2 = x + w;
  const float y2 = y + h;
  const float right = tw - x2;
  const float bottom = th - y2;
  const float innerW = W - x - right;
  const float innerH = H - y - bottom;
  const float b1 = th - y2 < 0 ? th : th - y2;
  const float rightW = std::max(0.0f, tw - x2);

  bool first = true;
  auto piece = [&](const Rect& rect, const Vec2& anchor, const Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, rect);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    if (first) {
      pieceBatch->addChild(sprite, 0, kBatchTag);
      first = false;
    } else {
      pieceBatch->addChild(sprite);
    }
    return sprite;
  };

  // Each corner is anchored at its own corner of the target size, so it stays on the edge unscaled
  // whatever W and H are.
  piece(Rect(0, 0, x, y), Vec2(0, 1), Vec2(0, H));
  piece(Rect(x2, 0, rightW, y), Vec2(1, 1), Vec2(W, H));
  piece(Rect(0, y2, x, b1), Vec2(0, 0), Vec2(0, 0));
  piece(Rect(x2, y2, rightW, b1), Vec2(1, 0), Vec2(W, 0));

  // A type other than kTile or kStretch draws just the four corners.
  if (resizeType == kTile) {
    // A centre without width or height could never fill the run: no tiles along that axis.
    if (w > 0) {
      // The last tile is cut to what remains: innerW 60 with w 24 gives tiles of 24, 24 and 12 at
      // x 20, 44 and 68, ending at 80 where the right corner starts. A run of zero or less gets no
      // tiles.
      int k = 0;
      for (float remaining = innerW; remaining > 0 && k < kMaxTiles; ++k) {
        float s = std::min(remaining, w);
        remaining -= s;
        piece(Rect(x, 0, s, y), Vec2(0, 1), Vec2(x + k * centerWidth, H));
      }
      k = 0;
      for (float remaining = innerW; remaining > 0 && k < kMaxTiles; ++k) {
        float s = std::min(remaining, w);
        remaining -= s;
        piece(Rect(x, y2, s, th - y2), Vec2(0, 0), Vec2(x + k * centerWidth, 0));
      }
    }
    if (h > 0) {
      int k = 0;
      for (float remaining = innerH; remaining > 0 && k < kMaxTiles; ++k) {
        float s = std::min(remaining, h);
        remaining -= s;
        piece(Rect(0, y, x, s), Vec2(0, 0), Vec2(0, bottom + k * centerHeight));
      }
      k = 0;
      for (float remaining = innerH; remaining > 0 && k < kMaxTiles; ++k) {
        float s = std::min(remaining, h);
        remaining -= s;
        piece(Rect(x2, y, rightW, s), Vec2(1, 0), Vec2(W, bottom + k * centerHeight));
      }
    }
    if (w > 0 && h > 0) {
      // Rows go down from below the top edge: for H 100, y 20 and h 24 they hang from 80, 56 and
      // 32, the last cut to 12 so that it ends at the bottom border, 20.
      int r = 0;
      for (float remainingH = innerH; remainingH > 0 && r < kMaxTiles; ++r) {
        float rh = std::min(remainingH, h);
        remainingH -= rh;
        int c = 0;
        for (float remainingW = innerW; remainingW > 0 && c < kMaxTiles; ++c) {
          float cw = std::min(remainingW, w);
          remainingW -= cw;
          piece(Rect(x, y, cw, rh), Vec2(0, 1), Vec2(x + c * w, (H - y) - r * h));
        }
      }
    }
  } else if (resizeType == kStretch) {
    // An innerW of 60 over a centre of 24 gives a scale of 2.5. A centre without size gets scale 0
    // instead of a division by zero. Edges scale along their length only, the centre both ways.
    const float sx = w > 0 ? innerW / w : 0;
    const float sy = h > 0 ? innerH / h : 0;
    piece(Rect(x, 0, w, y), Vec2(0, 1), Vec2(x, H))->setScaleX(sx);
    piece(Rect(x, y2, w, b1), Vec2(0, 0), Vec2(x, 0))->setScaleX(sx);
    piece(Rect(0, y, x, h), Vec2(0, 0), Vec2(0, bottom))->setScaleY(sy);
    piece(Rect(x2, y, tw - x2, h), Vec2(1, 0), Vec2(W, bottom))->setScaleY(sy);
    engine::Sprite* centre = piece(Rect(x, y, w, h), Vec2(0, 0), Vec2(x, bottom));
    centre->setScaleX(sx);
    centre->setScaleY(sy);
  }

  // Anchored and placed at the middle, so that a negative scale mirrors the batch in place instead
  // of swinging it out of the sprite's area.
  pieceBatch->setAnchorPoint(Vec2(0.5f, 0.5f));
  pieceBatch->setContentSize(Size(W, H));
  pieceBatch->setPosition(W / 2, H / 2);
  addChild(pieceBatch, -1, kBatchTag);
  setContentSize(Size(W, H));
}

// Rebuilds all the pieces, because a new size can change the number of tiles. An unchanged size
// returns early and costs nothing.
void ResizeableSprite::ResizeSprite(float width, float height) {
  if (!isResizeable || !pieceBatch) return;
  if (getContentSize() == Size(width, height)) return;
  const uint8_t opacity = getOpacity();
  // The child list held the batch, so the old pointer must not be used again before the next line
  // replaces it.
  removeChild(pieceBatch, true);
  pieceBatch = engine::SpriteBatchNode::create(textureFile, 29);
  if (!pieceBatch) {
    isResizeable = false;
    setContentSize(Size(width, height));
    return;
  }
  resize(width, height);
  // New pieces start white and unmirrored: give them the sprite's look again.
  if (isFlippedX()) pieceBatch->setScaleX(-1);
  // The scale is set directly: setFlippedY would see an unchanged flag and leave the new batch
  // unmirrored.
  if (isFlippedY()) pieceBatch->setScaleY(-1);
  setColor(getColor());
  setOpacity(opacity);
}

// A 64 wide picture with a centre of 24 gives 40. Without a batch there are no borders, hence 0.
float ResizeableSprite::GetBordersWidth() const {
  if (!pieceBatch) return 0;
  return pieceBatch->getTexture()->getContentSize().width - centerRect.size.width;
}

// Cuts the picture off at the width instead of squeezing it; a negative width counts as 0.
void ResizeableSprite::SetWidth(float width) {
  setTextureRect(Rect(0, 0, std::max(0.0f, width), getContentSize().height));
}

void ResizeableSprite::InitResizeable(engine::Texture2D*, const Size&, const Size&, int) {}

void ResizeableSprite::MakeRenderTexture() {}

// The pieces are sprites of their own, so each is coloured. The base call keeps the value that
// ResizeSprite reads back for new pieces.
void ResizeableSprite::setColor(const engine::Color3B& color) {
  if (isResizeable && pieceBatch) {
    for (engine::Node* piece : pieceBatch->getChildren()) piece->setColor(color);
  }
  Sprite::setColor(color);
}

void ResizeableSprite::setOpacity(uint8_t opacity) {
  if (isResizeable && pieceBatch) {
    for (engine::Node* piece : pieceBatch->getChildren()) piece->setOpacity(opacity);
  }
  Sprite::setOpacity(opacity);
}

// The sign is swapped only when the flag changes, so repeating a call does not undo the mirroring.
// The comparison has to come before the base call, which stores the new flag.
void ResizeableSprite::setFlippedX(bool flipped) {
  if (isResizeable && pieceBatch && flipped != isFlippedX()) {
    pieceBatch->setScaleX(-pieceBatch->getScaleX());
  }
  Sprite::setFlippedX(flipped);
}

void ResizeableSprite::setFlippedY(bool flipped) {
  if (isResizeable && pieceBatch && flipped != isFlippedY()) {
    pieceBatch->setScaleY(-pieceBatch->getScaleY());
  }
  Sprite::setFlippedY(flipped);
}
