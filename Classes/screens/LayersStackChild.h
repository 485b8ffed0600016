#pragma once

// The part every stacked screen and dialog carries: whether it takes input, and its pending
// close, which the scene's close step carries out once the delay has passed.
class LayersStackChild {
 public:
  virtual ~LayersStackChild() = default;

  // A layer marked for close stays disabled.
  virtual void Enable();
  virtual void Disable();
  // Keeps the timer: a second mark does not restart a close already counting.
  virtual void MarkForClose(float delay);
  virtual void UnmarkForClose();
  virtual bool IsMarkedForClose() const;
  // Adds dt while marked; true once the timer is strictly past the delay.
  virtual bool IncCloseTimer(float dt);

  bool IsEnabled() const { return enabled; }

  bool enabled = false;
  bool markedForClose = false;
  float closeDelay = 0;
  float closeTimer = 0;
};
