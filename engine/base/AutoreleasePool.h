#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects whose creator's reference is dropped at the end of the frame.
class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  // Releases every object once. Objects autoreleased while draining wait for the next clear().
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace engine
