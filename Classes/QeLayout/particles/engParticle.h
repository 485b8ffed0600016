#pragma once

#include <cstdint>

#include "QeLayout/particles/TBaseColor.h"
#include "QeLayout/particles/engQuad.h"
#include "QeLayout/particles/vec2.h"

// One live particle: a pooled record that its emitter instance fills at emission.
struct engParticle {
  int life = 0;            // steps left
  float angle = 0;         // degrees
  vec2<float> position;
  vec2<float> velocity;
  float direction = 0;     // degrees, of emission or of the last move
  float fall = 0;
  float motionRandomness = 0;
  TBaseColor<int> color;
  vec2<float> baseSize;
  vec2<float> drawnSize;
  float weight = 0;
  float spin = 0;
  float age = 0;           // 0 at birth, 1 at the end of life
  float ageStep = 0;
  int animationFrame = 0;
  int animationTick = 0;
  engQuad quad{engVertex(0, 0), engVertex(0, 0), engVertex(0, 0), engVertex(0, 0)};
  int drawAlpha = 0;
  uint16_t poolSlot = 0;   // written once by the pool
};
