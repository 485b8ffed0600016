/*
 * Checks the bookkeeping under the dialogs without a scene or a window: a layer's enabled flag and
 * close timer, then the order of layers on a stack. Marking a layer for closing disables it and
 * starts the count, and unmarking allows Enable again.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "screens/LayersStackChild.h"
#include "screens/LayersStackContainer.h"

TEST(LayersStackChildTest, MarkedLayerStaysDisabledUntilUnmarked) {
  LayersStackChild layer;
  EXPECT_FALSE(layer.enabled);
  layer.Enable();
  EXPECT_TRUE(layer.enabled);
  layer.MarkForClose(0.2f);
  EXPECT_FALSE(layer.enabled);
  layer.Enable();
  EXPECT_FALSE(layer.enabled);
  layer.UnmarkForClose();
  EXPECT_FLOAT_EQ(layer.closeDelay, 0.2f);
  layer.Enable();
  EXPECT_TRUE(layer.enabled);
}

TEST(LayersStackChildTest, CloseTimerPassesStrictlyAfterTheDelay) {
  LayersStackChild layer;
  // A layer that isn't marked doesn't count time, however large the step.
  EXPECT_FALSE(layer.IncCloseTimer(1.0f));
  EXPECT_EQ(layer.closeTimer, 0.0f);

  layer.MarkForClose(0.25f);  // exact in binary, so the sums below are exact too
  EXPECT_FALSE(layer.IncCloseTimer(0.125f));
  EXPECT_FALSE(layer.IncCloseTimer(0.125f));  // reaches 0.25: not past it yet
  // The sum is now 0.375, past the delay of 0.25.
  EXPECT_TRUE(layer.IncCloseTimer(0.125f));

  layer.UnmarkForClose();
  EXPECT_EQ(layer.closeTimer, 0.0f);
  layer.MarkForClose(0);
  // With no delay, a step of 0 is still not past it; the first real frame is.
  EXPECT_FALSE(layer.IncCloseTimer(0));
  EXPECT_TRUE(layer.IncCloseTimer(1.0f / 60));
}

namespace {

// The overrides do nothing, so only the container's own push, pop and lookup are at work.
struct Stack : LayersStackContainer {
  void EnableLastLayer() override {}
  void DisableLastLayer(bool) override {}
  void CloseLastLayer() override {}
};

}  // namespace

TEST(LayersStackContainerTest, TopAndUnderTop) {
  Stack stack;
  engine::Node a, b;
  EXPECT_EQ(stack.GetLastLayer(), nullptr);
  EXPECT_EQ(stack.GetPrelastLayer(), nullptr);
  stack.PushLayer(&a);
  EXPECT_EQ(stack.GetLastLayer(), &a);
  EXPECT_EQ(stack.GetPrelastLayer(), nullptr);
  stack.PushLayer(&b);
  EXPECT_EQ(stack.GetLastLayer(), &b);
  EXPECT_EQ(stack.GetPrelastLayer(), &a);
  EXPECT_TRUE(stack.IsOnStack(&a));
  stack.PopLayer();
  stack.PopLayer();
  // One pop more than there were pushes: on an empty stack it has to do nothing.
  stack.PopLayer();
  EXPECT_TRUE(stack.layers.empty());
  EXPECT_FALSE(stack.IsOnStack(&a));
}
