#include "QeLayout/particles/ParticlesContainer.h"

#include <new>

#include "QeLayout/particles/EngParticlesNode.h"

ParticlesContainer* ParticlesContainer::create() {
  ParticlesContainer* container = new (std::nothrow) ParticlesContainer();
  if (container && container->init()) {
    container->autorelease();
    return container;
  }
  delete container;
  return nullptr;
}

ParticlesContainer::~ParticlesContainer() {
  if (m_particles) m_particles->release();
}

bool ParticlesContainer::init() { return engine::Sprite::init(); }

void ParticlesContainer::Init(const char* name) {
  EngParticlesNode* particles = EngParticlesNode::initWithFileName(name);
  // Held here so that the node outlives the frame even before its creator adds it.
  particles->retain();
  if (m_particles) m_particles->release();
  m_particles = particles;
  m_particles->Start();
  scheduleUpdate();
}

void ParticlesContainer::update(float) {
  if (m_particles) m_particles->MoveTo(getPosition().x, getPosition().y);
}

void ParticlesContainer::KillMe() {
  if (m_particles) {
    m_particles->removeFromParent();
    m_particles->release();
    m_particles = nullptr;
  }
  // Last: the parent may hold the only reference to this sprite.
  removeFromParent();
}
