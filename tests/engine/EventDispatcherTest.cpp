/*
 * Injects touches, keys and scrolls into a headless view, steps frames, and checks which listeners
 * ran and in what order. Most callbacks append a string to the fixture's log, and comparing the
 * whole log catches a missing, extra or misplaced call alike. Scene-graph listeners take their
 * place from the node they are bound to, fixed-priority ones from a number. Custom events skip the
 * view and are dispatched directly by name.
 */
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerMouse.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;

namespace {

class EventDispatcherTest : public ::testing::Test {
 protected:
  engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A one-by-one listener on node that logs "<name> <phase>" and claims when told.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                     bool swallow = false) {
    // The name and claim parameters are captured by value below, because the listener goes on
    // being called after this helper has returned.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, name, claim](Touch*, engine::Event*) {
      log.push_back(name + " began");
      // False declines the touch: this listener then gets neither the moved nor the ended call for
      // it.
      return claim;
    };
    listener->onTouchMoved = [this, name](Touch*, engine::Event*) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](Touch*, engine::Event*) { log.push_back(name + " ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }
  void tap(const Vec2& p) { engine.tap(p); }

  HeadlessEngine engine{{100, 100}, {100, 100}};
  // Declared after engine, so it is destroyed first: no callback may log while the engine is being
  // torn down.
  std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, FrontMostNodeFirstAndNoSwallowingUnlessAsked) {
  engine::Scene* scene = engine.scene();
  Node* back = Node::create();
  Node* backChild = Node::create();
  Node* behindBack = Node::create();  // drawn before its parent
  Node* front = Node::create();
  // front is added before back, but z order 1 against 0 still draws it later, so child order alone
  // does not decide who is asked first.
  scene->addChild(front, 1);
  scene->addChild(back, 0);
  back->addChild(backChild);
  back->addChild(behindBack, -1);
  listen(behindBack, "behindBack");
  listen(back, "back");
  listen(backChild, "backChild");
  listen(front, "front", /*claim=*/false);
  tap({10, 10});
  // The nodes are drawn as behindBack, back, backChild, front, and the touch visits them in
  // reverse. front declined, so it has no ended entry; the other three all claim the same touch
  // because none of them swallows.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "backChild began", "back began", "behindBack began",
                                           "backChild ended", "back ended", "behindBack ended"}));

  log.clear();
  // Without this the old backChild listener would stay on the node beside the new one and log as
  // well.
  dispatcher()->removeEventListenersForTarget(backChild);
  listen(backChild, "swallower", true, /*swallow=*/true);
  tap({10, 10});
  // front is asked before the swallower and so still sees the touch. back and behindBack keep
  // their listeners but come later, and get nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "swallower began", "swallower ended"}));
}

TEST_F(EventDispatcherTest, DisabledAndOffStageListenersAreSkipped) {
  engine::Scene* scene = engine.scene();
  Node* on = Node::create();
  Node* off = Node::create();
  // off has no parent to hold it during the first tap, so the test keeps a reference and gives it
  // back once the scene has taken the node.
  off->retain();
  scene->addChild(on);
  // Stays disabled to the end, which is why the second tap logs nothing for this node although it
  // is on stage.
  listen(on, "on")->setEnabled(false);
  listen(off, "off");
  tap({1, 1});
  EXPECT_TRUE(log.empty());
  // The listener registered while the node was off stage starts to receive touches now, with no
  // second registration.
  scene->addChild(off);
  off->release();
  tap({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"off began", "off ended"}));
}

TEST_F(EventDispatcherTest, OneTouchObjectFromBeganToEndedForEveryListener) {
  engine::Scene* scene = engine.scene();
  // Holds pointers just to compare identity: the same address in all three phases means one Touch
  // was updated, not replaced.
  std::vector<const Touch*> seen;
  std::vector<Vec2> deltas;
  auto* single = EventListenerTouchOneByOne::create();
  single->onTouchBegan = [&](Touch* t, engine::Event*) { seen.push_back(t); return true; };
  single->onTouchMoved = [&](Touch* t, engine::Event*) {
    seen.push_back(t);
    deltas.push_back(t->getDelta());
  };
  single->onTouchEnded = [&](Touch* t, engine::Event*) {
    seen.push_back(t);
    EXPECT_EQ(t->getStartLocation(), Vec2(10, 20));
    // Previous is the last reported position, not the start: the touch goes (10,20), (15,25),
    // (16,26), so at the end previous is (15,25) while start is still (10,20).
    EXPECT_EQ(t->getPreviousLocation(), Vec2(15, 25));
    EXPECT_EQ(t->getLocation(), Vec2(16, 26));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(single, scene);
  std::vector<std::vector<const Touch*>> batches;
  auto* all = engine::EventListenerTouchAllAtOnce::create();
  auto record = [&](const std::vector<Touch*>& touches, engine::Event*) {
    // Copies the pointers out, so the record does not depend on the vector passed to the callback.
    batches.emplace_back(touches.begin(), touches.end());
  };
  all->onTouchesBegan = record;
  all->onTouchesMoved = record;
  all->onTouchesEnded = record;
  dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);

  // A step after each injection gives every phase a frame of its own, so three batches of one
  // touch are expected.
  engine.view()->injectTouchBegan(3, {10, 20});
  engine.step();
  engine.view()->injectTouchMoved(3, {15, 25});
  engine.step();
  engine.view()->injectTouchEnded(3, {16, 26});
  engine.step();

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1], seen[2]);
  // One move, from (10,20) to (15,25), gives the single delta (5,5); the last shift to (16,26)
  // arrives as an ended call and adds none.
  EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 5}}));
  ASSERT_EQ(batches.size(), 3u);
  for (const auto& batch : batches) EXPECT_EQ(batch, (std::vector<const Touch*>{seen[0]}));
  EXPECT_EQ(engine.view()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, UnclaimedTouchesGetNoMovesAndSwallowedOnesSkipAllAtOnce) {
  engine::Scene* scene = engine.scene();
  Node* node = Node::create();
  scene->addChild(node);
  listen(node, "declines", /*claim=*/false);
  int allCalls = 0;
  auto* all = engine::EventListenerTouchAllAtOnce::create();
  // Counts moves alone, so each injected touch can add at most one.
  all->onTouchesMoved = [&](const std::vector<Touch*>&, engine::Event*) { ++allCalls; };
  dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
  // Began and moved arrive before the same step, so the refusal must already hold for a move in
  // that frame.
  engine.view()->injectTouchBegan(1, {5, 5});
  engine.view()->injectTouchMoved(1, {6, 6});
  engine.step();
  EXPECT_EQ(log, (std::vector<std::string>{"declines began"}));
  // Declining stops the moves for that one listener; the all-at-once listener still gets the
  // touch.
  EXPECT_EQ(allCalls, 1);

  listen(node, "swallows", true, true);
  engine.view()->injectTouchBegan(2, {5, 5});
  engine.view()->injectTouchMoved(2, {7, 7});
  engine.step();
  // Still 1: touch 2 was claimed by a swallowing listener, so its move never reached the
  // all-at-once one.
  EXPECT_EQ(allCalls, 1);
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph) {
  engine::Scene* scene = engine.scene();
  listen(scene, "scene", false);
  // Given out of order, so the sequence can come only from sorting by priority. Negative numbers
  // run before the scene graph, positive ones after it.
  for (int priority : {5, -2, 1, -7}) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, priority](Touch*, engine::Event*) {
      log.push_back(std::to_string(priority));
      // Every listener here declines, which keeps ended entries out of the log.
      return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
  }
  tap({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"-7", "-2", "scene began", "1", "5"}));
}

TEST_F(EventDispatcherTest, NodeRemovingItselfInItsTouchCallbackTakesItsListenerAlong) {
  engine::Scene* scene = engine.scene();
  Node* node = Node::create();
  scene->addChild(node);
  Node* below = Node::create();
  scene->addChild(below, -1);
  listen(below, "below");
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&, node](Touch*, engine::Event*) {
    node->removeFromParent();
    // Reads the node after its removal, so it must stay alive until this callback returns even
    // though its parent has let go of it.
    log.push_back(node->isRunning() ? "still running" : "gone");  // the node outlives its handler
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  tap({1, 1});
  tap({1, 1});
  // The first tap gives "gone" and then reaches below, since the claim does not swallow. The
  // second gives only the two entries of below: the removed node's listener is not called again.
  EXPECT_EQ(log, (std::vector<std::string>{"gone", "below began", "below ended", "below began",
                                           "below ended"}));
}

TEST_F(EventDispatcherTest, KeysScrollAndCustomEvents) {
  engine::Scene* scene = engine.scene();
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
    log.push_back("down " + std::to_string(static_cast<int>(key)));
  };
  keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
    log.push_back("up " + std::to_string(static_cast<int>(key)));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
  auto* mouse = engine::EventListenerMouse::create();
  mouse->onMouseScroll = [this](engine::EventMouse* e) {
    log.push_back("scroll " + std::to_string(static_cast<int>(e->getScrollY())) + " at " +
                  std::to_string(static_cast<int>(e->getCursorX())) + "," +
                  std::to_string(static_cast<int>(e->getCursorY())));
  };
  dispatcher()->addEventListenerWithFixedPriority(mouse, 1);
  // The returned listener is kept because removing it later needs the pointer.
  auto* custom = dispatcher()->addCustomEventListener("ping", [this](engine::EventCustom* e) {
    log.push_back("ping " + std::to_string(*static_cast<int*>(e->getUserData())));
  });

  engine.view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
  engine.view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
  engine.view()->injectScroll(0, -2, {40, 50});
  engine.step();
  // The event carries only this address, so the variable has to live until the callback has read
  // it.
  int value = 9;
  dispatcher()->dispatchCustomEvent("ping", &value);
  // No listener has this name, so nothing is logged.
  dispatcher()->dispatchCustomEvent("pong", &value);
  dispatcher()->removeEventListener(custom);
  dispatcher()->dispatchCustomEvent("ping", &value);
  // The cursor's y comes back negated, 50 as -50, while x and the scroll amount keep their sign.
  // The ping sent after the removal leaves no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"down 6", "up 6", "scroll -2 at 40,-50", "ping 9"}));
}

TEST_F(EventDispatcherTest, FrameRunsInputUpdatesAfterUpdateThenDraw) {
  struct Probe : Node {
    // A local struct cannot use the fixture's members, so it gets a pointer to the log, which must
    // be set before the first frame runs.
    std::vector<std::string>* log = nullptr;
    void update(float) override { log->push_back("update"); }
    void draw(engine::Renderer*, const engine::AffineTransform&) override { log->push_back("draw"); }
  };
  engine::Scene* scene = engine.scene();
  auto* probe = engine::createAutoreleased<Probe>();
  probe->log = &log;
  probe->scheduleUpdate();
  scene->addChild(probe);
  listen(probe, "touch", false);
  dispatcher()->addCustomEventListener(Director::EVENT_AFTER_UPDATE,
                                       [this](engine::EventCustom*) { log.push_back("after"); });
  engine.view()->injectTouchBegan(0, {1, 1});
  engine.step();
  // One step yields each entry once. Input comes first, so an update can already act on touches of
  // its own frame, and after-update listeners still run before anything is drawn.
  EXPECT_EQ(log, (std::vector<std::string>{"touch began", "update", "after", "draw"}));
}

}  // namespace
