/*
 * Keeps the scene tree: a parent retains its children, enters and exits them with itself, and
 * draws them by z order, sorting only when the order is needed. Setters just mark the cached
 * transform dirty; getNodeToParentTransform rebuilds it at the next use, and space conversions,
 * bounding box and visit all rest on it. Callbacks may change the tree, so onEnter, onExit and
 * cleanup walk a held copy of the children. Scheduling and actions go to the Director's managers
 * with the node as target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Counts across the whole program, not per parent, so a higher number means added or reordered
// later, whichever parent the child is under.
unsigned long long nextOrderOfArrival() {
  static unsigned long long counter = 0;
  return ++counter;
}

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
  // The managers were given this node as a target, so it is taken off them first; a callback left
  // behind would reach a destroyed object.
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // Others may still hold the child, and its parent_ must not point at a destroyed node.
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::setPosition(const Vec2& position) {
  position_ = position;
  transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  transformDirty_ = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }

void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorPointForPosition_ = ignore;
  transformDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // With a parent the change goes through reorderChild, which marks the parent's list for
    // sorting; a bare assignment would leave the drawing order stale.
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

// Children.

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  if (child->parent_) {
    log("Node: a child can have only one parent");
    return;
  }
  if (child == this) return;
  // This reference is the parent's own, given back in detachChild or the destructor.
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, localZOrder);
  child->transformDirty_ = true;
  // Comes last, so that onEnter finds the child linked, tagged and in the list.
  if (running_) child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder) {
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival();
  children_.push_back(child);
  childrenSorted_ = false;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// Hands out the live list, not a copy: adding or removing a child while walking it can invalidate
// the iterators.
const std::vector<Node*>& Node::getChildren() const {
  sortChildren();
  return children_;
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  // Equal z orders fall back on arrival: children added as A (z 1), B (z 0), C (z 1) sort to B, A,
  // C.
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenSorted_ = true;
}

// Null when the topmost ancestor is not a Scene; a Scene without a parent returns itself.
Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  // Held: its onExit or cleanup (or a descendant's) may detach it already, or change the list.
  child->retain();
  // Both callbacks run before the child is unlinked here, so they can still reach the parent.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // Searched again because the callbacks may have shifted the positions, making index wrong.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (child) {
    removeChild(child, cleanup);
  } else {
    log("Node: removeChildByTag: child not found");
  }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // The parent may give up the last reference, so the node may be destroyed when this returns.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  // A fresh arrival number puts the child last among its equals, even when its z order stays the
  // same.
  child->orderOfArrival_ = nextOrderOfArrival();
  childrenSorted_ = false;
}

// Life in the running scene.

namespace {

// The children as they are now, held, so a callback may remove or destroy any of them.
class HeldChildren {
 public:
  explicit HeldChildren(const std::vector<Node*>& children) : children_(children) {
    for (Node* child : children_) child->retain();
  }
  ~HeldChildren() {
    for (Node* child : children_) child->release();
  }
  HeldChildren(const HeldChildren&) = delete;
  HeldChildren& operator=(const HeldChildren&) = delete;
  const std::vector<Node*>& get() const { return children_; }

 private:
  std::vector<Node*> children_;
};

}  // namespace

void Node::onEnter() {
  // Set before the children are visited: a child added by a callback is then entered by addChild,
  // as the held copy does not contain it.
  running_ = true;
  HeldChildren children(getChildren());
  for (Node* child : children.get()) {
    // Passes over a child that an earlier callback removed or that has already entered.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  // Cleared first, so a child added during the exit is not entered by addChild.
  running_ = false;
  HeldChildren children(getChildren());
  for (Node* child : children.get()) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  HeldChildren children(children_);
  for (Node* child : children.get()) child->cleanup();
}

// Per-frame work.

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, true, 0,
                                                    key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, 0, false, delay,
                                                    key);
}

void Node::unschedule(const std::string& key) {
  Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// Actions.

Action* Node::runAction(Action* action) {
  Director::getInstance()->getActionManager()->addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Space conversions.

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  float radians = rotation_ * kDegreesToRadians;
  float cosR = std::cos(radians);
  float sinR = std::sin(radians);
  // Clockwise rotation with y up, then scale, about the anchor point.
  AffineTransform t;
  t.a = cosR * scaleX_;
  t.b = -sinR * scaleX_;
  t.c = sinR * scaleY_;
  t.d = cosR * scaleY_;
  Vec2 anchor = getAnchorPointInPoints();
  // With the anchor ignored, position_ places the lower-left corner of the unscaled, unrotated
  // box, while scale and rotation still work about the anchor.
  Vec2 pivot = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
  // The shift that lands the anchor on pivot. Size 100 by 50, anchor (0.5, 0.5), scale 2, no
  // rotation, position (200, 100): the anchor is (50, 25), so tx = 200 - 100 = 100 and ty = 100 -
  // 50 = 50.
  t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies to a point first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
  const AffineTransform& t = getNodeToParentTransform();
  // Rotation or a negative scale can make any corner the outermost, so all four are measured: 100
  // by 50 turned 90 degrees gives a box 50 wide and 100 high.
  Vec2 corners[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                     t.apply({0, contentSize_.height}),
                     t.apply({contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Drawing.

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
  // Hides the whole subtree, as the children are visited from here.
  if (!visible_) return;
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  sortChildren();
  size_t i = 0;
  // Negative z orders go behind the node's own drawing, the rest in front: -1, 0, 2 draw as -1,
  // the node, 0, 2. The sort above makes one split point enough.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, transform);
  }
  draw(renderer, transform);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform);
}

void Node::visit() {
  // Starts from the identity, so the transforms of any parents are not counted.
  visit(Director::getInstance()->getRenderer(), AffineTransform::identity());
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
