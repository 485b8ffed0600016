#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// A scene-graph node. Its local origin is the lower-left corner of its content box, placed at
// position - anchor x content size; the anchor point is the pivot of scale and rotation.
// Rotation is in clockwise degrees. Children draw in order of local z, then insertion
// (reorderChild counts as a new insertion). Parents retain their children.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // Transform.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale (the uniform scale when both are equal).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // With it on, the position is that of the lower-left corner of the content box while the
  // anchor stays the pivot of scale and rotation (layers and scenes).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // Colour and opacity: overridable, and the only way fade and tint actions touch a node.
  // They do not cascade to children.
  virtual void setColor(const Color3B& color) { color_ = color; }
  virtual const Color3B& getColor() const { return color_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  virtual uint8_t getOpacity() const { return opacity_; }

  // Children.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // In draw order.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  Scene* getScene() const;

  // cleanup stops the child's (and its subtree's) actions and scheduled callbacks.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);

  // Life in the running scene.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and scheduled callbacks of this node and its subtree.
  virtual void cleanup();

  // Per-frame work.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  void schedule(std::function<void(float)> callback, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Space conversions, with the transforms as they are now.
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the lower-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content box in the parent's space.
  Rect getBoundingBox() const;

  // Drawing: visit draws the node between its negative-z and other children.
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
  // With the director's renderer, as a root (off-screen drawing).
  void visit();
  virtual void draw(Renderer* renderer, const AffineTransform& transform);

 protected:
  void markTransformDirty() { transformDirty_ = true; }

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(size_t index, bool cleanup);
  void sortChildren() const;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorPointForPosition_ = false;
  bool visible_ = true;
  int localZOrder_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  Color3B color_;
  uint8_t opacity_ = 255;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenSorted_ = true;
  unsigned long long orderOfArrival_ = 0;
  bool running_ = false;

  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;
};

}  // namespace engine
