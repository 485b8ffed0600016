/*
 * Sets the node's size from the window once, at init, with the anchor in its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
