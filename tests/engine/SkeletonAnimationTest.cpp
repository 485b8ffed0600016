/*
 * Writes small skeleton and atlas files into a temporary directory and checks what
 * SkeletonAnimation takes from them: names, skins, atlas pages and a picture of the first page.
 * The object records requests per track, and checks names against the skeleton once one is loaded.
 * When loading fails it is still created and usable, so callers ask isLoaded() and hasAtlas()
 * instead of testing for null.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::SkeletonAnimation;
using Entry = SkeletonAnimation::TrackEntry;

namespace {

// Here the skins are an object keyed by name; a later test covers the array form.
const char* const kSkeleton = R"({
  "skeleton": {"spine": "3.8"},
  "bones": [{"name": "root"}],
  "skins": {"default": {}, "gold": {}},
  "animations": {"appear": {}, "idle": {}}
})";

// Each page name follows a blank line. The region names "body" and "eye" also stand on lines of
// their own and must not be taken for pages.
const char* const kAtlas =
    "\n"
    "item.png\n"
    "size: 256,256\n"
    "format: RGBA8888\n"
    "body\n"
    "  rotate: false\n"
    "  xy: 0, 0\n"
    "\n"
    "item2.png\n"
    "size: 64,64\n"
    "eye\n"
    "  xy: 1, 1\n";

// The animations are autoreleased nodes: the pool goes after each test, as after a frame.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(SkeletonAnimationTest, LoadsNamesAndRecordsAnimationsPerTrack) {
  TempDir dir;
  dir.write("adv_x/item.json", kSkeleton);
  dir.write("adv_x/item.atlas", kAtlas);
  // The content is no picture, but the file exists, so it must not be logged as missing; item2.png
  // is never written and must be.
  dir.write("adv_x/item.png", "not read");
  LogCapture log;
  auto skeleton = SkeletonAnimation::create(dir.path() + "adv_x/item.json",
                                            dir.path() + "adv_x/item.atlas", 0.5f);
  ASSERT_TRUE(skeleton->isLoaded());
  EXPECT_EQ(skeleton->getScale(), 0.5f);
  EXPECT_EQ(skeleton->getAnimationNames(), (std::vector<std::string>{"appear", "idle"}));
  EXPECT_EQ(skeleton->getSkinNames(), (std::vector<std::string>{"default", "gold"}));
  EXPECT_EQ(skeleton->getAtlasPages(), (std::vector<std::string>{"item.png", "item2.png"}));
  EXPECT_TRUE(log.contains("item2.png")) << "a page picture that is not there is logged";
  EXPECT_FALSE(log.contains("missing: " + dir.path() + "adv_x/item.png"));

  skeleton->addAnimation(0, "appear", false, 0);
  skeleton->addAnimation(0, "idle", true, 0.25f);
  EXPECT_EQ(skeleton->getTrack(0), (std::vector<Entry>{{"appear", false, 0}, {"idle", true, 0.25f}}));
  skeleton->setAnimation(0, "idle", true);  // replaces the queue
  // A refused name leaves the queue as it was instead of emptying it, so "idle" is still the one
  // entry afterwards.
  skeleton->setAnimation(0, "dance", true);  // unknown: refused
  skeleton->addAnimation(0, "dance", false, 0);
  EXPECT_EQ(skeleton->getTrack(0), (std::vector<Entry>{{"idle", true, 0}}));
  EXPECT_TRUE(log.contains("dance"));
  EXPECT_TRUE(skeleton->getTrack(1).empty());

  EXPECT_TRUE(skeleton->setSkin("default"));
  // A failed change keeps the skin chosen before.
  EXPECT_FALSE(skeleton->setSkin("silver"));
  EXPECT_EQ(skeleton->getSkin(), "default");
}

TEST_F(SkeletonAnimationTest, NewerExportsListSkinsAsAnArray) {
  TempDir dir;
  // An entry without a name and one that is not an object are skipped, without failing the whole
  // file.
  dir.write("item.json", R"({"skins": [{"name": "default"}, {"attachments": {}}, 7],
                             "animations": {"idle": {}}})");
  auto skeleton = SkeletonAnimation::create(dir.path() + "item.json", dir.path() + "item.atlas", 1);
  ASSERT_TRUE(skeleton->isLoaded());
  EXPECT_EQ(skeleton->getSkinNames(), std::vector<std::string>{"default"});
  EXPECT_FALSE(skeleton->hasAtlas());
}

TEST_F(SkeletonAnimationTest, MissingOrBrokenFilesLeaveAnEmptyUsableAnimation) {
  TempDir dir;
  dir.write("truncated.json", R"({"animations": {"idle": )");
  dir.write("array.json", R"([1, 2])");
  dir.write("empty.json", "");
  // Covers no file, cut-off JSON, valid JSON whose top level is not an object, and an empty file.
  for (const char* name : {"missing.json", "truncated.json", "array.json", "empty.json"}) {
    LogCapture log;
    auto skeleton = SkeletonAnimation::create(dir.path() + name, dir.path() + "missing.atlas", 1);
    EXPECT_FALSE(skeleton->isLoaded()) << name;
    EXPECT_FALSE(skeleton->hasAtlas()) << name;
    EXPECT_TRUE(log.contains(name)) << name;
    EXPECT_TRUE(log.contains("missing.atlas")) << name;
    // Nothing to check against: what is asked for is kept.
    skeleton->setAnimation(0, "idle", true);
    EXPECT_EQ(skeleton->getTrack(0), (std::vector<Entry>{{"idle", true, 0}})) << name;
    // With no skeleton loaded any skin name is accepted, whereas a loaded one refuses names it
    // does not list.
    EXPECT_TRUE(skeleton->setSkin("default")) << name;
  }
}

TEST_F(SkeletonAnimationTest, AFileNestedAMillionDeepIsReadWithoutRunningOutOfStack) {
  TempDir dir;
  // A reader that called itself once per bracket would need a million stack frames here. The
  // brackets are closed again below, so the file is valid JSON and has to load.
  const std::string deep(1000000, '[');
  dir.write("deep.json", "{\"animations\": {\"idle\": " + deep + std::string(deep.size(), ']') + "}}");
  auto skeleton = SkeletonAnimation::create(dir.path() + "deep.json", dir.path() + "deep.atlas", 1);
  ASSERT_TRUE(skeleton->isLoaded());
  EXPECT_EQ(skeleton->getAnimationNames(), std::vector<std::string>{"idle"});
}

TEST_F(SkeletonAnimationTest, ShowsItsFirstAtlasPageOnlyFromBesideTheAtlas) {
  HeadlessEngine engine({64, 64}, {64, 64});
  TempDir dir;
  std::ifstream in(std::string(ASSET_DIR) + "/gfx/SplashLogo.png", std::ios::binary);
  std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(picture.empty());
  dir.write("adv_x/item.json", kSkeleton);
  dir.write("adv_x/page.png", picture);
  dir.write("outside.png", picture);
  // Each case holds the atlas text, the skeleton text and the number of child sprites expected.
  // outside.png is a good picture that does exist, so it is the step out of the atlas's directory
  // that rules it out. In the last case the page is fine but the skeleton is not, and nothing is
  // shown.
  const std::tuple<const char*, const char*, size_t> cases[] = {
      {"page.png\nsize: 8,8\n", kSkeleton, 1},
      {"../outside.png\nsize: 8,8\n", kSkeleton, 0},
      {"absent.png\n", kSkeleton, 0},
      {"page.png\n", "broken", 0},
  };
  for (const auto& [atlas, json, pictures] : cases) {
    dir.write("adv_x/item.atlas", atlas);
    dir.write("adv_x/item.json", json);
    auto skeleton = SkeletonAnimation::create(dir.path() + "adv_x/item.json", dir.path() + "adv_x/item.atlas", 0.5f);
    ASSERT_EQ(skeleton->getChildren().size(), pictures) << atlas;
    if (pictures) {
      auto* page = dynamic_cast<engine::Sprite*>(skeleton->getChildren()[0]);
      ASSERT_NE(page, nullptr);
      // The scale given to create() must reach the page sprite as well.
      EXPECT_EQ(page->getScale(), 0.5f);
    }
  }
}
