#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class SkeletonAnimation;
}
class CParticleAPI;
class engParticleManager;
class EngParticlesNode;

// The promoted app's item: its skeleton animation, optionally with a particle effect; a touch
// on it counts a click and opens the company's link. Counts a show each time it enters.
class CrosspromoLayer : public engine::Layer {
 public:
  static CrosspromoLayer* create();
  ~CrosspromoLayer() override;
  void onEnter() override;
  bool init() override;

  void Init(int screenIndex, int32_t uid);
  // True when the world point falls inside the view's hit box around the skeleton's origin.
  bool Touch(const engine::Vec2& point);
  // An http or https link with no space or control character in it.
  static bool IsWebLink(const std::string& link);

  engine::SkeletonAnimation* skeleton = nullptr;
  bool valid = false;
  int screen = 0;
  int32_t companyUid = -1;
  engParticleManager* particleManager = nullptr;
  EngParticlesNode* particlesNode = nullptr;

 private:
  std::unique_ptr<CParticleAPI> particleApi;
  std::unique_ptr<engParticleManager> ownedManager;
};
