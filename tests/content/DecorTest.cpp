#include <gtest/gtest.h>

#include "AssetDirTest.h"
#include "content/InfoManager.h"
#include "engine/base/Random.h"

namespace {

class DecorTest : public AssetDirTest {
 protected:
  void TearDown() override {
    engine::setRandomSource(nullptr);
    AssetDirTest::TearDown();
  }
  // The engine's random float gives rand / 2^31.
  static void SetRandom(int value) {
    engine::setRandomSource([value] { return value; });
  }

  InfoManager info_;
};

TEST_F(DecorTest, RandomPickFoldsTheTopSlotOntoTheLastEntry) {
  EXPECT_EQ(info_.GetRandomDecor(), nullptr);

  info_.decors.resize(3);
  const struct {
    int rand;
    int index;
  } cases[] = {
      {0, 0},
      {1 << 30, 2},           // r = 0.5: x = 2.0
      {1052266988, 1},        // r = 0.49: x = 1.96
      {2147483647, 2},        // r = 1: x = 4, clamped
      {(1 << 30) - 256, 1},   // just below 0.5
  };
  for (const auto& c : cases) {
    SetRandom(c.rand);
    EXPECT_EQ(info_.GetRandomDecor(), &info_.decors[c.index]) << c.rand;
  }

  info_.decors.resize(1);
  for (int rand : {0, 1 << 30, 2147483647}) {
    SetRandom(rand);
    EXPECT_EQ(info_.GetRandomDecor(), &info_.decors[0]) << rand;
  }
}

}  // namespace
