#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) from touch-down to lift; the same object for the whole gesture.
// Locations are in design units, y up.
class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location);

  int getID() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previousLocation_; }
  const Vec2& getStartLocation() const { return startLocation_; }
  Vec2 getDelta() const { return location_ - previousLocation_; }

  // The previous location becomes the current one's predecessor.
  void moveTo(const Vec2& location);

 private:
  int id_;
  Vec2 location_;
  Vec2 previousLocation_;
  Vec2 startLocation_;
};

}  // namespace engine
