/*
 * Puts one particle emitter behind a scene node. The two factories create the node and load the
 * effect through initWithCustomManger; after that the scheduled update steps the emitter, and draw
 * passes it the renderer, node and transform through static members of CParticleAPI. The emitter
 * pointer is null when the lookup fails, so the methods that use it test it first.
 */
#include "QeLayout/particles/EngParticlesNode.h"

#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"

EngParticlesNode::~EngParticlesNode() { delete m_emitter; }

EngParticlesNode* EngParticlesNode::initWithFileName(const char* name) {
  EngParticlesNode* node = new EngParticlesNode();
  node->init(name);
  node->autorelease();
  return node;
}

EngParticlesNode* EngParticlesNode::initWithFileNameAndManager(const char* name, engParticleManager* manager) {
  EngParticlesNode* node = new EngParticlesNode();
  node->initWithCustomManger(manager, name);
  node->autorelease();
  return node;
}

void EngParticlesNode::init(const char* name) { initWithCustomManger(CParticleAPI::g_manager, name); }

void EngParticlesNode::initWithCustomManger(engParticleManager* manager, const char* name) {
  engine::Node::init();
  // A repeated init replaces the effect, so the old emitter goes first. On the first call the
  // pointer is null and delete does nothing.
  delete m_emitter;
  m_manager = manager;
  m_emitter = manager ? manager->GetEmitterRef(name) : nullptr;
  if (!m_emitter) return;
  m_emitter->Precache();
  m_emitter->StartAt(0, 0);
  scheduleUpdate();
}

void EngParticlesNode::Start() {
  if (m_emitter) m_emitter->Start();
}

void EngParticlesNode::Stop() {
  if (m_emitter) m_emitter->Stop();
}

void EngParticlesNode::MoveTo(float x, float y) {
  if (m_emitter) m_emitter->MoveTo(x, y);
}

void EngParticlesNode::TransposeTo(float x, float y) {
  if (m_emitter) m_emitter->TransposeTo(x, y);
}

void EngParticlesNode::Resize(float width, float height) {
  if (!m_emitter) return;
  m_emitter->SetInheritSize(false);
  m_emitter->SetSize(width, height);
}

void EngParticlesNode::update(float dt) {
  if (m_emitter) m_emitter->Update(dt);
}

void EngParticlesNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform) {
  engine::Node::draw(renderer, transform);
  if (!m_emitter) return;
  // These static members are shared by the nodes, so they are set again right before Draw;
  // otherwise the values of the node drawn before would remain.
  CParticleAPI::renderer = renderer;
  CParticleAPI::node = this;
  CParticleAPI::transform = transform;
  m_emitter->Draw();
}

void EngParticlesNode::setOpacity(uint8_t opacity) {
  // Maps 0 to 255 onto 0 to 1, so 128 gives about 0.502.
  if (m_emitter) m_emitter->SetAlpha(opacity / 255.0f);
}
