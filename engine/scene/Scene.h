#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree run by the director; its size is the window size in design units.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
