/*
 * Pairs the coin picture with a particle trail: Init sets up both, and StopTrail does nothing
 * while there is no trail node.
 */
#include "level/CoinSprite.h"

#include <new>

#include "QeLayout/particles/EngParticlesNode.h"

CoinSprite* CoinSprite::create() {
  CoinSprite* coin = new (std::nothrow) CoinSprite();
  if (coin && coin->init()) {
    coin->autorelease();
    return coin;
  }
  delete coin;
  return nullptr;
}

void CoinSprite::Init() {
  setTexture("gfx/Icons/coins.png");
  ParticlesContainer::Init("coin_trail");
}

void CoinSprite::StopTrail() {
  if (GetParticlesNode()) GetParticlesNode()->Stop();
}
