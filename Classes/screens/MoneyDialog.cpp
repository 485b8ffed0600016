/*
 * Runs the coin shop: wires its three buttons, pays the social reward and plays the coin shower. A
 * tap on the social button only opens the page through the host; FacebookOk, called separately,
 * adds the coins, records the visit, saves, and then swaps the button for the thanks. FlyCoins is
 * display only: its sprites move by actions and remove themselves, and the balance is not touched.
 */
#include "screens/MoneyDialog.h"

#include <cmath>

#include "QeLayout/QelLayout.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "host/HostMethods.h"
#include "level/CoinSprite.h"
#include "level/LevelLayer.h"
#include "screens/MainScene.h"

namespace {

constexpr int kCoinDepth = 1000;
constexpr int kFireworkDepth = 100;

}  // namespace

MoneyDialog* MoneyDialog::create() { return engine::createAutoreleased<MoneyDialog>(); }

bool MoneyDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"Money_Dialog", true, true, true, true, false, true});
  layout->SetButtonCallback("BUTTON_CLOSE", this, &MoneyDialog::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_FB", this, &MoneyDialog::FacebookButtonClicked);
  layout->SetButtonCallback("BUTTON_FREE", this, &MoneyDialog::FreeButtonClicked);
  ShowSocialButton(!Profile::GetInstance()->GetFBClicked());
  Enable();
  return true;
}

void MoneyDialog::CloseButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->CloseMoneyDialog();
}

void MoneyDialog::FacebookButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (!Profile::GetInstance()->GetFBClicked()) host::HostMethods::OpenFBURL();
}

void MoneyDialog::FreeButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->ShowFreeCoinsDialog();
}

void MoneyDialog::FacebookOk() {
  Profile* profile = Profile::GetInstance();
  profile->AddCoins(kSocialReward);
  profile->SetFBClicked();
  profile->Save();
  if (MainScene::instance && MainScene::instance->GetLevelLayer()) MainScene::instance->GetLevelLayer()->UpdateMoney();
  // Only for show: the reward is already saved, and a layout without the pile just skips the
  // coins.
  if (engine::Node* pile = layout->GetLayoutItem("PIC_COINS5")) {
    engine::Size size = pile->getContentSize();
    FlyCoins(pile->convertToWorldSpace({size.width / 2, size.height / 2}), 0.5f, 150, 5);
  }
  ShowSocialButton(false);
}

void MoneyDialog::ShowSocialButton(bool shown) {
  SetButtonShown("BUTTON_FB", shown);
  // Optional: the thanks that takes the button's place.
  if (engine::Node* thanks = layout->GetLayoutItem("TEXT_FBDONE")) thanks->setVisible(!shown);
}

void MoneyDialog::FlyCoins(const engine::Vec2& start, float coinScale, float radius, int count) {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  // A point above the window, at 1.2 times its height: 1152 for a height of 960. The coins are
  // children of the dialog, so world points are converted to its space.
  const engine::Vec2 target(win.width / 2, win.height * 1.2f);
  const engine::Vec2 from = convertToNodeSpace(start);
  for (int i = 0; i < count; ++i) {
    engine::Sprite* coin = engine::Sprite::create("gfx/Icons/coins.png");
    if (!coin) return;
    coin->setPosition(from);
    coin->setScale(0);
    addChild(coin, kCoinDepth);

    const float x = engine::random0To1();
    const float y = engine::randomMinus1To1();
    // Radians from -10 to 10, more than three full turns, so the burst can go in every direction;
    // x sets how far, up to radius.
    const float angle = y * 10;
    const float d = x * radius;
    const engine::Vec2 burst(from.x + std::sin(angle) * d, from.y + std::cos(angle) * d);
    const engine::Vec2 end = convertToNodeSpace(target);
    // Flight time in seconds at 800 units per second: 400 units take 0.5.
    const float t = end.distance(burst) / 800;
    engine::BezierConfig path;
    path.endPosition = end;
    // With y at 0 the control points sit at 25 and 75 percent of the climb; with y at 1 they move
    // to 40 and 90 percent, and 150 units sideways.
    path.controlPoint1 = {burst.x + y * 150, burst.y + (end.y - burst.y) * (y * 0.15f + 0.25f)};
    path.controlPoint2 = {end.x + y * 150, burst.y + (end.y - burst.y) * (y * 0.15f + 0.75f)};

    // For x = 0.5 a coin waits 0.125 seconds, bursts for 0.275 and flies for t + 0.1, then fades
    // and is removed.
    coin->runAction(engine::Sequence::create(
        {engine::DelayTime::create(x * 0.15f + 0.05f),
         engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, coinScale)),
                                engine::EaseSineOut::create(engine::MoveTo::create(x * 0.25f + 0.15f, burst))}),
         engine::Spawn::create({engine::EaseQuadraticActionIn::create(engine::BezierTo::create(t + x * 0.2f, path)),
                                engine::EaseSineInOut::create(engine::ScaleTo::create(t, 0.4f))}),
         engine::EaseSineOut::create(engine::FadeTo::create(0.1f, 0)), engine::RemoveSelf::create()}));
  }
  if (EngParticlesNode* firework = EngParticlesNode::initWithFileName("finish_firework0")) {
    firework->setPosition(from);
    addChild(firework, kFireworkDepth);
    firework->runAction(engine::Sequence::create({engine::DelayTime::create(3), engine::RemoveSelf::create()}));
  }
}

// The coins of FlyCoins are plain sprites, so the cast gives null for them; their own actions
// remove them.
void MoneyDialog::KillCoinEffect(engine::Node* node) {
  if (auto* coin = dynamic_cast<CoinSprite*>(node)) coin->KillMe();
}
