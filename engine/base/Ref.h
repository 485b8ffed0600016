#pragma once

#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object holds one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it after the frame.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Destroys the object when the last reference goes.
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// The usual create(): allocate, init(args...) (false destroys it and gives null), autorelease.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace engine
