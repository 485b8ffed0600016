#include "screens/ThemesSelectLayer.h"

#include <algorithm>
#include <cmath>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelSharedSettings.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "screens/MainMenuItem.h"
#include "screens/MainScene.h"
#include "screens/SelectLangDialog.h"

namespace {

constexpr const char* kLayoutName = "Menu_Puzzle";
constexpr const char* kRowsGroup = "GROUP_ITEMSSTUDY";
// The current row's marker sits this far above the row's middle.
constexpr float kEffectLift = 26;
// Inertia loses this share of its speed every frame, and a further share past either end.
constexpr float kInertiaDecay = 1.0f / 12;
constexpr float kOverscrollDecay = 1.0f / 4;
constexpr float kSpringShare = 1.0f / 4;
constexpr float kVelocityPerStep = 2;

engine::Size Window() { return engine::Director::getInstance()->getWinSizeInPixels(); }

}  // namespace

ThemesSelectLayer* ThemesSelectLayer::create() { return engine::createAutoreleased<ThemesSelectLayer>(); }

bool ThemesSelectLayer::init() {
  if (!engine::Layer::init()) return false;
  auto* listener = engine::EventListenerTouchOneByOne::createFor(this, &ThemesSelectLayer::OnTouchBegan, &ThemesSelectLayer::OnTouchMoved,
                                                                &ThemesSelectLayer::OnTouchEnded, &ThemesSelectLayer::OnTouchCancelled);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  scheduleUpdate();
  return true;
}

void ThemesSelectLayer::Init() {
  layout = QelLayout::create();
  layout->Parse(kLayoutName);
  layout->SetExclude("MenuItem");
  layout->SetExclude("bg");
  layout->SetExclude("AnchorBottom");
  if (listMode == kGameModePuzzles) layout->SetExclude("shad");
  layout->Render();
  layout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
  layout->RescaleForResolution("PIC_BG", std::max(QelSharedSettings::posScale.x, QelSharedSettings::posScale.y));
  layout->SnapToCenter("GROUP_CENTER");
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  layout->SnapToBottom("GROUP_BOTTOM");
  addChild(layout);

  layout->SetButtonCallback("BUTTON_BACK", this, &ThemesSelectLayer::BackButtonClicked);
  layout->SetButtonCallback("BUTTON_LANG", this, &ThemesSelectLayer::LangButtonClicked);
  currentEffect = layout->GetLayoutItem("EFF_CURRENT");

  if (listMode == kGameModeStudy) BuildRows();

  maxScroll = 0;
  if (!items.empty()) {
    const float lastBottom = items.back()->convertToWorldSpace(engine::Vec2(0, 0)).y;
    maxScroll = lastBottom > 0 ? 0 : -lastBottom;
  }
  minScroll = 0;
  scrollVelocity = 0;
  scrollSamples = 0;
  dragging = false;

  RefreshLangs();
  if (currentEffect && currentEffect->getParent()) currentEffect->getParent()->reorderChild(currentEffect, 1);
}

void ThemesSelectLayer::BuildRows() {
  engine::Node* group = layout->GetLayoutItem(kRowsGroup);
  const std::vector<ThemeDef> themes = *InfoManager::GetInstance()->GetStudyThemesDef();
  if (!group) {
    engine::log("Theme list: the layout has no %s; no rows", kRowsGroup);
  } else if (themes.empty()) {
    engine::log("Theme list: there are no study themes");
  } else {
    for (size_t i = 0; i < themes.size(); ++i) {
      MainMenuItem* row = MainMenuItem::create();
      if (!row) continue;
      row->Init(static_cast<int>(i), kGameModeStudy);
      const float height = row->getContentSize().height;
      row->setPosition(group->getContentSize().width / 2, -static_cast<float>(i) * height * kRowSpacing);
      group->addChild(row, 1);
      items.push_back(row);
      row->HideRecentBadge();
    }
  }
  if (engine::Node* puzzles = layout->GetLayoutItem("TEXT_PUZZLE")) puzzles->setVisible(false);
}

float ThemesSelectLayer::ScrollPosition() const { return items.empty() ? 0 : items.front()->getPositionY(); }

bool ThemesSelectLayer::OnTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!enabled) return false;
  if (layout) layout->OnTouchBegan(touch->getLocation());
  scrollVelocity = 0;
  scrollSamples = 1;
  moved = false;
  dragDistance = 0;
  touchActive = true;
  return true;
}

void ThemesSelectLayer::OnTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!enabled) return;
  if (layout) layout->OnTouchMoved(touch->getLocation());
  moved = true;
  dragging = true;
  const float dy = touch->getDelta().y;
  dragDistance += dy;
  float step = 0;
  if (MoveBy(dy, &step, false)) {
    scrollVelocity += kVelocityPerStep * step;
    ++scrollSamples;
  }
}

void ThemesSelectLayer::OnTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!enabled) return;
  const engine::Vec2 point = touch->getLocation();
  if (layout) layout->OnTouchEnded(point);
  if (!touchActive) return;
  touchActive = false;
  const bool tap = point.y < Window().height - kHeaderZone && (!moved || std::fabs(dragDistance) < kTapDistance);
  if (tap) TapAt(point);
  EndTouch();
}

void ThemesSelectLayer::OnTouchCancelled(engine::Touch*, engine::Event*) {
  if (layout) layout->OnTouchCancelled();
  if (!touchActive) return;
  touchActive = false;
  EndTouch();
}

void ThemesSelectLayer::EndTouch() {
  dragging = false;
  scrollVelocity = scrollSamples != 0 ? scrollVelocity / static_cast<float>(scrollSamples) : 0;
}

void ThemesSelectLayer::TapAt(const engine::Vec2& point) {
  auto row = std::find_if(items.begin(), items.end(),
                          [&](MainMenuItem* item) { return item->IsPointInside(point) && item->AllowedToStart(); });
  if (row == items.end()) return;
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (RiddleManager::gameMode != kGameModeStudy) return;
  RiddleManager::GetInstance()->currentId = (*row)->themeIndex;
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  const std::string studyLang = Profile::GetInstance()->GetStudyLang();
  if (studyLang.empty()) {
    // The picker's own mode: its continue button starts this theme.
    scene->ShowSelectLangDialog();
  } else if (studyLang == LangManager::currentLang) {
    OpenPicker(scene);
  } else {
    scene->CloseStudySelect();
    scene->ShowLevel();
  }
}

bool ThemesSelectLayer::MoveBy(float dy, float* step, bool force) {
  if (items.empty()) return false;
  const float y0 = items.front()->getPositionY();
  float move = dy;
  float inRange = dy;
  if (!force && (y0 + dy > maxScroll || y0 + dy < minScroll)) {
    move = dy / 2;
    inRange = 0;
  }
  if (step) *step = 1.5f * inRange;
  for (MainMenuItem* row : items) row->setPositionY(row->getPositionY() + move);
  if (currentEffect) currentEffect->setPositionY(currentEffect->getPositionY() + move);
  return true;
}

void ThemesSelectLayer::update(float) {
  if (items.empty()) return;
  if (!dragging && scrollVelocity != 0) {
    float step = 0;
    MoveBy(scrollVelocity, &step, false);
    scrollVelocity -= scrollVelocity * kInertiaDecay;
    if (step == 0) scrollVelocity -= scrollVelocity * kOverscrollDecay;
    if (std::fabs(scrollVelocity) < 1) scrollVelocity = 0;
  } else if (dragging && scrollVelocity != 0) {
    if (scrollSamples > 0) ++scrollSamples;
  }
  if (!dragging && scrollVelocity == 0) {
    const float y0 = ScrollPosition();
    if (y0 > maxScroll) {
      const float d = maxScroll - y0;
      if (std::fabs(d) > 0.1f) MoveBy(std::clamp(d * kSpringShare, -kSpringStep, 0.0f), nullptr, true);
    } else if (y0 < minScroll) {
      const float d = minScroll - y0;
      if (std::fabs(d) > 0.1f) MoveBy(std::clamp(d * kSpringShare, 0.0f, kSpringStep), nullptr, true);
    }
  }
}

void ThemesSelectLayer::MoveToActive() {
  const int index = Profile::GetInstance()->GetIterator();
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  const float d = Window().height / 2 - items[index]->convertToWorldSpace(engine::Vec2(0, 0)).y;
  MoveBy(d, nullptr, false);
}

void ThemesSelectLayer::RefreshItems() {
  for (MainMenuItem* row : items) {
    row->Refresh();
    if (row->GetStatus() == MainMenuItem::kStatusCurrent && currentEffect) {
      currentEffect->setPosition(row->getPosition() + engine::Vec2(0, kEffectLift));
    }
  }
}

void ThemesSelectLayer::RefreshItem(int index) {
  if (index >= 0 && static_cast<size_t>(index) < items.size()) items[index]->Refresh();
}

void ThemesSelectLayer::RefreshLangs() {
  if (!layout) return;
  LangManager* lang = LangManager::GetInstance();
  layout->SetString("TEXT_LANG", lang->GetLangRepr(LangManager::currentLang).c_str());
  const std::string studyLang = Profile::GetInstance()->GetStudyLang();
  layout->SetString("TEXT_LANG2", studyLang.empty() ? "?" : lang->GetLangRepr(studyLang).c_str());
}

void ThemesSelectLayer::UpdateLang() {
  if (layout) layout->UpdateStrings();
  RefreshLangs();
}

void ThemesSelectLayer::PlayCompletedTransition(int index) {
  if (index >= 0 && static_cast<size_t>(index) < items.size()) items[index]->PlayCompletedTransition(0);
}

void ThemesSelectLayer::PlayUnlockTransition(int index) {
  if (index >= 0 && static_cast<size_t>(index) < items.size()) items[index]->PlayUnlockTransition(0.5f);
}

void ThemesSelectLayer::BackButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  scene->CloseStudySelect();
  scene->ShowMainMenu();
}

void ThemesSelectLayer::LangButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) OpenPicker(MainScene::instance);
}

void ThemesSelectLayer::ReorderItems() {}

void ThemesSelectLayer::SwapButtonClicked(engine::Ref*) {}

void ThemesSelectLayer::OpenPicker(MainScene* scene) {
  scene->ShowSelectLangDialog();
  if (SelectLangDialog* picker = scene->GetSelectLangDialog()) picker->SetMode(2);
}
