#include "screens/SplashLayer.h"

#include <algorithm>

#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "screens/MainScene.h"

namespace {

constexpr const char* kBackground = "gfx/BG/Bg1.png";
constexpr const char* kLogoBack = "gfx/ui/logo_bg.png";
constexpr const char* kLogo = "gfx/ui/logo.png";
constexpr const char* kLowerLogo = "gfx/SplashLogo.png";
constexpr const char* kUpperLogo = "gfx/SplashLogo2.png";

// A missing picture is left out.
engine::Sprite* AddPicture(engine::Node* parent, const char* file, float scale, const engine::Vec2& position) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setScale(scale);
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

SplashLayer* SplashLayer::create() { return engine::createAutoreleased<SplashLayer>(); }

void SplashLayer::RequestPictures() {
  engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
  for (const char* file : {kBackground, kLogoBack, kLogo, kLowerLogo, kUpperLogo}) cache->addImage(file);
}

bool SplashLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Size win = engine::Director::getInstance()->getWinSize();
  float w = win.width;
  float h = win.height;

  if (engine::Sprite* bg = engine::Sprite::create(kBackground)) {
    engine::Size size = bg->getContentSize();
    if (size.width > 0 && size.height > 0) bg->setScale(std::max(w / size.width, h / size.height));
    bg->setPosition(w / 2, h / 2);
    addChild(bg);
  }
  AddPicture(this, kLogoBack, 1.0f, {0.5f * w, 0.65f * h});
  AddPicture(this, kLogo, 0.8f, {0.5f * w, 0.65f * h});

  float lowerTop = 30;
  if (engine::Sprite* lower = engine::Sprite::create(kLowerLogo)) {
    lower->setScale(0.8f);
    lower->setAnchorPoint({0.5f, 0});
    lower->setPosition(0.5f * w, 30);
    addChild(lower);
    lowerTop = lower->getContentSize().height * lower->getScaleY() + 30;
  }
  if (engine::Sprite* upper = engine::Sprite::create(kUpperLogo)) {
    upper->setScale(0.5f);
    upper->setAnchorPoint({0.5f, 0});
    upper->setPosition(0.5f * w, lowerTop + 5);
    addChild(upper);
  }

  // The sound mixer loads and the effects decode on a worker once the first frame is drawn, so
  // that frame does not share the machine with them: this frame's update posts it to the next.
  scheduleOnce(
      [](float) { engine::MainThreadQueue::getInstance()->post([] { SoundManager::GetInstance()->PreloadSounds(); }); },
      0, "preload sounds");
  runAction(engine::Sequence::create({engine::DelayTime::create(kShowTime), engine::CallFunc::create(this, &SplashLayer::ShowMenu)}));
  return true;
}

void SplashLayer::ShowMenu() {
  MainScene* scene = MainScene::instance;
  if (scene) {
    scene->CloseSplashLayer();
    scene->ShowMainMenu();
  }
  Profile::GetInstance()->InitAdvSDK();
}
