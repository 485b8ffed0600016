/*
 * Runs moves, scales, turns, fades, tints and the actions that combine them on a node in a live
 * scene, and compares the node's values on chosen frames. A table takes the single actions through
 * halfway and end, and the later tests cover easing curves, sequences, spawns, repeats, clones and
 * nodes that leave the scene in the middle of an action. Time moves only through frames(), which
 * also counts in frame_, so a callback can note the frame it ran on. Table ends are compared
 * exactly, while positions and angles on the way get float tolerance.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts the calls of its colour and opacity overrides (text nodes and tiles override them).
class PaintedNode : public Node {
 public:
  static PaintedNode* create() { return createAutoreleased<PaintedNode>(); }
  // The base class still sets the value, so tests can read it back from the node.
  void setOpacity(uint8_t opacity) override {
    ++opacityCalls;
    Node::setOpacity(opacity);
  }
  void setColor(const Color3B& color) override {
    ++colorCalls;
    Node::setColor(color);
  }
  int opacityCalls = 0;
  int colorCalls = 0;
};

class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    node_ = PaintedNode::create();
    scene_->addChild(node_);
  }
  // Drops the scene from the shared Director, so the next test starts without these nodes and
  // actions.
  void TearDown() override { Director::getInstance()->reset(); }

  // Steps frames of dt, counting them in frame_.
  void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
      // Counted before the step, so a callback in the first frame reads 1 and "a@30" means the
      // thirtieth frame.
      ++frame_;
      Director::getInstance()->stepFrame(dt);
    }
  }
  // Counts what was given to runAction: a whole sequence or spawn is 1, whatever number of parts
  // it has.
  size_t running() const { return node_->getNumberOfRunningActions(); }

  Scene* scene_ = nullptr;
  PaintedNode* node_ = nullptr;
  int frame_ = 0;
};

// A quarter is exact in binary, so four of them make 1 with no rounding. 1/60 is not, so tests
// that count frames with it also check that rounding does not move an end to another frame.
constexpr float kQuarter = 0.25f;
constexpr float k60 = 1.0f / 60;

}  // namespace

TEST_F(ActionsTest, IntervalActionsPassHalfwayAndEndExactly) {
  // All cases run one after another on the same node, so setUp has to set the property its action
  // starts from. The first scale case sets nothing and relies on a new node's scale of 1: halfway
  // to 3 is 2.
  struct Case {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> halfway;
    std::function<void(Node*)> end;
  };
  auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
  auto posNear = [](float x, float y) {
    return [x, y](Node* n) {
      EXPECT_FLOAT_EQ(n->getPositionX(), x);
      EXPECT_FLOAT_EQ(n->getPositionY(), y);
    };
  };
  // Exact, unlike posNear: an action must finish on its target itself, not on a start plus a
  // difference that may be a rounding away, as with 110.3.
  auto posIs = [](float x, float y) { return [x, y](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(x, y)); }; };
  auto rotation = [](float from) { return [from](Node* n) { n->setRotation(from); }; };
  auto rotNear = [](float r) { return [r](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), r); }; };
  auto rotIs = [](float r) { return [r](Node* n) { EXPECT_EQ(n->getRotation(), r); }; };
  auto opacity = [](int o) { return [o](Node* n) { n->setOpacity(static_cast<uint8_t>(o)); }; };
  // Halfway between 255 and 0 is 127.5, which has to be rounded up to 128 and not cut to 127, in
  // both directions of the fade.
  auto opacityIs = [](int o) { return [o](Node* n) { EXPECT_EQ(n->getOpacity(), o); }; };
  auto colorIs = [](uint8_t r, uint8_t g, uint8_t b) {
    return [=](Node* n) { EXPECT_EQ(n->getColor(), Color3B(r, g, b)); };
  };
  auto scaleIs = [](float sx, float sy) {
    return [=](Node* n) {
      EXPECT_EQ(n->getScaleX(), sx);
      EXPECT_EQ(n->getScaleY(), sy);
    };
  };
  // Has no exact binary form, so it shows whether the end is the given value. From 1/3 to -1/3 the
  // scale passes 0 halfway, as a mirroring does.
  constexpr float third = 1.0f / 3;
  // RotateTo takes the shorter way: 350 to 10 goes forward by 20 through 360, and 0 to 270 goes
  // back by 90 through -45, yet both finish on the angle asked for, not on 370 or -90. RotateBy
  // keeps full turns, so 30 + 360 stays 390. The curve's points weigh 1/8, 3/8, 3/8 and 1/8
  // halfway: x is 37.5 + 12.5875 = 50.0875 and y is 37.5 + 37.5 = 75.
  const Case cases[] = {
      {"MoveTo", at(10, 20), [] { return MoveTo::create(1, {110.3f, -20}); }, posNear(60.15f, 0),
       posIs(110.3f, -20)},
      {"MoveBy", at(10, 20), [] { return MoveBy::create(1, {100, -40}); }, posNear(60, 0), posIs(110, -20)},
      {"ScaleTo", [](Node*) {}, [] { return ScaleTo::create(1, 3); }, scaleIs(2, 2), scaleIs(3, 3)},
      {"ScaleTo x/y mirrors", [](Node* n) { n->setScale(1, third); },
       [] { return ScaleTo::create(1, 2, -third); }, scaleIs(1.5f, 0), scaleIs(2, -third)},
      {"RotateBy", rotation(30), [] { return RotateBy::create(1, 360); }, rotNear(210), rotIs(390)},
      {"RotateTo across 0", rotation(350), [] { return RotateTo::create(1, 10); }, rotNear(360), rotIs(10)},
      {"RotateTo negative", rotation(-270), [] { return RotateTo::create(1, -290); }, rotNear(-280),
       rotIs(-290)},
      {"RotateTo the short way", rotation(0), [] { return RotateTo::create(1, 270); }, rotNear(-45), rotIs(270)},
      {"FadeTo", opacity(255), [] { return FadeTo::create(1, 55); }, opacityIs(155), opacityIs(55)},
      {"FadeIn", opacity(0), [] { return FadeIn::create(1); }, opacityIs(128), opacityIs(255)},
      {"FadeOut", opacity(255), [] { return FadeOut::create(1); }, opacityIs(128), opacityIs(0)},
      {"FadeOut from half", opacity(100), [] { return FadeOut::create(1); }, opacityIs(50), opacityIs(0)},
      {"TintTo", [](Node* n) { n->setColor(Color3B::white()); }, [] { return TintTo::create(1, 155, 55, 0); },
       colorIs(205, 155, 128), colorIs(155, 55, 0)},
      {"BezierTo", at(0, 0), [] { return BezierTo::create(1, {{0, 100}, {100, 100}, {100.7f, 0}}); },
       posNear(50.0875f, 75), posIs(100.7f, 0)},
      {"DelayTime", at(5, 5), [] { return DelayTime::create(1); }, posIs(5, 5), posIs(5, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp(node_);
    node_->runAction(c.make());
    frames(2, kQuarter);
    c.halfway(node_);
    // At 0.75 s the action must still be running; the fourth quarter ends it in that same frame.
    frames(1, kQuarter);
    EXPECT_EQ(running(), 1u);
    frames(1, kQuarter);
    EXPECT_EQ(running(), 0u);
    c.end(node_);
  }
  EXPECT_GT(node_->opacityCalls, 0) << "fades go through the override";
  EXPECT_GT(node_->colorCalls, 0) << "tints go through the override";
}

TEST_F(ActionsTest, ZeroDurationFadeEndsOnTheFirstFrame) {
  node_->runAction(FadeTo::create(0, 40));
  frames(1, k60);
  // The target is shown and the action is gone within one frame, though no time had to pass.
  EXPECT_EQ(node_->getOpacity(), 40);
  EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, EasingsAtStartMiddleAndEnd) {
  // Never run: ease() is called directly below, so this only gives the easings something to wrap.
  auto* inner = DelayTime::create(1);
  struct Case {
    const char* name;
    ActionEase* ease;
    float quarter, half, threeQuarters;
  };
  const double pi = 3.14159265358979323846;
  // In-out curves raise the doubled time to the rate and halve it, then mirror that for the second
  // half. Rate 3 at 0.25 gives 0.5 * 0.5^3 = 0.0625, and at 0.75 it gives 1 - 0.0625 = 0.9375.
  const Case cases[] = {
      {"sine in", EaseSineIn::create(inner), float(1 - std::cos(pi / 8)), float(1 - std::cos(pi / 4)),
       float(1 - std::cos(3 * pi / 8))},
      {"sine out", EaseSineOut::create(inner), float(std::sin(pi / 8)), float(std::sin(pi / 4)),
       float(std::sin(3 * pi / 8))},
      {"sine in-out", EaseSineInOut::create(inner), float(0.5 - 0.5 * std::cos(pi / 4)), 0.5f,
       float(0.5 - 0.5 * std::cos(3 * pi / 4))},
      {"quadratic in", EaseQuadraticActionIn::create(inner), 0.0625f, 0.25f, 0.5625f},
      {"in-out rate 2", EaseInOut::create(inner, 2), 0.125f, 0.5f, 0.875f},
      {"in-out rate 3", EaseInOut::create(inner, 3), 0.0625f, 0.5f, 0.9375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two ends must be exact, as an eased action has to start where the node is and stop right
    // on its target.
    EXPECT_EQ(c.ease->ease(0), 0.0f);
    EXPECT_FLOAT_EQ(c.ease->ease(0.25f), c.quarter);
    EXPECT_FLOAT_EQ(c.ease->ease(0.5f), c.half);
    EXPECT_FLOAT_EQ(c.ease->ease(0.75f), c.threeQuarters);
    EXPECT_EQ(c.ease->ease(1), 1.0f);
  }
}

TEST_F(ActionsTest, EasedActionFollowsTheCurveAndEndsExactly) {
  node_->runAction(EaseSineOut::create(MoveTo::create(1, {100, 0})));
  frames(2, kQuarter);
  // Half the time gives sin(pi/4), so x is about 70.7 and not 50.
  EXPECT_FLOAT_EQ(node_->getPositionX(), 100 * std::sin(3.14159265f / 4));
  frames(2, kQuarter);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
  EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, SequenceRunsItsPartsInOrderOnExactFrames) {
  std::vector<std::string> calls;
  node_->setPosition(0, 0);
  // At 60 frames a second the first move takes frames 1 to 30, the delay 31 to 45 and the second
  // move 46 to 60. The callbacks take no time and run on the frame that ends the part before them.
  node_->runAction(Sequence::create({
      MoveTo::create(0.5f, {100, 0}),
      CallFunc::create([&] {
        calls.push_back("a@" + std::to_string(frame_));
        // The move has to land on its target before the next part is called, even within one
        // frame.
        EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
      }),
      DelayTime::create(0.25f),
      MoveBy::create(0.25f, {0, 40}),
      nullptr,  // skipped
      CallFunc::create([&] { calls.push_back("b@" + std::to_string(frame_)); }),
  }));
  frames(29, k60);
  EXPECT_TRUE(calls.empty());
  EXPECT_LT(node_->getPositionX(), 100);
  frames(1, k60);
  EXPECT_EQ(calls, std::vector<std::string>{"a@30"});
  frames(15, k60);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0)) << "still waiting";
  // Frame 46 is the first one after the delay, so the second move shows at once with no idle frame
  // between.
  frames(1, k60);
  EXPECT_GT(node_->getPositionY(), 0);
  frames(13, k60);
  EXPECT_EQ(running(), 1u);
  frames(1, k60);
  EXPECT_EQ(calls, (std::vector<std::string>{"a@30", "b@60"}));
  EXPECT_EQ(node_->getPosition(), Vec2(100, 40));
  EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, SpawnRunsItsPartsTogetherUntilTheLongestEnds) {
  int called = 0;
  node_->setPosition(0, 0);
  node_->runAction(Spawn::create({MoveTo::create(1, {100, 0}), FadeTo::create(0.5f, 0),
                                  CallFunc::create([&] { ++called; })}));
  // After a quarter second the move is at 25 of 100, the half-second fade is halfway at 127.5,
  // rounded to 128, and the callback has already run.
  frames(1, kQuarter);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 25);
  EXPECT_EQ(node_->getOpacity(), 128);
  frames(1, kQuarter);
  EXPECT_EQ(node_->getOpacity(), 0);
  // The parts that ended early must hold their result and not run again while the longest one
  // finishes.
  frames(2, kQuarter);
  EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, RepeatRestartsFromTheTargetAndEndsOnItsLastFrame) {
  std::vector<int> ends;
  node_->setPosition(0, 0);
  // Each run lasts 15 frames and moves on from where the last one stopped, so x goes 10, 20, 30.
  node_->runAction(Repeat::create(
      Sequence::create({MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ends.push_back(frame_); })}), 3));
  frames(44, k60);
  EXPECT_EQ(ends, (std::vector<int>{15, 30}));
  EXPECT_EQ(running(), 1u);
  frames(1, k60);
  EXPECT_EQ(ends, (std::vector<int>{15, 30, 45}));
  EXPECT_EQ(node_->getPosition(), Vec2(30, 0));
  EXPECT_EQ(running(), 0u);

  int instant = 0;
  // Instants take no time, so all three runs fit into one frame.
  node_->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 3));
  frames(1, k60);
  EXPECT_EQ(instant, 3);
  EXPECT_EQ(running(), 0u);
}

TEST_F(ActionsTest, RepeatForeverShowsEachEndAndCarriesLeftOverTime) {
  int loops = 0;
  node_->runAction(RepeatForever::create(Sequence::create(
      {ScaleTo::create(0.5f, 2), ScaleTo::create(0.5f, 1), CallFunc::create([&] { ++loops; })})));
  std::vector<float> scales;
  for (int i = 0; i < 8; ++i) {
    frames(1, kQuarter);
    scales.push_back(node_->getScale());
  }
  // The fourth value is 1, the end of a run, so the next run waits for the following frame when no
  // time is left over.
  EXPECT_EQ(scales, (std::vector<float>{1.5f, 2, 1.5f, 1, 1.5f, 2, 1.5f, 1}));
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(running(), 1u);
  node_->stopAllActions();
  frames(2, kQuarter);
  EXPECT_EQ(loops, 2);

  // 0.3 s frames over 0.5 s runs: the run that ends inside a frame hands on the rest.
  node_->setPosition(0, 0);
  node_->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
  std::vector<float> xs;
  // The distance is 20 a second, so x is 6, 12, 18, 24 and 30. In the second frame the first run
  // ends at 10 with 0.1 s left, and the next run uses it for 2 more.
  for (int i = 0; i < 5; ++i) {
    frames(1, 0.3f);
    xs.push_back(node_->getPositionX());
  }
  ASSERT_EQ(xs.size(), 5u);
  EXPECT_FLOAT_EQ(xs[0], 6);
  EXPECT_FLOAT_EQ(xs[1], 12);
  EXPECT_FLOAT_EQ(xs[2], 18);
  EXPECT_FLOAT_EQ(xs[3], 24);
  // The fifth frame reaches 1.5 s, the end of the third run, so the value is checked exactly.
  EXPECT_EQ(xs[4], 30);
}

TEST_F(ActionsTest, RemoveSelfEndsTheSequenceAndTheNode) {
  // A bystander: its move has to go on undisturbed when the first node leaves during the pass.
  Node* other = Node::create();
  scene_->addChild(other);
  other->runAction(MoveTo::create(1, {50, 0}));
  int after = 0;
  node_->runAction(Sequence::create({FadeOut::create(0.25f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })}));
  // The scene's reference goes with the removal, and without this one the checks below would read
  // a destroyed node.
  node_->retain();  // to look at it afterwards
  frames(1, kQuarter);
  EXPECT_EQ(node_->getParent(), nullptr);
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(running(), 0u);
  frames(3, kQuarter);
  EXPECT_EQ(other->getPosition(), Vec2(50, 0));
  EXPECT_EQ(after, 0) << "nothing runs on a node after it removed itself";
  node_->release();
  node_ = nullptr;
}

TEST_F(ActionsTest, NodeRemovingItselfFromACallbackMidSequenceIsSafe) {
  // The scene holds the only reference: the node goes during the frame.
  node_->runAction(Sequence::create({CallFunc::create([node = node_] { node->removeFromParent(); }),
                                     MoveTo::create(1, {10, 10}), CallFunc::create([] {})}));
  // The callback holds its own copy of the pointer, so the member can be cleared before the frames
  // run. The move and the last callback are still to come in the sequence when its node goes.
  node_ = nullptr;
  frames(5, kQuarter);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ClonesRunOnTheirOwn) {
  auto* seq = Sequence::create({MoveBy::create(0.5f, {10, 0}),
                                EaseInOut::create(RotateBy::create(0.5f, 90), 2)});
  Node* other = Node::create();
  scene_->addChild(other);
  node_->runAction(seq);
  // Cloned after the original was started, so the copy must not share its target or progress, down
  // to the turn inside the easing. With shared parts one node would miss its move or its turn.
  other->runAction(seq->clone());
  frames(4, kQuarter);
  EXPECT_EQ(node_->getPosition(), Vec2(10, 0));
  EXPECT_EQ(other->getPosition(), Vec2(10, 0));
  EXPECT_EQ(node_->getRotation(), 90);
  EXPECT_EQ(other->getRotation(), 90);
}

TEST_F(ActionsTest, SequenceWaitsWhileItsNodeIsOutOfTheSceneAndGoesOnWhenBack) {
  int done = 0;
  node_->retain();
  // Passing false keeps the node's actions through the removal, so the sequence is still counted
  // as running while the node is away. The retain above keeps the node itself.
  node_->runAction(Sequence::create({CallFunc::create([this] { node_->removeFromParentAndCleanup(false); }),
                                     MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++done; })}));
  frames(3, kQuarter);
  EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
  EXPECT_EQ(running(), 1u);
  scene_->addChild(node_);
  node_->release();
  // The frame in which the node left already gave the move its first 0.25 s, though the node did
  // not show it. This frame adds the other 0.25, so the move ends at 10 and the last callback
  // runs; the two frames in between count for nothing.
  frames(1, kQuarter);
  EXPECT_EQ(node_->getPosition(), Vec2(10, 0)) << "the time it was away is not made up";
  EXPECT_EQ(done, 1);
}
