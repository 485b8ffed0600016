/*
 * Checks the scene graph's nodes: conversions between node and world space, draw order, ownership
 * of children, and when updates and scheduled callbacks run. The transform tests use free-standing
 * nodes, while the lifecycle tests put a scene into the Director singleton and advance it by hand
 * with stepFrame, which also drains the autorelease pool. A node that is used after a step
 * therefore needs a parent or a retain of the test's own. The Director is reset after each test
 * because all of them share it.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

using engine::Director;
using engine::Node;
using engine::Vec2;

namespace {

// The tolerance absorbs the float rounding of rotations and nested transforms.
void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public ::testing::Test {
 protected:
  void TearDown() override { Director::getInstance()->reset(); }
};

// Records the order in which nodes are drawn.
class DrawRecorder : public Node {
 public:
  static DrawRecorder* create(const std::string& name, std::vector<std::string>* log) {
    auto* node = engine::createAutoreleased<DrawRecorder>();
    node->setName(name);
    node->log_ = log;
    return node;
  }
  void draw(engine::Renderer*, const engine::AffineTransform&) override {
    log_->push_back(getName());
  }

 private:
  // Borrowed and used unchecked in draw, so the vector must outlive every visit of the node.
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, AnchorIsThePivotOfScaleAndNegativeScaleMirrors) {
  Node* node = Node::create();
  node->setContentSize({100, 50});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(200, 300);
  // The anchor is local (50, 25) and sits at (200, 300), so the origin lies at (200 - 50, 300 -
  // 25).
  expectNear(node->convertToWorldSpace({0, 0}), {150, 275});

  node->setScale(2);
  expectNear(node->convertToWorldSpace({50, 25}), {200, 300});
  // Doubling the scale doubles the origin's offset from the anchor to (-100, -50), while the
  // anchor itself stays put.
  expectNear(node->convertToWorldSpace({0, 0}), {100, 250});

  node->setScale(-1, 1);
  // Only x is mirrored: the origin moves from 50 left of the anchor to 50 right of it, and its y
  // remains 275.
  expectNear(node->convertToWorldSpace({0, 0}), {250, 275});
  expectNear(node->convertToWorldSpace({100, 50}), {150, 325});
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
  Node* node = Node::create();
  node->setContentSize({20, 20});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(100, 100);
  // The point (20, 10) is 10 to the right of the anchor; a clockwise quarter turn with y pointing
  // up puts it 10 below, at (100, 90).
  node->setRotation(90);
  // The right edge's midpoint turns to below the centre.
  expectNear(node->convertToWorldSpace({20, 10}), {100, 90});
  // -270 and 450 differ from 90 by a full turn, so they must give the same picture.
  node->setRotation(-270);
  expectNear(node->convertToWorldSpace({20, 10}), {100, 90});
  node->setRotation(450);
  expectNear(node->convertToWorldSpace({20, 10}), {100, 90});
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsRoundTripThroughNestedTransforms) {
  Node* root = Node::create();
  root->setPosition(30, -20);
  // Unequal scales, one of them negative, above a rotated child make a mirrored and skewed matrix,
  // so the way back needs a true inverse.
  root->setScale(1.5f, -0.5f);
  root->setRotation(33);
  Node* child = Node::create();
  child->setContentSize({40, 10});
  child->setAnchorPoint({0.25f, 1});
  child->setPosition(7, 9);
  child->setRotation(-71);
  child->setScale(3);
  root->addChild(child);

  for (Vec2 p : {Vec2(0, 0), Vec2(12.5f, -3), Vec2(-400, 250)}) {
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
  }
  // AR variants measure from the anchor point.
  expectNear(child->convertToWorldSpaceAR({0, 0}), root->convertToWorldSpace({7, 9}));
  // The child's position (7, 9) is where its anchor lies in the root's space, so the
  // anchor-relative result is zero.
  expectNear(child->convertToNodeSpaceAR(root->convertToWorldSpace({7, 9})), {0, 0});
}

TEST_F(NodeTest, ChildrenDrawByZThenInsertionAndReorderCountsAsReinsertion) {
  std::vector<std::string> drawn;
  Node* parent = DrawRecorder::create("parent", &drawn);
  Node* a = DrawRecorder::create("a", &drawn);
  parent->addChild(a, 1);
  parent->addChild(DrawRecorder::create("b", &drawn), 0);
  parent->addChild(DrawRecorder::create("c", &drawn), 1);
  parent->addChild(DrawRecorder::create("d", &drawn), -1);
  // A null renderer is enough, because DrawRecorder::draw ignores it.
  parent->visit(nullptr, engine::AffineTransform::identity());
  // Children with negative z come before the parent itself, the others after it; a and c share z 1
  // and keep their insertion order.
  EXPECT_EQ(drawn, (std::vector<std::string>{"d", "parent", "b", "a", "c"}));

  drawn.clear();
  // The z does not change, yet a now goes behind c, as if it had just been added.
  parent->reorderChild(a, 1);
  parent->getChildByName("b")->setVisible(false);
  parent->visit(nullptr, engine::AffineTransform::identity());
  EXPECT_EQ(drawn, (std::vector<std::string>{"d", "parent", "c", "a"}));
}

TEST_F(NodeTest, ParentsRetainChildrenAndRemovalReleasesThem) {
  Node* parent = Node::create();
  // Nothing else holds the parent once the pool is drained below.
  parent->retain();
  Node* child = Node::create();
  parent->addChild(child, 0, 7);
  Director::getInstance()->stepFrame(0);  // drains the pool
  // The pool has dropped the creator's reference, so the one left is the parent's.
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(parent->getChildByTag(7), child);
  EXPECT_EQ(child->getParent(), parent);

  parent->removeChildByTag(7);
  // Only the parent is asked from here on: the child's last reference went with its removal.
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  parent->release();
}

TEST_F(NodeTest, UpdateRunsOnlyWhileInTheRunningScene) {
  struct Counter : Node {
    int updates = 0;
    float lastDt = 0;
    void update(float dt) override {
      ++updates;
      lastDt = dt;
    }
  };
  auto* scene = engine::Scene::create();
  auto* node = engine::createAutoreleased<Counter>();
  // The node has no parent during the next step, which drains the pool, so the test must hold it.
  node->retain();
  node->scheduleUpdate();
  Director::getInstance()->runWithScene(scene);
  Director::getInstance()->stepFrame(0.5f);
  EXPECT_EQ(node->updates, 0);

  scene->addChild(node);
  node->release();
  EXPECT_TRUE(node->isRunning());
  Director::getInstance()->stepFrame(0.25f);
  EXPECT_EQ(node->updates, 1);
  EXPECT_FLOAT_EQ(node->lastDt, 0.25f);

  node->retain();
  // Without cleanup the schedule survives: updates pause while the node is out of the scene and
  // resume on adding it again, with no new scheduleUpdate.
  node->removeFromParentAndCleanup(false);
  EXPECT_FALSE(node->isRunning());
  Director::getInstance()->stepFrame(0.25f);
  EXPECT_EQ(node->updates, 1);
  scene->addChild(node);
  node->release();
  Director::getInstance()->stepFrame(0.25f);
  EXPECT_EQ(node->updates, 2);

  node->retain();
  node->removeFromParent();  // with cleanup: unscheduled
  scene->addChild(node);
  node->release();
  Director::getInstance()->stepFrame(0.25f);
  EXPECT_EQ(node->updates, 2);
}

TEST_F(NodeTest, KeyedCallbacksRunEveryFrameOnceOrEveryInterval) {
  auto* scene = engine::Scene::create();
  Director::getInstance()->runWithScene(scene);
  std::vector<std::string> calls;
  scene->schedule([&](float) { calls.push_back("frame"); }, "frame");
  scene->scheduleOnce([&](float) { calls.push_back("once"); }, 0.5f, "once");
  scene->schedule([&](float) { calls.push_back("tick"); }, 0.5f, "tick");
  for (int i = 0; i < 4; ++i) Director::getInstance()->stepFrame(0.25f);
  // Four frames of 0.25 s: the one-shot is due at 0.5 s, in the second frame, and the tick at 0.5
  // s and 1.0 s. Callbacks due in one frame run in the order they were scheduled. These times are
  // exact in binary, so no rounding shifts a call to another frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame", "once", "tick", "frame", "frame",
                                             "tick"}));
  EXPECT_FALSE(scene->isScheduled("once"));
  scene->unschedule("frame");
  scene->unschedule("tick");
  calls.clear();
  Director::getInstance()->stepFrame(0.25f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(NodeTest, OnEnterMayRemoveASiblingThatHasNotEnteredYet) {
  struct Remover : Node {
    Node* victim = nullptr;
    void onEnter() override {
      Node::onEnter();
      // This runs while the parent is still bringing its children into the scene, with the victim
      // next in line.
      if (victim) victim->removeFromParent();
    }
  };
  Node* parent = Node::create();
  parent->retain();
  auto* remover = engine::createAutoreleased<Remover>();
  Node* victim = Node::create();
  remover->victim = victim;
  parent->addChild(remover);
  parent->addChild(victim);
  Director::getInstance()->runWithScene(engine::Scene::create());
  Director::getInstance()->stepFrame(0);  // only the parent holds the children now
  // Enters the remover first, whose onEnter takes away the victim's last reference in the middle
  // of the pass.
  Director::getInstance()->getRunningScene()->addChild(parent);
  parent->release();
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_TRUE(remover->isRunning());
}

TEST_F(NodeTest, ANodeMayLeaveItsParentFromItsOwnOnExit) {
  struct Leaver : Node {
    int exits = 0;
    void onExit() override {
      Node::onExit();
      ++exits;
      removeFromParent();  // its parent's reference was the last one
    }
  };
  auto* scene = engine::Scene::create();
  Director::getInstance()->runWithScene(scene);
  auto* leaver = engine::createAutoreleased<Leaver>();
  // Keeps the leaver readable after the scene has let go of it.
  leaver->retain();
  scene->addChild(leaver);
  scene->addChild(Node::create());
  Director::getInstance()->stepFrame(0);  // the pool lets go: the scene holds the children
  scene->removeChild(leaver);
  EXPECT_EQ(leaver->exits, 1);
  EXPECT_EQ(leaver->getParent(), nullptr);
  // The one left is the test's own: removal was asked for twice, from outside and from onExit, but
  // the scene's reference was released once.
  EXPECT_EQ(leaver->getReferenceCount(), 1u);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  leaver->release();
}

TEST_F(NodeTest, NodeMayDestroyItselfFromItsOwnScheduledCallback) {
  auto* scene = engine::Scene::create();
  Director::getInstance()->runWithScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  int runs = 0;
  node->schedule([&, node](float) {
    ++runs;
    // Removes the node while its own callback is still running. A single run after two steps shows
    // that the schedule went with it.
    node->removeFromParent();
  }, "die");
  Director::getInstance()->stepFrame(0.1f);
  Director::getInstance()->stepFrame(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
