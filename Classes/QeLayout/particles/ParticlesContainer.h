#pragma once

#include "engine/scene/Sprite.h"

class EngParticlesNode;

// A sprite that keeps an effect's emitter on its own position every frame, so that moving it
// with actions leaves a trail. The particle node is not its child: the creator adds it (to the
// same parent) and KillMe removes both.
class ParticlesContainer : public engine::Sprite {
 public:
  // Null when it cannot be made.
  static ParticlesContainer* create();
  ~ParticlesContainer() override;

  bool init() override;
  // Makes and starts the particle node of the effect; the container holds it.
  void Init(const char* name);
  EngParticlesNode* GetParticlesNode() const { return m_particles; }
  void update(float dt) override;
  // Removes the particle node and then the container from their parents.
  void KillMe();

 private:
  EngParticlesNode* m_particles = nullptr;
};
