/*
 * Dresses the level's board and runs its opening animations. RenderCellsBg drops the previous
 * background and hint layers and builds new ones from boardSize, so the board must have its size
 * first. Decor is laid by a cursor that walks along one edge at a time, with MakeDecorSprite
 * choosing the picture and moving the cursor. The appearance animations work on the finished grid
 * or on the pieces and leave the tiles where they stand. UpdateBg lays numbered test pictures on
 * the board, one picture per call.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/DecorDef.h"
#include "content/InfoManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/platform/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"

namespace {

constexpr int kBackgroundDepth = 0;
constexpr int kFirefliesDepth = 2;
constexpr int kHintsDepth = 10;
constexpr float kHintLineWidth = 3;
constexpr int kBackgroundCount = 4;
// A picture not drawn still leaves this much room along the edge.
constexpr float kDecorGap = 50;
// Step along the edge per picture: one 100 long moves the cursor by 120, leaving 20 free.
constexpr float kDecorSpacing = 1.2f;
// How far decor may stray outward, as a share of the window.
constexpr float kDecorJitter = 0.02f;
// The hints button's text shrinks to fit this width.
constexpr float kHintTextWidth = 160;
constexpr int kHintTextHeight = 50;

constexpr float kFirstRowDelay = 0.3f;
constexpr float kRowDelay = 0.075f;
constexpr float kGrowTime = 0.4f;
constexpr float kSettleTime = 0.2f;
constexpr float kGrownScale = 1.3f;
constexpr float kPieceFlashDelay = 0.15f;
constexpr int kTestBgTag = 1000;

engine::Size WindowInPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

// Puzzles draw it at random (1 twice as likely as each other); study follows the progress.
int ChooseBackground() {
  float n = 0;
  if (RiddleManager::gameMode == kGameModeStudy) {
    n = static_cast<float>(Profile::GetInstance()->GetIterator() % kBackgroundCount);
  } else {
    // The number runs from 0 to 5 and is clamped before the cast: 0.3 gives 1.5 and picture 1, 0.9
    // gives 4.5 and picture 4.
    n = engine::random0To1() * (kBackgroundCount + 1);
  }
  return static_cast<int>(engine::clampf(n, 1, kBackgroundCount));
}

}  // namespace

void LevelLayer::RenderCellsBg(bool first) {
  engine::Size window = WindowInPixels();
  if (first) {
    auto* hint = mainLayout ? dynamic_cast<QelLayoutLabel*>(mainLayout->GetLayoutItem("TEXT_HINT")) : nullptr;
    if (hint && hint->GetSize().width > 0) {
      // A text 320 wide gets half the height, 25; one of 160 or less keeps the full 50, since the
      // factor stops at 1.
      hint->SetHeight(static_cast<int>(kHintTextHeight * std::min(1.0f, kHintTextWidth / hint->GetSize().width)));
      hint->UpdateLines();
    }
  }
  if (!fireflies) {
    fireflies = EngParticlesNode::initWithFileName("firefly");
    board->addChild(fireflies, kFirefliesDepth);
  }
  if (cellsBg) cellsBg->removeFromParentAndCleanup(true);
  if (hintsLayer) hintsLayer->removeFromParentAndCleanup(true);

  cellsBg = engine::Node::create();
  board->addChild(cellsBg, kBackgroundDepth);
  fireflies->setPosition(boardSize.width / 2, boardSize.height / 2);
  fireflies->Resize(boardSize.width + 0.5f * window.width, 1.5f * boardSize.height);

  testBgIndex = 0;
  // A rebuild with first false keeps bgIndex, so enlarging the board does not swap the picture.
  if (first || bgIndex < 1) bgIndex = ChooseBackground();
  char path[32];
  std::snprintf(path, sizeof path, "gfx/BG/bg_%d.png", bgIndex);

  // Half-size tiles under the board and a window's size around it, for panning. A missing or
  // empty picture leaves the background bare rather than dividing by its size.
  engine::Sprite* probe = engine::Sprite::create(path);
  const float tw = probe ? probe->getContentSize().width * 0.5f : 0;
  const float th = probe ? probe->getContentSize().height * 0.5f : 0;
  if (tw > 0 && th > 0) {
    // With a window 1000 wide and tiles 256 wide, mx is 4; a board 2000 wide needs 8, which makes
    // 16 with both margins. Column 0 then starts at -1024, just over a window's width left of the
    // board.
    const int mx = static_cast<int>(std::ceil(window.width / tw));
    const int my = static_cast<int>(std::ceil(window.height / th));
    const int cols = static_cast<int>(std::ceil(boardSize.width / tw)) + 2 * mx;
    const int rows = static_cast<int>(std::ceil(boardSize.height / th)) + 2 * my;
    for (int i = 0; i <= rows; ++i) {
      for (int j = 0; j <= cols; ++j) {
        engine::Sprite* tile = engine::Sprite::createWithTexture(probe->getTexture());
        tile->setScale(0.5f);
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setPosition((j - mx) * tw, (i - my) * th);
        cellsBg->addChild(tile, 0);
      }
    }
  }

  // One count of uses for all four edges, so a picture's limit holds around the whole board.
  std::map<std::string, int> uses;
  const float bw = boardSize.width, bh = boardSize.height;
  auto jitter = [](float extent) { return engine::random0To1() * extent * kDecorJitter; };
  // No increment here: MakeDecorSprite advances the cursor even when it returns null, which is
  // what ends the loop.
  for (float cursor = 0; cursor <= bw;) {
    if (engine::Sprite* decor = MakeDecorSprite(&cursor, &uses, true)) {
      // Only the place along the edge comes from MakeDecorSprite; the other axis is set here. Half
      // the height puts an unrotated picture's lower side on the board's top edge, and the jitter
      // can only push it outward.
      decor->setPosition(decor->getPositionX(), bh + decor->getContentSize().height / 2 + jitter(window.height));
      cellsBg->addChild(decor, 0);
    }
  }
  for (float cursor = 0; cursor <= bw;) {
    if (engine::Sprite* decor = MakeDecorSprite(&cursor, &uses, true)) {
      decor->setPosition(decor->getPositionX(), -decor->getContentSize().height / 2 - jitter(window.height));
      cellsBg->addChild(decor, 0);
    }
  }
  for (float cursor = 0; cursor <= bh;) {
    if (engine::Sprite* decor = MakeDecorSprite(&cursor, &uses, false)) {
      decor->setPosition(-decor->getContentSize().width / 2 - jitter(window.width), decor->getPositionY());
      cellsBg->addChild(decor, 0);
    }
  }
  for (float cursor = 0; cursor <= bh;) {
    if (engine::Sprite* decor = MakeDecorSprite(&cursor, &uses, false)) {
      decor->setPosition(bw + decor->getContentSize().width / 2 + jitter(window.width), decor->getPositionY());
      cellsBg->addChild(decor, 0);
    }
  }

  // The new layer starts empty, so links drawn on the old one are gone after a rebuild.
  hintsLayer = engine::DrawNode::create(kHintLineWidth);
  board->addChild(hintsLayer, kHintsDepth);
}

engine::Sprite* LevelLayer::MakeDecorSprite(float* cursor, std::map<std::string, int>* uses, bool horizontal) {
  if (engine::random0To1() <= 0.5f) {
    *cursor += kDecorGap;
    return nullptr;
  }
  DecorDef* decor = InfoManager::GetInstance()->GetRandomDecor();
  if (!decor || (*uses)[decor->path] >= decor->limit) {
    *cursor += kDecorGap;
    return nullptr;
  }
  ++(*uses)[decor->path];
  engine::Sprite* sprite = engine::Sprite::create(decor->path);
  const engine::Size size = sprite ? sprite->getContentSize() : engine::Size();
  const float extent = horizontal ? size.width : size.height;
  // A missing or empty picture is a gap too; the cursor must move on either way.
  if (extent <= 0) {
    *cursor += kDecorGap;
    return nullptr;
  }
  // Spacing still goes by the unrotated size, so a turned picture may reach into the gap beside it
  // or over the board's edge.
  if (decor->rotateAllowed) sprite->setRotation(engine::random0To1() * 360);
  if (horizontal) {
    sprite->setPosition(*cursor + size.width / 2, 0);
  } else {
    sprite->setPosition(0, *cursor + size.height / 2);
  }
  *cursor += extent * kDecorSpacing;
  return sprite;
}

// Needs a filled grid, since tiles are looked up through CellAt. Rows come in from the bottom of
// the board upward, as row 0 is at the top.
void LevelLayer::AppearanceAnimation() {
  bool firstTile = true;
  int k = 0;
  for (int row = gridSize.row - 1; row >= 0; --row) {
    bool rowHasTiles = false;
    for (int col = gridSize.col - 1; col >= 0; --col) {
      CellSprite* cell = CellAt(row, col);
      if (!cell) continue;
      rowHasTiles = true;
      // Hidden before the delay starts; otherwise the tile would stand in full view until its
      // turn.
      cell->setScale(0);
      cell->setOpacity(0);
      // k counts only rows that hold tiles, so empty rows cost no waiting: the third such row
      // starts at 0.3 + 2 * 0.075 = 0.45 seconds.
      std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(k * kRowDelay + kFirstRowDelay)};
      // One tile alone carries the sound, played as its growth begins; a level with a single tile
      // stays silent.
      if (firstTile && cells.size() > 1) steps.push_back(engine::CallFunc::create(this, &LevelLayer::PlayDiceSound));
      firstTile = false;
      steps.push_back(engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(kGrowTime, kGrownScale)),
                                             engine::EaseSineOut::create(engine::FadeTo::create(kGrowTime, 255))}));
      steps.push_back(engine::EaseSineOut::create(engine::ScaleTo::create(kSettleTime, 1.0f)));
      steps.push_back(engine::CallFunc::create(cell, &CellSprite::PlayFlashEffect));
      cell->runAction(engine::Sequence::create(steps));
    }
    if (rowHasTiles) ++k;
  }
}

void LevelLayer::AppearanceAnimation2() {
  for (size_t p = 0; p < segments.size(); ++p) {
    for (CellSprite* cell : segments[p]->cells) {
      // The tiles of a piece flash together, piece p after p * 0.15 seconds, so the fourth piece
      // waits 0.45.
      cell->runAction(engine::Sequence::create({engine::DelayTime::create(p * kPieceFlashDelay),
                                                engine::CallFunc::create(cell, &CellSprite::PlayFlashEffect)}));
    }
  }
}

void LevelLayer::UpdateBg() {
  // Stops at the first unused tag, which works because the copies below are tagged without gaps.
  for (int tag = kTestBgTag; engine::Node* copy = board->getChildByTag(tag); ++tag) copy->removeFromParentAndCleanup(true);
  ++testBgIndex;
  char path[40];
  std::snprintf(path, sizeof path, "gfx/BG/testbgs/%d.png", testBgIndex);
  engine::Sprite* probe = engine::FileUtils::getInstance()->isFileExist(path) ? engine::Sprite::create(path) : nullptr;
  const engine::Size size = probe ? probe->getContentSize() : engine::Size();
  // A picture that does not load counts as missing: the copies are counted by its size.
  if (size.width <= 0 || size.height <= 0) {
    // The old copies are already gone, so this call leaves the plain background and the next one
    // starts again at picture 1.
    testBgIndex = 0;
    return;
  }
  const int rows = static_cast<int>(boardSize.height / size.height) + 1;
  const int cols = static_cast<int>(boardSize.width / size.width) + 1;
  int k = 0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      engine::Sprite* copy = engine::Sprite::createWithTexture(probe->getTexture());
      copy->setAnchorPoint(engine::Vec2(0, 0));
      copy->setPosition(j * size.width, i * size.height);
      board->addChild(copy, kBackgroundDepth, kTestBgTag + k++);
    }
  }
}

// Hint links are drawn black.
engine::Color3B LevelLayer::GetRandomColor() const { return engine::Color3B(0, 0, 0); }

void LevelLayer::PlayDiceSound() { SoundManager::GetInstance()->PlaySound(eSoundCrystalsChange); }
