#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

class engParticleEmitterRef;
class engParticleManager;

// Plays one effect by name in the node's own space: steps it every frame and draws its quads
// through the particle bridge. An unknown effect gives a node that shows nothing.
class EngParticlesNode : public engine::Node {
 public:
  EngParticlesNode() = default;
  ~EngParticlesNode() override;

  // The node comes back even when the effect does not load.
  static EngParticlesNode* initWithFileName(const char* name);
  static EngParticlesNode* initWithFileNameAndManager(const char* name, engParticleManager* manager);

  using engine::Node::init;
  // Starts the effect at the node's origin.
  void init(const char* name);
  void initWithCustomManger(engParticleManager* manager, const char* name);

  // Begins again from the first step.
  void Start();
  void Stop();
  // Moves the emitter; emitted particles stay where they are.
  void MoveTo(float x, float y);
  // Moves the emitter with its particles.
  void TransposeTo(float x, float y);
  // The emission shape's extent becomes this size.
  void Resize(float width, float height);
  engParticleEmitterRef* GetEmitterRef() const { return m_emitter; }

  void update(float dt) override;
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;
  // Sets the effect's alpha; the node's own opacity stays.
  void setOpacity(uint8_t opacity) override;

 protected:
  engParticleManager* m_manager = nullptr;
  engParticleEmitterRef* m_emitter = nullptr;
};
