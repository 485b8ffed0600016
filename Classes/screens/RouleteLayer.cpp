/*
 * Runs a prize wheel that turns by a random angle, ticks as zones pass the pointer and pays coins
 * for the zone it stops on. A press of the spin button fixes the end angle, stores the time of the
 * spin and disables the layer; the wheel's action then calls SpinCompleted, which pays, saves and
 * enables the layer again. FinishSpin takes the same path early, for instance when the layer
 * leaves its scene. The spinning flag ties these together: it makes a spin pay once and holds off
 * enabling and closing. Meanwhile update refreshes the countdown and moves the pointer.
 */
#include "screens/RouleteLayer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "screens/MainScene.h"
#include "services/FlurryWrapper.h"
#include "services/LaunchCounter.h"

namespace {

// Ascending degrees. Zone i runs from just past kBounds[i] up to and including kBounds[i + 1], and
// zone 10 wraps from 333 through 0 to 4. The entries pair by index with kCoins.
constexpr int kBounds[RouleteLayer::kZones] = {4, 36, 68, 102, 135, 169, 202, 236, 268, 301, 332};
constexpr int kCoins[RouleteLayer::kZones] = {3, 1, 15, 1, 5, 3, 1, 10, 20, 3, 10};
// Room of the countdown text, its NUL included.
constexpr size_t kRemainRoom = 256;
// Room the coin picture of the award row takes beside the number.
constexpr float kAwardCoinWidth = 57;
// The spin button is the icon's 100 points and the text, and this much more, so that neither
// touches the button's rounded ends; the text sits that far in from the right end.
constexpr float kSpinRoom = 24;
constexpr float kSpinTextInset = 12;
constexpr float kPointerRest = -270;
constexpr float kPointerKick = -290;

// The items the wheel works with; a layout that lacks one still opens.
const char* const kUsedItems[] = {"PIC_ROULETTE", "PIC_TONGUE",  "GROUP_ARRANGE", "TEXT_REWARDCOINS",
                                  "BUTTON_SPIN",  "TEXT_SPIN",   "TEXT_REMAIN",   "BUTTON_SHOWVIDEO",
                                  "BUTTON_CLOSE", "EFF_AWARD",   "EFF_AWARD1",    "EFF_AWARD2"};

void ArrangeRow(engine::Node* row) {
  if (row) {
    QelLayout::RearrangeNodeHor(row, 0, 0, 0, 0, 0, false, engine::Size(0, 0), engine::Size(0, 0),
                                eArrangeCentre);
  }
}

}  // namespace

RouleteLayer* RouleteLayer::create() { return engine::createAutoreleased<RouleteLayer>(); }

RouleteLayer::~RouleteLayer() = default;

bool RouleteLayer::init() {
  if (!engine::Layer::init()) return false;
  layout = QelLayout::create();
  layout->Parse("roulettca");
  layout->Render();
  const engine::Vec2 scale = QelSharedSettings::posScale;
  layout->RepositionForResolution("GROUP_CENTER", scale);
  layout->RescaleForResolution("PIC_BG", std::max(scale.x, scale.y));
  layout->SnapToCenter("GROUP_CENTER");
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  addChild(layout);
  for (const char* key : kUsedItems) {
    if (!layout->GetLayoutItem(key)) engine::log("roulettca: no %s", key);
  }

  wheel = layout->GetLayoutItem("PIC_ROULETTE");
  pointer = layout->GetLayoutItem("PIC_TONGUE");
  if (pointer) {
    // The pointer swings about a point three quarters up its picture. At its rest of -270 degrees,
    // the quarter of its height between the middle and that point lies along x, which the shift
    // below makes up for.
    pointer->setAnchorPoint(engine::Vec2(0.5f, 0.75f));
    pointer->setPositionX(pointer->getPositionX() + pointer->getContentSize().height / 4);
  }
  // No tick before the wheel moves.
  if (wheel) lastRotation = static_cast<float>(LandingAngle(wheel->getRotation()));
  zoneBounds.assign(std::begin(kBounds), std::end(kBounds));

  engine::Node* row = Item("GROUP_ARRANGE");
  ArrangeRow(row);
  if (row) row->setVisible(false);

  const bool free = IsRouletteAvailable();
  SetShown("BUTTON_SPIN", free);
  if (!free) {
    if (engine::Node* shadow = Item("PIC_SHADOW")) shadow->setVisible(false);
  }
  if (engine::Node* award = Item("EFF_AWARD")) award->setVisible(false);

  auto* spin = dynamic_cast<QelLayoutButton*>(Item("BUTTON_SPIN"));
  auto* spinText = dynamic_cast<QelFont*>(Item("TEXT_SPIN"));
  if (spin && spinText) {
    const float w = spinText->GetSize().width;
    spin->SetSize(w + 100 + kSpinRoom, spin->getContentSize().height);
    spinText->MatchContentSizeToRealSize();
    // Our labels draw their text about their origin, so the origin is where the text's middle
    // goes: right of the button's 100-point icon, kept off the button's rounded right end.
    spinText->setAnchorPoint(engine::Vec2(0, 0));
    spinText->setPosition((w + 100) / 2 + 50 - kSpinTextInset, 103);
  }

  auto* touches = engine::EventListenerTouchOneByOne::createFor(this, &RouleteLayer::OnTouchBegan, &RouleteLayer::OnTouchMoved,
                                                                &RouleteLayer::OnTouchEnded, &RouleteLayer::OnTouchCancelled);
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* e) { OnKeyReleased(key, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

  layout->SetButtonCallback("BUTTON_SPIN", this, &RouleteLayer::SpinButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &RouleteLayer::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_SHOWVIDEO", this, &RouleteLayer::VideoButtonClicked);

  // Past the one second limit, so the first update refreshes the buttons without a wait.
  refreshTimer = 10;
  scheduleUpdate();
  UpdateButtons();
  Enable();
  return true;
}

engine::Node* RouleteLayer::Item(const char* key) const { return layout ? layout->GetLayoutItem(key) : nullptr; }

void RouleteLayer::SetShown(const char* key, bool shown) {
  engine::Node* item = Item(key);
  if (!item) return;
  item->setVisible(shown);
  if (auto* button = dynamic_cast<QelLayoutButton*>(item)) button->SetIsEnabled(shown);
}

// Drops the fraction, then whole turns: 1085.7 gives 1085, then 5. A negative rotation would give
// a negative remainder.
int RouleteLayer::LandingAngle(float rotation) { return static_cast<int>(rotation) % 360; }

// Looks for the neighbouring bounds around the angle, the upper one included: 68 is still zone 1,
// 69 is zone 2. What no pair holds, 0 to 4 and 333 to 359, is the last zone, which spans the start
// of the turn.
int RouleteLayer::ZoneOf(int landingAngle) {
  for (int i = 1; i < kZones; ++i) {
    if (kBounds[i - 1] < landingAngle && landingAngle <= kBounds[i]) return i - 1;
  }
  return kZones - 1;
}

int RouleteLayer::ZoneCoins(int zone) { return zone >= 0 && zone < kZones ? kCoins[zone] : 0; }

// Moves a stop that is too near a boundary 5 degrees away from it. Start 0 and angle 1118 land on
// 38, just past 36, so the angle becomes 1123 and lands on 43; 1114 lands on 34 and becomes 1109.
// A landing right on the boundary goes forward. The entries of kBounds lie over 30 degrees apart,
// so the step cannot bring the wheel near the next one.
float RouleteLayer::CorrectedAngle(const std::vector<int>& bounds, float startRotation, float angle) {
  const int landing = LandingAngle(startRotation + angle);
  for (int b : bounds) {
    if (landing - b >= 0 && landing - b < 5) return angle + 5;
    if (b - landing >= 0 && b - landing < 5) return angle - 5;
  }
  return angle;
}

bool RouleteLayer::IsRouletteAvailable() const {
  return QelHelpers::GetTimestamp() - Profile::GetInstance()->GetPrevRouletteTime() > kSpinWait;
}

// Fits the texts and buttons to the wait. A spin three hours old leaves 28800 - 10800 = 18000
// seconds, so the countdown shows, the spin button is hidden and the video button follows
// videoAdsAvailable. With nothing left, the spin button comes back.
void RouleteLayer::UpdateButtons() {
  Profile* profile = Profile::GetInstance();
  const double remaining = kSpinWait - (QelHelpers::GetTimestamp() - profile->GetPrevRouletteTime());
  engine::Node* video = Item("BUTTON_SHOWVIDEO");
  if (remaining > 0) {
    if (auto* label = dynamic_cast<QelLayoutLabel*>(Item("TEXT_REMAIN"))) {
      const std::string format = LangManager::GetInstance()->GetWord(label->stringId);
      const std::string time = QelHelpers::SecondsToFullTimeString(static_cast<float>(remaining));
      label->SetString(QelHelpers::BoundedText(QelHelpers::Format(format, time), kRemainRoom).c_str(), false);
    }
    if (video && !video->isVisible() && profile->videoAdsAvailable) SetShown("BUTTON_SHOWVIDEO", true);
    if (!profile->videoAdsAvailable) SetShown("BUTTON_SHOWVIDEO", false);
    SetShown("BUTTON_SPIN", false);
  } else {
    layout->SetString("TEXT_REMAIN", "");
    if ((video && video->isVisible()) || !profile->videoAdsAvailable) SetShown("BUTTON_SHOWVIDEO", false);
    SetShown("BUTTON_SPIN", true);
  }
}

// Moves the stored time of the last spin back, so five hours left become three. VideoButtonClicked
// does not shorten the wait itself.
void RouleteLayer::VideoAdShown() {
  Profile* profile = Profile::GetInstance();
  profile->SetPrevRouletteTime(profile->GetPrevRouletteTime() - kVideoTimeOff);
  UpdateButtons();
}

// Tests the wait again rather than rely on the button being hidden. Whichever branch runs, the
// button is hidden at the end; if a spin is still due, a later refresh shows it again.
void RouleteLayer::SpinButtonClicked(engine::Ref*) {
  FlurryWrapper::SendEvent("rouletteSpin");
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (!IsRouletteAvailable()) {
    engine::log("Not allowed");
  } else if (!wheel) {
    // Nothing could show the zone, so nothing is spun or paid.
    engine::log("roulettca: no wheel to spin");
  } else {
    lastRotation = wheel->getRotation();
    // Two to four full turns, before a possible correction of 5 degrees either way.
    float angle = 720 + engine::random0To1() * 720;
    angle = CorrectedAngle(zoneBounds, lastRotation, angle);
    // Kept unreduced, since FinishSpin sets it on the wheel as it is.
    spinEnd = lastRotation + angle;
    wheel->runAction(engine::Sequence::create(
        {engine::EaseInOut::create(engine::RotateBy::create(kSpinTime, angle), 2),
         engine::CallFunc::create(this, &RouleteLayer::SpinCompleted)}));
    // The wait counts from the start of the motion; SpinCompleted saves this time together with
    // the coins.
    Profile::GetInstance()->SetPrevRouletteTime(QelHelpers::GetTimestamp());
    spinning = true;
    Disable();
  }
  SetShown("BUTTON_SPIN", false);
}

// Reached from the wheel's action or from FinishSpin. Clearing the flag first makes a second call
// for the same spin return without paying, and lets the Enable at the end take effect.
void RouleteLayer::SpinCompleted() {
  if (!spinning) return;
  spinning = false;
  const int zone = ZoneOf(LandingAngle(wheel ? wheel->getRotation() : spinEnd));
  engine::log("Zone is %d", zone);
  const int coins = ZoneCoins(zone);
  ShowRewardNumber(coins);
  if (engine::Node* row = Item("GROUP_ARRANGE")) row->setVisible(true);
  if (engine::Node* award = Item("EFF_AWARD")) award->setVisible(true);
  for (const char* key : {"EFF_AWARD1", "EFF_AWARD2"}) {
    if (auto* effect = dynamic_cast<EngParticlesNode*>(Item(key))) effect->Start();
  }
  SoundManager::GetInstance()->PlaySound(eSoundWordSolved);
  Profile* profile = Profile::GetInstance();
  profile->AddCoins(coins);
  profile->Save();
  Enable();
}

void RouleteLayer::ShowRewardNumber(int coins) {
  layout->SetString("TEXT_REWARDCOINS", QelHelpers::Format("%d", coins).c_str());
  engine::Node* row = Item("GROUP_ARRANGE");
  auto* number = dynamic_cast<QelFont*>(Item("TEXT_REWARDCOINS"));
  // The last tick may have laid the row out for another number.
  ArrangeRow(row);
  if (row && number) row->setContentSize(engine::Size(number->GetSize().width + kAwardCoinWidth, row->getContentSize().height));
}

void RouleteLayer::FinishSpin() {
  if (!spinning) return;
  if (wheel) {
    // The action goes first, or it would go on turning the wheel and call SpinCompleted later. The
    // end angle must be set before paying, as SpinCompleted reads the zone off the wheel.
    wheel->stopAllActions();
    wheel->setRotation(spinEnd);
  }
  SpinCompleted();
}

void RouleteLayer::onExit() {
  FinishSpin();
  engine::Layer::onExit();
}

void RouleteLayer::Enable() {
  if (spinning) return;
  LayersStackChild::Enable();
}

bool RouleteLayer::IncCloseTimer(float dt) {
  const bool due = LayersStackChild::IncCloseTimer(dt);
  return due && !spinning;
}

// Refreshes the buttons about once a second, then ticks for bounds passed since the last frame.
// From 30 to 40 the wheel passes 36, which has index 1, so the row shows the coins of zone 1, the
// zone just entered.
void RouleteLayer::update(float dt) {
  refreshTimer += dt;
  if (refreshTimer >= 1) {
    UpdateButtons();
    refreshTimer = 0;
  }
  if (!wheel) return;
  const int cur = LandingAngle(wheel->getRotation());
  for (size_t i = 0; i < zoneBounds.size(); ++i) {
    if (!(lastRotation < zoneBounds[i] && zoneBounds[i] <= cur)) continue;
    SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
    if (pointer) {
      // A kick still under way is dropped, so that quick ticks do not run two swings against each
      // other.
      pointer->stopAllActions();
      pointer->runAction(engine::Sequence::create(
          {engine::RotateTo::create(0.05f, kPointerKick),
           engine::EaseSineOut::create(engine::RotateTo::create(0.15f, kPointerRest))}));
    }
    layout->SetString("TEXT_REWARDCOINS", QelHelpers::Format("%d", ZoneCoins(static_cast<int>(i))).c_str());
    ArrangeRow(Item("GROUP_ARRANGE"));
  }
  lastRotation = static_cast<float>(cur);
}

void RouleteLayer::VideoButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  FlurryWrapper::SendEvent("rouletteVideo");
  Profile* profile = Profile::GetInstance();
  // A value other than 0 leaves the buttons alone, so a host without the method changes nothing. A
  // 0 from the host clears videoAdsAvailable, and UpdateButtons then hides the video button.
  int result = 100;
  if (host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, "ShowVideoAd", "()I")) {
    LaunchCounter::PrepareForOffer(profile);
    result = host::HostMethods::ShowVideoAd();
  }
  if (result == 0) {
    profile->videoAdsAvailable = false;
    UpdateButtons();
  }
}

void RouleteLayer::CloseButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->CloseRouleteLayer();
}

bool RouleteLayer::OnTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!enabled) return false;
  layout->OnTouchBegan(touch->getLocation());
  return true;
}

void RouleteLayer::OnTouchMoved(engine::Touch* touch, engine::Event*) {
  if (enabled) layout->OnTouchMoved(touch->getLocation());
}

void RouleteLayer::OnTouchEnded(engine::Touch* touch, engine::Event*) {
  if (enabled) layout->OnTouchEnded(touch->getLocation());
}

// Not held back by enabled, so the layout hears of a cancelled touch even after a spin has
// disabled the layer.
void RouleteLayer::OnTouchCancelled(engine::Touch*, engine::Event*) { layout->OnTouchCancelled(); }

void RouleteLayer::OnKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
  engine::log("key code %d", static_cast<int>(key));
  if (enabled && key == engine::EventKeyboard::KeyCode::KEY_BACK) CloseButtonClicked(nullptr);
}
