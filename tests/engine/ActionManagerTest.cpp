/*
 * Steps the Director by hand and checks on which frame an action advances, ends, is stopped or is
 * dropped with its node. Small recording actions report from inside the pass: one stores its
 * progress values, one runs a callback, one counts its stops. They write through pointers and
 * references to the test's own locals, which therefore have to outlive the last frame stepped. The
 * fixture supplies a running scene with one node in it.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::Director;
using engine::Node;

namespace {

// Records the progress values it is given.
class Progress : public engine::ActionInterval {
 public:
  // The vector is borrowed, and a clone gets the same pointer, so copies would write into one
  // list.
  static Progress* create(float duration, std::vector<float>* seen) {
    auto* action = new Progress();
    action->initWithDuration(duration);
    action->seen_ = seen;
    action->autorelease();
    return action;
  }
  void update(float t) override { seen_->push_back(t); }
  Progress* clone() const override { return create(getDuration(), seen_); }

 private:
  std::vector<float>* seen_ = nullptr;
};

// An instant that runs its callback from update, which lets a test change nodes and actions in the
// middle of a pass.
class Call : public engine::ActionInstant {
 public:
  static Call* create(std::function<void()> fn) {
    auto* action = new Call();
    action->fn_ = std::move(fn);
    action->autorelease();
    return action;
  }
  void update(float) override { fn_(); }
  Call* clone() const override { return create(fn_); }

 private:
  std::function<void()> fn_;
};

// Counts its stops; its step may run a callback.
class Stops : public engine::ActionInterval {
 public:
  static Stops* create(float duration, int* stops, std::function<void()> onStep = {}) {
    auto* action = new Stops();
    action->initWithDuration(duration);
    action->stops_ = stops;
    action->onStep_ = std::move(onStep);
    action->autorelease();
    return action;
  }
  void update(float) override {
    if (onStep_) onStep_();
  }
  void stop() override {
    ++*stops_;
    ActionInterval::stop();
  }
  Stops* clone() const override { return create(getDuration(), stops_, onStep_); }

 private:
  int* stops_ = nullptr;
  std::function<void()> onStep_;
};

class ActionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    Director::getInstance()->runWithScene(scene_);
    node_ = Node::create();
    scene_->addChild(node_);
  }
  // The Director is one shared instance, so without the reset a scene and its actions would reach
  // into the next test.
  void TearDown() override { Director::getInstance()->reset(); }
  void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Director::getInstance()->stepFrame(dt);
  }

  // Neither pointer owns anything: the node lives through its parent, so a test that removes it
  // without a retain must not use node_ again.
  engine::Scene* scene_ = nullptr;
  Node* node_ = nullptr;
};

TEST_F(ActionManagerTest, IntervalEndsOnTheExactFrameWithAFixedDt) {
  struct Case {
    float duration;
    float dt;
    int frames;
  };
  // Thirty steps of 1/60 need not add up to exactly 0.5 in floats, yet the action must end on
  // frame 30 and not on 31. A duration of 0 still takes one frame.
  for (Case c : {Case{1.0f, 0.25f, 4}, Case{0.5f, 1.0f / 60, 30}, Case{2.0f, 1.0f / 60, 120},
                 Case{0.1f, 1.0f / 30, 3}, Case{0.0f, 0.25f, 1}}) {
    SCOPED_TRACE(testing::Message() << c.duration << " s at dt " << c.dt);
    std::vector<float> seen;
    node_->runAction(Progress::create(c.duration, &seen));
    frames(c.frames - 1, c.dt);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1, c.dt);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(seen.size(), static_cast<size_t>(c.frames));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    // The value before the last is below 1, so the end is reported once. The zero case has a
    // single value and nothing to compare.
    if (c.frames > 1) {
      EXPECT_LT(seen[seen.size() - 2], 1.0f);
    }
  }
}

TEST_F(ActionManagerTest, ActionsWaitUntilTheirNodeRuns) {
  std::vector<float> seen;
  Node* offstage = Node::create();
  // With no parent to hold it, the node needs this reference to last through the frames until the
  // scene takes it.
  offstage->retain();
  offstage->runAction(Progress::create(1.0f, &seen));
  frames(2, 0.25f);
  EXPECT_TRUE(seen.empty());
  scene_->addChild(offstage);
  offstage->release();
  frames(1, 0.25f);
  // The first value is 0.25, not 0.75: the two frames spent outside the scene do not count.
  EXPECT_EQ(seen, (std::vector<float>{0.25f}));
}

TEST_F(ActionManagerTest, StopByTagAndStopAll) {
  std::vector<float> a, b;
  auto* tagged = Progress::create(1.0f, &a);
  tagged->setTag(5);
  node_->runAction(tagged);
  node_->runAction(Progress::create(1.0f, &b));
  EXPECT_EQ(node_->getActionByTag(5), tagged);
  frames(1, 0.25f);
  node_->stopActionByTag(5);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  frames(1, 0.25f);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
  node_->stopAllActions();
  frames(1, 0.25f);
  EXPECT_EQ(b.size(), 2u);
}

TEST_F(ActionManagerTest, NodeRemovingItselfInItsOwnCallbackIsSafe) {
  std::vector<float> later;
  int calls = 0;
  Node* node = node_;
  node_->runAction(Call::create([&, node] {
    ++calls;
    node->removeFromParent();  // the last reference: the node goes at the end of the pass
  }));
  node_->runAction(Progress::create(1.0f, &later));
  // Another node's action, after the removal in the same pass, still runs.
  Node* other = Node::create();
  scene_->addChild(other);
  std::vector<float> otherSeen;
  other->runAction(Progress::create(1.0f, &otherSeen));
  // The node is about to go, so the fixture's pointer is cleared; the callback works on its own
  // copy.
  node_ = nullptr;
  frames(2, 0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(otherSeen.size(), 2u);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, ActionStartedInsideThePassFirstStepsNextFrame) {
  std::vector<float> seen;
  Node* node = node_;
  node_->runAction(Call::create([&, node] { node->runAction(Progress::create(0.5f, &seen)); }));
  frames(1, 0.25f);
  EXPECT_TRUE(seen.empty());
  frames(2, 0.25f);
  // The starting frame gives the new action no step. The next two give 0.25 / 0.5 = 0.5 and then
  // 1.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(ActionManagerTest, EveryDroppedActionIsStoppedOnceAndForgetsItsTarget) {
  int finished = 0, removed = 0, byTag = 0, all = 0, self = 0;
  auto* kept = Stops::create(1.0f, &removed);
  // Keeps the action readable after the manager lets it go, for the check of its target below.
  kept->retain();
  node_->runAction(Stops::create(0.25f, &finished));
  node_->runAction(kept);
  auto* tagged = Stops::create(1.0f, &byTag);
  tagged->setTag(3);
  node_->runAction(tagged);
  node_->runAction(Stops::create(1.0f, &all));
  Node* node = node_;
  node_->runAction(Stops::create(1.0f, &self, [node, &self] {
    // The count is still 0 right after this call, so the stop of the stepping action has to wait
    // until its step returns.
    node->stopAllActions();  // removes itself too, in its own step
    EXPECT_EQ(self, 0);
  }));
  node_->stopAction(kept);
  node_->stopActionByTag(3);
  EXPECT_EQ(kept->getTarget(), nullptr);
  // The first frame ends or stops all that is left; the second would show a stop that came twice.
  frames(2, 0.25f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(byTag, 1);
  EXPECT_EQ(all, 1);
  EXPECT_EQ(self, 1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  kept->release();
}

}  // namespace
