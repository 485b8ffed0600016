/*
 * Tests how InfoManager reads data/decor.xml into its list of pictures and how it picks one at
 * random. Each test writes its own file into the fixture's fresh asset folder and loads it with
 * LoadDecor. The picks are made repeatable by replacing the engine's global random source with a
 * fixed number.
 */
#include <gtest/gtest.h>

#include "AssetDirTest.h"
#include "content/InfoManager.h"
#include "engine/base/Random.h"
#include "support/LogCapture.h"

namespace {

class DecorTest : public AssetDirTest {
 protected:
  // The random source is global, so it is reset here to keep a fixed value from leaking into later
  // tests.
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

TEST_F(DecorTest, EveryChildOfTheRootNamingAPlainFileIsOnePicture) {
  assets_.write("data/decor.xml",
                "<?xml version=\"1.0\"?>\n<decors>\n"
                "  <decor file=\"leaf\" rotateAllowed=\"1\" limit=\"2\"/>\n"
                "  <other file=\"stone\" rotateAllowed=\"2\" limit=\"x\"/>\n"
                "  <decor file=\"shell\" rotateAllowed=\"true\"/>\n"
                "  <decor rotateAllowed=\"1\" limit=\"3\"/>\n"
                "  <decor/>\n"
                "  <decor file=\"big\" limit=\"99999999999\" rotateAllowed=\" 1\"/>\n"
                "  <decor file=\"./leaf\" limit=\"4\"/>\n"
                "  <decor file=\"../../icon\" limit=\"4\"/>\n"
                "  <decor file=\"flowers/rose\" limit=\"4\"/>\n"
                "</decors>\n");
  info_.decors.resize(1);  // the list is not cleared first
  LogCapture log;
  info_.LoadDecor();
  EXPECT_TRUE(log.contains("without a file attribute skipped"));
  EXPECT_TRUE(log.contains("decor file './leaf' is not a plain name; skipped"));
  EXPECT_TRUE(log.contains("decor file '../../icon' is not a plain name; skipped"));

  // One entry was there before the load, and four of the nine children qualify; the two without a
  // file and the three with a path in the name are skipped.
  ASSERT_EQ(info_.decors.size(), 5u);
  // A limit that is absent or not a number reads as 0, and one too large is clamped to the top
  // int. Rotation needs the number 1: "2" and "true" turn it off, while " 1" with a leading space
  // counts.
  const struct {
    const char* path;
    int limit;
    bool rotate;
  } expected[] = {{"gfx/decors/leaf.png", 2, true},
                  {"gfx/decors/stone.png", 0, false},
                  {"gfx/decors/shell.png", 0, false},
                  {"gfx/decors/big.png", 2147483647, true}};
  for (size_t i = 0; i < 4; ++i) {
    const DecorDef& decor = info_.decors[i + 1];
    EXPECT_EQ(decor.path, expected[i].path);
    EXPECT_EQ(decor.limit, expected[i].limit) << decor.path;
    EXPECT_EQ(decor.rotateAllowed, expected[i].rotate) << decor.path;
  }
}

TEST_F(DecorTest, MissingOrBrokenFileGivesNoPictures) {
  info_.LoadDecor();
  EXPECT_TRUE(info_.decors.empty());
  for (const char* text : {"", "<decors><decor file=\"a\"", "<?xml version=\"1.0\"?>", "not xml"}) {
    assets_.write("data/decor.xml", text);
    info_.LoadDecor();
    EXPECT_TRUE(info_.decors.empty()) << text;
  }
  EXPECT_EQ(info_.GetRandomDecor(), nullptr);
}

TEST_F(DecorTest, RandomPickFoldsTheTopSlotOntoTheLastEntry) {
  EXPECT_EQ(info_.GetRandomDecor(), nullptr);

  // With n entries x is r * (n + 1), cut to an int and held to n - 1. Three entries give four
  // slots, so every r from 0.5 up picks index 2.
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

  // With one entry x runs from 0 to 2, and the clamp brings each result back to index 0.
  info_.decors.resize(1);
  for (int rand : {0, 1 << 30, 2147483647}) {
    SetRandom(rand);
    EXPECT_EQ(info_.GetRandomDecor(), &info_.decors[0]) << rand;
  }
}

}  // namespace
