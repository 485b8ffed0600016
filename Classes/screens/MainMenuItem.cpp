/*
 * Draws one row of the theme list and keeps its look in step with the player's progress. Init
 * builds the row and, in study mode only, looks up the pictures and calls Refresh, which picks the
 * current, completed or locked look. Each look goes through ApplyLook, which sets the pictures,
 * counter and opacity and then refits the title to the space left. The two transitions animate the
 * same pictures separately and do not change the row's status.
 */
#include "screens/MainMenuItem.h"

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/SoundManager.h"
#include "content/ThemeDef.h"
#include "content/Profile.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"

namespace {

constexpr const char* kLayoutName = "Menu_Puzzle";
constexpr const char* kTemplate = "MenuItem";
constexpr float kFadeStart = 0.3f;
constexpr float kFadeTime = 0.3f;
// Room kept between the title and the counter.
constexpr float kTitleMargin = 50;
constexpr float kTitleWidthShare = 0.9f;

float WindowWidth() { return engine::Director::getInstance()->getWinSizeInPixels().width; }

// After delay seconds, a sine-out fade to the opacity.
void FadeLater(engine::Node* node, float delay, uint8_t opacity) {
  node->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::EaseSineOut::create(engine::FadeTo::create(kFadeTime, opacity))}));
}

}  // namespace

MainMenuItem* MainMenuItem::create() { return engine::createAutoreleased<MainMenuItem>(); }

void MainMenuItem::Init(int index, GameMode mode) {
  rowMode = mode;
  rowStatus = kStatusNone;
  themeIndex = index;
  layout = QelLayout::create();
  layout->Parse(kLayoutName);
  layout->Render(kTemplate, false);
  addChild(layout);

  picActive = layout->GetLayoutItem("PIC_ACTIVE");
  const float width = WindowWidth();
  float height = 0;
  // The picture sets the row's height. Without it the height is 0, and IsPointInside then rejects
  // every point.
  if (picActive) {
    height = picActive->getContentSize().height;
  } else {
    engine::log("Theme row %d: the row template has no PIC_ACTIVE; the row has no height", index);
  }
  setContentSize(engine::Size(width, height));
  engine::Node* group = layout->GetLayoutItem("GROUP_ITEM");
  const float groupHeight = group ? group->getContentSize().height : 0;
  if (group) group->setPosition(0, 0);
  // The layout is centred across the row and raised by half the group's height: a row of 120 with
  // a group of 100 gives y = 60 + 50 = 110.
  layout->setPosition(width / 2, height * 0.5f + groupHeight * 0.5f);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  if (mode != kGameModeStudy) return;

  // These lookups must precede Refresh, because ApplyLook skips a picture or counter whose pointer
  // is null.
  picOk = layout->GetLayoutItem("PIC_OK");
  textLevel = dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem("TEXT_LEVEL"));
  picCompleted = layout->GetLayoutItem("PIC_COMPLETED");
  picLocked = layout->GetLayoutItem("PIC_LOCKED");
  picLock = layout->GetLayoutItem("PIC_LOCK");
  Refresh();
}

void MainMenuItem::Refresh() {
  if (rowMode != kGameModeStudy) return;
  ThemeDef* theme = InfoManager::GetInstance()->GetStudyThemeDef(themeIndex);
  if (!theme) {
    engine::log("Theme row %d has no theme", themeIndex);
    return;
  }
  auto name = theme->names.find(LangManager::currentLang);
  // A theme without a name in the current language gets an empty title, which FitTitle accepts.
  layout->SetString("TEXT_PLAY", name == theme->names.end() ? "" : name->second.c_str());

  const int progress = Profile::GetInstance()->GetIterator();
  // The order of the tests matters: the current theme looks current even if completed, and a
  // completed theme is never locked. With progress at 3, row 3 is current and row 5 is locked
  // unless it is completed.
  if (themeIndex == progress) {
    SetCurrent();
  } else if (theme->completed) {
    SetCompleted();
  } else if (themeIndex > progress) {
    SetLocked();
  }
}

void MainMenuItem::SetCurrent() {
  ApplyLook({kStatusCurrent, true, false, false, false, true, kCounterX, 255});
}

void MainMenuItem::SetCompleted() {
  ThemeDef* theme = InfoManager::GetInstance()->GetStudyThemeDef(themeIndex);
  // A completed row shows its counter only while the theme is being replayed.
  const bool replayed = theme && theme->inReplay;
  ApplyLook({kStatusCompleted, false, true, true, false, replayed, kCompletedCounterX, 255});
}

void MainMenuItem::SetLocked() {
  // The whole row is dimmed to 150 of 255, about 59 %.
  ApplyLook({kStatusLocked, false, false, false, true, true, kCounterX, 150});
}

void MainMenuItem::ApplyLook(const Look& look) {
  rowStatus = look.status;
  if (picActive) picActive->setVisible(look.active);
  if (picCompleted) picCompleted->setVisible(look.completed);
  if (picOk) picOk->setVisible(look.ok);
  if (picLocked) picLocked->setVisible(look.locked);
  // Hidden in every look, whatever the status.
  if (picLock) picLock->setVisible(false);
  if (textLevel) {
    textLevel->setVisible(look.counter);
    if (look.counter) textLevel->SetString(CounterText().c_str(), false);
    const float lockedHeight = picLocked ? picLocked->getContentSize().height : 0;
    // The height follows the locked picture even when that is hidden: 80 high gives y = 40 - 3 =
    // 37.
    textLevel->setPosition(look.counterX, lockedHeight / 2 - 3);
  }
  if (layout) layout->setOpacity(look.opacity);
  // Must come last, since it measures the counter text and position set just above.
  FitTitle();
}

std::string MainMenuItem::CounterText() const {
  ThemeDef* theme = InfoManager::GetInstance()->GetStudyThemeDef(themeIndex);
  int used = 0;
  const int total = theme ? theme->GetWordsCount(&used) : 0;
  // Formatted in two steps: first the numbers, such as 7/20, then that text goes into the label's
  // translated format. Without a theme the numbers are 0/0.
  const std::string counter = QelHelpers::Format("%d/%d", used, total);
  const std::string format = textLevel ? LangManager::GetInstance()->GetWord(textLevel->stringId) : "";
  return QelHelpers::Format(format, counter);
}

void MainMenuItem::FitTitle() {
  auto* title = layout ? dynamic_cast<QelFont*>(layout->GetLayoutItem("TEXT_PLAY")) : nullptr;
  if (!title) return;
  float counterRight = 0;
  float counterWidth = 0;
  if (textLevel) {
    counterRight = textLevel->getPositionX();
    counterWidth = textLevel->GetSize().width * textLevel->getScaleX();
  }
  // The counter's x is taken as its right edge, measured from the window's middle. With a window
  // of 1000, a counter 100 wide at x 400 and the margin of 50, 500 + 400 - 100 - 50 = 750 is left.
  // A title 1000 wide then has ratio 0.75 and is scaled to 0.675 by 0.75.
  const float available = WindowWidth() * 0.5f + counterRight - counterWidth - kTitleMargin;
  const float width = title->GetSize().width;
  // An empty title has nothing to fit.
  const float ratio = width > 0 ? available / width : 1;
  if (ratio < 1) {
    title->setScaleX(kTitleWidthShare * ratio);
    title->setScaleY(ratio);
  } else {
    title->setScaleX(kTitleWidthShare);
    title->setScaleY(1);
  }
}

bool MainMenuItem::IsTouchInside(engine::Touch* touch) const { return touch && IsPointInside(touch->getLocation()); }

bool MainMenuItem::IsPointInside(const engine::Vec2& world) const {
  // The point is tested in the row's own space, so scrolling or moving the row needs no extra
  // handling. The edges themselves do not count as inside.
  const engine::Vec2 local = convertToNodeSpace(world);
  const engine::Size& size = getContentSize();
  return local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height;
}

void MainMenuItem::HideRecentBadge() {
  if (picActive) picActive->setVisible(false);
}

// Cross-fades the active picture into the completed one, starting 0.3 s after the delay. Only
// their opacity changes, so they must already be visible to be seen; the stamp is made visible
// here.
void MainMenuItem::PlayCompletedTransition(float delay) {
  if (picActive) {
    picActive->setOpacity(255);
    FadeLater(picActive, delay + kFadeStart, 0);
  }
  if (picCompleted) {
    picCompleted->setOpacity(0);
    FadeLater(picCompleted, delay + kFadeStart, 255);
  }
  if (!picOk) return;
  picOk->setVisible(true);
  // The scale is read before the stamp is enlarged, so the last step can return to it. From 1 the
  // stamp starts at 3, drops to 0.7, rebounds to 1.15 and settles at 1; the sound plays as the
  // drop ends, 0.6 s in, and the whole takes 0.9 s.
  const float sx = picOk->getScaleX();
  const float sy = picOk->getScaleY();
  picOk->setScale(3 * sx, 3 * sy);
  picOk->setOpacity(0);
  // The stamp drops in after a fixed pause, whatever the delay of the pictures.
  picOk->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFadeStart),
       engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(kFadeTime, 0.7f * sx, 0.7f * sy)),
                              engine::EaseSineOut::create(engine::FadeTo::create(kFadeTime, 255))}),
       engine::CallFunc::create(this, &MainMenuItem::PlaySoundComplete),
       engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.15f * sx, 1.15f * sy)),
       engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, sx, sy))}));
}

void MainMenuItem::PlayUnlockTransition(float delay) {
  if (picLocked) {
    // The locked picture is shown again first, because a look other than locked hides it and the
    // fade would not be seen.
    picLocked->setVisible(true);
    picLocked->setOpacity(255);
    FadeLater(picLocked, delay + kFadeStart, 0);
  }
  if (picActive) {
    picActive->setOpacity(0);
    FadeLater(picActive, delay + kFadeStart, 255);
  }
}

void MainMenuItem::PlaySoundComplete() { SoundManager::GetInstance()->PlaySound(eSoundThemeCompleted2); }
