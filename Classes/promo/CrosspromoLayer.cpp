/*
 * Shows one promoted company as an animation with an optional particle effect, and turns a touch
 * into a counted click and an opened web page. Init has to run before the layer enters the scene,
 * because onEnter counts the show under the uid that Init stores. Touch looks the company and its
 * view up again by uid instead of keeping pointers, so AdvWrapper's list may change in between.
 */
#include "promo/CrosspromoLayer.h"

#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/engParticleManager.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "host/HostMethods.h"
#include "promo/AdvWrapper.h"

CrosspromoLayer* CrosspromoLayer::create() { return engine::createAutoreleased<CrosspromoLayer>(); }

// The effect node goes with its children before the manager it draws through.
CrosspromoLayer::~CrosspromoLayer() { removeAllChildren(); }

bool CrosspromoLayer::init() { return engine::Layer::init(); }

void CrosspromoLayer::onEnter() {
  engine::Layer::onEnter();
  AdvWrapper::GetInstance()->AddShow(companyUid);
}

void CrosspromoLayer::Init(int screenIndex, int32_t uid) {
  screen = screenIndex;
  companyUid = uid;
  AdvWrapper* adv = AdvWrapper::GetInstance();
  AdvViewSettings* view = adv->GetAdvViewSettings(uid, screenIndex);
  AdvCompanySettings* company = adv->GetAdvCompanySettings(uid);
  if (!view || !company) return;

  skeleton = engine::SkeletonAnimation::create(company->GetJsonPath(screenIndex), company->GetAtlasPath(screenIndex),
                                               view->scale);
  // Bad or missing files leave an empty animation: nothing to show.
  if (!skeleton->isLoaded()) {
    skeleton = nullptr;
    return;
  }
  // A name of fewer than two characters counts as no appear animation, and the idle one loops at
  // once. Otherwise the appear animation plays once with the idle loop queued behind it.
  if (view->appearAnim.size() < 2) {
    skeleton->setAnimation(0, view->idleAnim, true);
  } else {
    skeleton->setAnimation(0, view->appearAnim, false);
    skeleton->addAnimation(0, view->idleAnim, true, 0);
  }
  skeleton->setSkin("default");
  addChild(skeleton);

  if (!view->particlesName.empty()) {
    particleApi = std::make_unique<CParticleAPI>();
    particleApi->SetAbsolutePaths(true);
    CParticleAPI::InitPool();
    // The manager is built on particleApi. The class declares particleApi first, so it is
    // destroyed after the manager.
    ownedManager = std::make_unique<engParticleManager>(particleApi.get());
    particleManager = ownedManager.get();
    particleManager->SetSearchPath(company->GetFolderPath().c_str());
    particlesNode = EngParticlesNode::initWithFileNameAndManager(view->particlesName.c_str(), particleManager);
    particlesNode->setPosition(view->particlesOffset);
    particlesNode->setScale(view->particlesScale);
    particlesNode->Start();
    addChild(particlesNode);
  }
  valid = true;
}

bool CrosspromoLayer::Touch(const engine::Vec2& point) {
  if (!skeleton) return false;
  AdvWrapper* adv = AdvWrapper::GetInstance();
  AdvViewSettings* view = adv->GetAdvViewSettings(companyUid, screen);
  if (!view) return false;
  engine::Vec2 q = skeleton->convertToNodeSpace(point);
  // The hit size reaches out in each direction: a width of 100 accepts x between -100 and 100,
  // edges excluded, and a size of 0 accepts nothing.
  if (!(-view->hitSize.width < q.x && q.x < view->hitSize.width && -view->hitSize.height < q.y &&
        q.y < view->hitSize.height)) {
    return false;
  }
  engine::log("touch");
  adv->AddClick(companyUid);
  AdvCompanySettings* company = adv->GetAdvCompanySettings(companyUid);
  if (!company) return true;
  // The link comes from a downloaded list: only web pages are opened, nothing a phone would
  // hand to another app or run.
  if (IsWebLink(company->link)) {
    host::HostMethods::OpenURL(company->link);
  } else {
    engine::log("Crosspromo: not opening %s", company->link.c_str());
  }
  return true;
}

bool CrosspromoLayer::IsWebLink(const std::string& link) {
  bool web = link.compare(0, 7, "http://") == 0 || link.compare(0, 8, "https://") == 0;
  // The bytes are taken as unsigned, since as negative chars the bytes of non-ASCII letters would
  // fall below the space and be refused.
  for (unsigned char c : link) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return web;
}
