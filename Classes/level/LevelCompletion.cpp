/*
 * Runs the end of a level, from the win test to the start of the next riddle. WinHandler sets won,
 * fits the board between the panel's title and button, opens the completion panel and sends a wave
 * through the tiles. Nothing more happens until the continue button is pressed; then the tiles
 * fall, and a timed action on the layer calls WinHandler3, which clears the board and renders the
 * next riddle. The won flag must be up before the other steps, since the wave, the button and
 * Centrize read it. Timing rests on engine actions, so delays and durations here have to agree
 * with one another.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Director.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "services/FlurryWrapper.h"

namespace {

constexpr float kBarsTime = 0.3f;
constexpr float kStripHideTime = 0.5f;
constexpr float kBarsOffset = 250;
constexpr float kStripHiddenY = -200;
constexpr float kStripLowY = -150;
constexpr float kStripY = 50;
constexpr float kPanelExitTime = 0.5f;
constexpr float kGrowTime = 0.35f;
constexpr float kSettleTime = 0.1f;
constexpr float kWaveRowDelay = 0.05f;
constexpr float kWaveStepTime = 0.3f;
constexpr float kFallStepDelay = 0.025f;
constexpr float kFallTime = 0.5f;
constexpr int kTilesPerRespawnSound = 5;
// The advert pacing: no interstitial before the pack's 7th level nor on the first launch;
// then every second level, and every level past the 50th.
constexpr int kFirstAdvertIterator = 6;
constexpr int kEveryAdvertIterator = 50;
constexpr double kFirstAdvertLaunch = 2;

engine::Size WindowInPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

// Gives null for a null layout, so callers need to test just the one pointer.
engine::Node* Item(QelLayout* layout, const char* name) { return layout ? layout->GetLayoutItem(name) : nullptr; }

// The cast yields null both for a null item and for a node of another type.
EngParticlesNode* Effect(QelLayout* layout, const char* name) {
  return dynamic_cast<EngParticlesNode*>(Item(layout, name));
}

// Scale 0, then after delay a grow to peak, the call, and a settle to rest.
void PopIn(engine::Node* node, float delay, float peak, float rest, const std::vector<engine::FiniteTimeAction*>& atStart,
           std::function<void()> atPeak, std::function<void()> atEnd = nullptr) {
  // With a delay of 0.5 the grow ends at 0.85 s, where atPeak runs, and the settle ends at 0.95 s,
  // where atEnd runs. The atStart actions come after the delay, right before the grow. Actions
  // already running on the node are left alone, so a caller that may find some has to stop them
  // first.
  if (!node) return;
  node->setScale(0);
  std::vector<engine::FiniteTimeAction*> steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  steps.insert(steps.end(), atStart.begin(), atStart.end());
  steps.push_back(engine::EaseSineOut::create(engine::ScaleTo::create(kGrowTime, peak)));
  if (atPeak) steps.push_back(engine::CallFunc::create(atPeak));
  steps.push_back(engine::EaseSineIn::create(engine::ScaleTo::create(kSettleTime, rest)));
  if (atEnd) steps.push_back(engine::CallFunc::create(atEnd));
  node->runAction(engine::Sequence::create(steps));
}

// The tiles of the grid from the bottom row up, each row from its last column to its first.
void ForEachTileBottomUp(const LevelLayer& level, const std::function<void(CellSprite*, int row)>& visit) {
  // Row 0 is the top of the board, so counting down starts at the bottom. Squares without a tile
  // are skipped. The wave and the fall both derive their delays from this order.
  for (int row = level.gridSize.row - 1; row >= 0; --row) {
    for (int col = level.gridSize.col - 1; col >= 0; --col) {
      if (CellSprite* cell = level.CellAt(row, col)) visit(cell, row);
    }
  }
}

}  // namespace

// A board with no tiles counts as solved, because all_of is true for an empty range.
bool LevelLayer::CheckForWin() const {
  return std::all_of(cells.begin(), cells.end(), [](const CellSprite* cell) { return cell->solved; });
}

void LevelLayer::WinHandler() {
  // Set before the calls below: Centrize aims at the panel, and CrosswordWinEffect runs at all,
  // only while won is true.
  won = true;
  continuePressed = false;

  // The rectangle holds rows in x and width and columns in y and height, hence the crossed names.
  // The 2 adds a margin of one cell on each side: columns 2 to 6 give y 2 and height 7, so the
  // width is 7 - 2 + 2 = 7 cells.
  rect2<float> r = GetContentRect();
  const float width = (r.height - r.y + 2) * cellSize;
  const float height = (r.width - r.x + 2) * cellSize;
  const engine::Size window = WindowInPixels();
  float available = window.height;
  engine::Node* title = Item(completeLayout, "TEXT_LEVELCOMPLETED");
  engine::Node* button = Item(completeLayout, "BUTTON_CONTINUE");
  if (title && button) {
    // Only y matters here. The panel's exit slide changes its x alone, so this can be measured
    // while the panel still stands off to the left after the previous level.
    const float top = title->convertToWorldSpace(engine::Vec2(0, 0)).y;
    const float bottom = button->convertToWorldSpace(engine::Vec2(0, 1.5f * button->getContentSize().height)).y;
    // A panel laid out upside down leaves no room; the whole window is better than a flipped board.
    if (top > bottom) available = top - bottom;
  }
  // The tighter direction decides. For a window 640 wide with 600 free between title and button, a
  // board of 560 by 800 gets min(1.14, 0.75) = 0.75.
  const float scale = std::min(window.width / width, available / height);

  SoundManager::GetInstance()->PlaySound(eSoundFinishLevel);
  Centrize(scale, 0.5f);
  ShowLevelComplete();
  CrosswordWinEffect();
}

void LevelLayer::HideUI() {
  SoundManager::GetInstance()->PlaySound(eSoundSelectSegment2);
  const engine::Size window = WindowInPixels();
  // MoveTo takes absolute points, so the bar's x is stated too, although the slide is meant to be
  // vertical.
  if (engine::Node* top = Item(mainLayout, "GROUP_TOP")) {
    top->runAction(engine::MoveTo::create(kBarsTime, engine::Vec2(window.width / 2, window.height + kBarsOffset)));
  }
  if (engine::Node* bottom = Item(mainLayout, "GROUP_BOTTOM")) {
    bottom->runAction(engine::MoveTo::create(kBarsTime, engine::Vec2(window.width / 2, -kBarsOffset)));
  }
  if (transStrip) transStrip->runAction(engine::MoveTo::create(kStripHideTime, engine::Vec2(0, kStripHiddenY)));
}

void LevelLayer::ShowUI() {
  SoundManager::GetInstance()->PlaySound(eSoundSelectSegment2);
  const engine::Size window = WindowInPixels();
  if (engine::Node* top = Item(mainLayout, "GROUP_TOP")) {
    top->runAction(engine::MoveTo::create(kBarsTime, engine::Vec2(window.width / 2, window.height)));
  }
  if (engine::Node* bottom = Item(mainLayout, "GROUP_BOTTOM")) {
    bottom->runAction(engine::MoveTo::create(kBarsTime, engine::Vec2(window.width / 2, 0)));
  }
  if (transStrip) {
    // After a win Reset has already dropped the strip that HideUI slid out, so a strip found here
    // is a new one and needs its starting point set before it rises.
    transStrip->setPosition(0, kStripLowY);
    transStrip->runAction(engine::MoveTo::create(kBarsTime, engine::Vec2(0, kStripY)));
  }
}

void LevelLayer::ShowLevelComplete() {
  HideUI();
  if (!completeLayout) return;
  // Cancels an exit slide still under way; its last step would otherwise hide the panel that is
  // being opened.
  completeLayout->stopAllActions();
  completeLayout->setVisible(true);
  // HideLevelComplete leaves the panel one window width to the left.
  completeLayout->setPosition(0, 0);

  // The peaks, and with them the three sounds, are staggered: this text at 0.35 s, the next at 0.2
  // + 0.35 = 0.55 s and the button at 0.85 s.
  PopIn(Item(completeLayout, "TEXT_CONGRAT"), 0, 1.8f, 1.5f, {}, [this] { PlayLC1(); });
  PopIn(Item(completeLayout, "TEXT_LEVELCOMPLETED"), 0.2f, 1.8f, 1.5f, {}, [this] { PlayLC2(); });

  if (EngParticlesNode* confetti = Effect(completeLayout, "EFF_1")) confetti->Start();
  if (EngParticlesNode* burst = Effect(completeLayout, "EFF_2")) {
    burst->Stop();
    burst->Start();
  }
  EngParticlesNode* fireworks = Effect(completeLayout, "EFF_5");
  if (fireworks) {
    fireworks->Stop();
    fireworks->setScale(std::max(QelSharedSettings::posScale.x, QelSharedSettings::posScale.y));
  }

  if (engine::Node* button = Item(completeLayout, "BUTTON_CONTINUE")) {
    button->setRotation(0);
    // The pulse from an earlier win repeats forever and would fight the pop-in over the button's
    // scale.
    button->stopAllActions();
    std::vector<engine::FiniteTimeAction*> start;
    // Passed as a start action, so the fireworks go off when the button's 0.5 s delay is over, not
    // when the panel opens.
    if (fireworks) start.push_back(engine::CallFunc::create([fireworks] { fireworks->Start(); }));
    PopIn(button, 0.5f, 1.4f, 1.2f, start, [this] { PlayLC3(); }, [this] { PulseEffect(); });
  }
  if (engine::Node* glow = Item(completeLayout, "EFF_3")) {
    glow->stopAllActions();
    // Same delay as the button, so the two grow together.
    PopIn(glow, 0.5f, 3.4f, 3.0f, {}, nullptr);
  }
}

void LevelLayer::HideLevelComplete() {
  if (!completeLayout) return;
  // The panel has to stay visible during the slide, so hiding it is left to the callback at the
  // end.
  completeLayout->runAction(
      engine::Sequence::create({engine::MoveTo::create(kPanelExitTime, engine::Vec2(-WindowInPixels().width, 0)),
                                engine::CallFunc::create(this, &LevelLayer::HideLevelComplete2)}));
}

void LevelLayer::HideLevelComplete2() {
  if (completeLayout) completeLayout->setVisible(false);
}

void LevelLayer::PlayLC1() { SoundManager::GetInstance()->PlaySound(eSoundLc1); }

void LevelLayer::PlayLC2() { SoundManager::GetInstance()->PlaySound(eSoundLc2); }

void LevelLayer::PlayLC3() { SoundManager::GetInstance()->PlaySound(eSoundLc3); }

void LevelLayer::PulseEffect() {
  engine::Node* button = Item(completeLayout, "BUTTON_CONTINUE");
  if (!button) return;
  // Starts from the 1.2 at which PopIn left the button and returns to it, so the loop has no jump.
  // It runs until ShowLevelComplete stops the button's actions.
  button->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(2.0f, 1.4f), engine::ScaleTo::create(2.0f, 1.2f)})));
}

void LevelLayer::CrosswordWinEffect() {
  if (!won) return;
  int k = 0;
  int lastRow = -1;
  ForEachTileBottomUp(*this, [&](CellSprite* cell, int row) {
    // Counts rows that hold tiles, not grid rows, so an empty row causes no pause. With tiles in
    // rows 7, 6 and 4 the delays are 0, 0.05 and 0.1 s. The -1 marks the first tile, as no row has
    // that index.
    if (lastRow != -1 && row != lastRow) ++k;
    lastRow = row;
    auto eased = [](engine::ActionInterval* action) { return engine::EaseSineOut::create(action); };
    std::vector<engine::FiniteTimeAction*> steps;
    if (k > 0) steps.push_back(engine::DelayTime::create(k * kWaveRowDelay));
    steps.push_back(engine::Spawn::create(
        {eased(engine::ScaleTo::create(kWaveStepTime, 1.3f)), eased(engine::FadeTo::create(kWaveStepTime, 150))}));
    steps.push_back(engine::Spawn::create(
        {eased(engine::ScaleTo::create(kWaveStepTime, 0.7f)), eased(engine::FadeTo::create(kWaveStepTime, 255))}));
    steps.push_back(engine::CallFunc::create(cell, &CellSprite::PlayFlashEffect));
    steps.push_back(eased(engine::ScaleTo::create(kWaveStepTime, 1.0f)));
    steps.push_back(eased(engine::ScaleTo::create(kWaveStepTime, 1.0f)));
    cell->runAction(engine::Sequence::create(steps));
  });
}

void LevelLayer::ContinueButtonClicked(engine::Ref*) {
  // A second press while the tiles fall would build the next level twice.
  if (!won || continuePressed) return;
  continuePressed = true;
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // The fall starts before the advert tests, so each early return below skips just the advert and
  // not the next level.
  WinHandler2();

  if (RiddleManager::gameMode != kGameModePuzzles) return;
  const int iterator = InfoManager::GetInstance()->GetPackDef(packId)->iterator;
  Profile* profile = Profile::GetInstance();
  if (iterator <= kFirstAdvertIterator) return;
  if (!(profile->launchesNum >= kFirstAdvertLaunch)) return;
  // Between the two limits odd iterators are skipped: 7 shows nothing, 8 and 10 go on, and from 51
  // upwards odd ones pass as well.
  if (iterator % 2 != 0 && iterator <= kEveryAdvertIterator) return;
  // The host pairs interstitials with even launch counts (rewarded videos take the odd ones).
  if (!host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, "ShowInterstitial", "()I")) return;
  // Moves an odd count to the next even one: 3 becomes 4, while 4 stays. This comes after the host
  // check, so the count is untouched when the host lacks the method.
  if (std::fmod(std::floor(profile->launchesNum), 2.0) == 1.0) profile->launchesNum += 1;
  // A result of zero or less is treated as not shown, and then neither the event nor the counter
  // is touched.
  if (host::HostMethods::ShowInterstitial() <= 0) return;
  FlurryWrapper::SendEvent("interstitial");
  profile->interstNum += 1;
  if ((profile->interstNum == 1 || profile->interstNum == 10) && MainScene::instance) {
    MainScene::instance->ShowCoinsDialog();
  }
}

void LevelLayer::WinHandler2() {
  // Ends up slightly longer than the whole fall. With 40 tiles the last one starts at 39 * 0.025 =
  // 0.975 s and lands at 1.475 s; total is 1.5 s, and WinHandler3 runs at 1.6 s. A change to the
  // fall's timing must be matched here, or Reset would remove tiles still in motion.
  float total = kFallTime;
  int n = 0;
  const float drop = boardSize.height;
  ForEachTileBottomUp(*this, [&](CellSprite* cell, int) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (n > 0) steps.push_back(engine::DelayTime::create(n * kFallStepDelay));
    // Heard with tiles 0, 5, 10 and so on; a sound per tile would come every 0.025 s.
    if (n % kTilesPerRespawnSound == 0) steps.push_back(engine::CallFunc::create(this, &LevelLayer::PlayRespawnSound));
    steps.push_back(engine::EaseSineOut::create(
        engine::MoveTo::create(kFallTime, cell->getPosition() - engine::Vec2(0, drop))));
    cell->runAction(engine::Sequence::create(steps));
    total += kFallStepDelay;
    ++n;
  });
  // Run on the layer rather than on a tile, because WinHandler3 removes the tiles.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(total + 0.1f), engine::CallFunc::create(this, &LevelLayer::WinHandler3)}));
}

void LevelLayer::WinHandler3() {
  // The old board goes first, since Reset also empties the word lists and drops the strip; doing
  // it after the render would wipe the new level. ShowUI is last so that it finds the new strip.
  Reset();
  HideLevelComplete();
  RenderNextRiddle(false);
  ShowUI();
}

void LevelLayer::PlayRespawnSound() { SoundManager::GetInstance()->PlaySound(eSoundRespawnStones); }
