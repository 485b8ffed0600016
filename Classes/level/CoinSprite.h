#pragma once

#include "QeLayout/particles/ParticlesContainer.h"

// A coin flying to the counter, leaving a "coin_trail" behind it. The trail
// (GetParticlesNode) is not its child: the caller adds both to the screen after Init, and
// KillMe removes both.
class CoinSprite : public ParticlesContainer {
 public:
  // Null when it cannot be made.
  static CoinSprite* create();

  // The coin picture and the started trail, which follows the coin every frame.
  void Init();
  // Ends the trail's emission; the particles already out fade on their own.
  void StopTrail();
};
