#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window node: its size is the window size, its position is its lower-left corner, and
// it scales and rotates about its centre.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

}  // namespace engine
