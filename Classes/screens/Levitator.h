#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// A decoration node that drifts about its rest position, one random move after another.
struct Levitator {
  // Not owned.
  engine::Node* node = nullptr;
  engine::Vec2 origin;

  // Moves the node, without easing, to a random point within 10 of origin in 3 to 6 s.
  void NextStep();
};
