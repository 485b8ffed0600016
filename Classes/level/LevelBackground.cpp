#include <cmath>

#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "level/LevelLayer.h"

namespace {

constexpr int kBackgroundDepth = 0;
constexpr int kHintsDepth = 10;

}  // namespace

// A plain board: one background picture tiled at half size under the board and a window's
// size around it, and the empty node the hint links are drawn on.
void LevelLayer::RenderCellsBg(bool) {
  if (cellsBg) cellsBg->removeFromParentAndCleanup(true);
  if (hintsLayer) hintsLayer->removeFromParentAndCleanup(true);

  cellsBg = engine::Node::create();
  board->addChild(cellsBg, kBackgroundDepth);
  testBgIndex = 0;
  bgIndex = 1;
  engine::Sprite* probe = engine::Sprite::create("gfx/BG/bg_1.png");
  if (probe && probe->getContentSize().width > 0 && probe->getContentSize().height > 0) {
    const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
    const float tw = probe->getContentSize().width * 0.5f;
    const float th = probe->getContentSize().height * 0.5f;
    const int mx = static_cast<int>(std::ceil(window.width / tw));
    const int my = static_cast<int>(std::ceil(window.height / th));
    const int cols = static_cast<int>(std::ceil(boardSize.width / tw)) + 2 * mx;
    const int rows = static_cast<int>(std::ceil(boardSize.height / th)) + 2 * my;
    for (int i = 0; i <= rows; ++i) {
      for (int j = 0; j <= cols; ++j) {
        engine::Sprite* tile = engine::Sprite::create("gfx/BG/bg_1.png");
        tile->setScale(0.5f);
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setPosition((j - mx) * tw, (i - my) * th);
        cellsBg->addChild(tile, 0);
      }
    }
  }

  hintsLayer = engine::DrawNode::create();
  board->addChild(hintsLayer, kHintsDepth);
}

// The tiles simply stand there from the start.
void LevelLayer::AppearanceAnimation() {}
