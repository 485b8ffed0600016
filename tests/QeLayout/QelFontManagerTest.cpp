/*
 * Tests how the font manager ties a key to a glyph table and a picture, and what becomes of both
 * when a key is loaded again or its files are unusable. Reference counts show who holds a picture,
 * and table addresses show what is shared. Keys stay in a singleton, so the tests mostly use names
 * of their own and compare counts before and after a load, not absolute values.
 */
#include "QeLayout/QelFontManager.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using QelFontManagerTest = FontFixture;

QelFontManager* Manager() { return QelFontManager::GetInstance(); }

}  // namespace

TEST_F(QelFontManagerTest, TwoKeysOfOneFileShareOnePicture) {
  Manager()->Load("fonts/tiny.fnt", "gold-test");
  engine::Texture2D* texture = Manager()->GetTexture("gold-test");
  ASSERT_NE(texture, nullptr);
  const unsigned before = texture->getReferenceCount();
  Manager()->Load("fonts/tiny.fnt", "big-test");
  EXPECT_EQ(Manager()->GetTexture("big-test"), texture);
  // Each key holds a reference of its own to the shared picture, so loading a second key adds
  // exactly one.
  EXPECT_EQ(texture->getReferenceCount(), before + 1);
  EXPECT_NE(Manager()->GetGlyphTable("big-test"), nullptr);
}

TEST_F(QelFontManagerTest, LoadingAKeyAgainReplacesItsFontAndReleasesThePicture) {
  Manager()->Load("fonts/tiny.fnt", "again");
  engine::Texture2D* tiny = Manager()->GetTexture("again");
  // The test's own reference keeps the picture alive, so its count can still be read after the
  // manager lets go of it.
  tiny->retain();
  const unsigned before = tiny->getReferenceCount();
  Manager()->Load("fonts/empty.fnt", "again");
  EXPECT_EQ(tiny->getReferenceCount(), before - 1);
  EXPECT_NE(Manager()->GetTexture("again"), tiny);
  ASSERT_NE(Manager()->GetGlyphTable("again"), nullptr);
  // A table without glyphs is still a table here, unlike the unreadable one of broken.fnt, for
  // which the manager gives null.
  EXPECT_TRUE(Manager()->GetGlyphTable("again")->glyphs.empty());
  tiny->release();
}

TEST_F(QelFontManagerTest, UnknownKeyHasNoFont) {
  EXPECT_EQ(Manager()->GetGlyphTable("never-loaded"), nullptr);
  EXPECT_EQ(Manager()->GetTexture("never-loaded"), nullptr);
}

TEST_F(QelFontManagerTest, FontWithoutPictureIsRefusedAndDropsTheKey) {
  Manager()->Load("fonts/tiny.fnt", "refused");
  LogCapture log;
  // A failed load does not fall back to the font held before: the key loses both its table and its
  // picture.
  Manager()->Load("fonts/nopicture.fnt", "refused");
  EXPECT_EQ(Manager()->GetGlyphTable("refused"), nullptr);
  EXPECT_EQ(Manager()->GetTexture("refused"), nullptr);
  EXPECT_TRUE(log.contains("fonts/nopicture.png"));
  QelFont* font = QelFont::create();
  EXPECT_FALSE(font->Load("refused"));
}

TEST_F(QelFontManagerTest, MissingOrBrokenTableIsKeptEmptyAndNodesRefuseIt) {
  Manager()->Load("fonts/broken.fnt", "broken");
  // The picture is kept although the table could not be read, so a non-null texture alone does not
  // show that a key is usable.
  EXPECT_NE(Manager()->GetTexture("broken"), nullptr);
  EXPECT_EQ(Manager()->GetGlyphTable("broken"), nullptr);
  EXPECT_FALSE(QelFont::create()->Load("broken"));
}

TEST_F(QelFontManagerTest, NodesOfOneKeyShareOneGlyphTable) {
  Manager()->Load("fonts/tiny.fnt", "shared");
  QelFont* first = Font("shared");
  QelFont* second = Font("shared");
  ASSERT_NE(first->GetGlyphTable(), nullptr);
  EXPECT_EQ(first->GetGlyphTable(), second->GetGlyphTable());
  EXPECT_EQ(first->GetGlyphTable(), Manager()->GetGlyphTable("shared").get());
  // Another key of the same file has a table of its own.
  Manager()->Load("fonts/tiny.fnt", "shared-too");
  // Separate Load calls build separate tables even for the same file; only the picture is shared
  // between them.
  EXPECT_NE(Font("shared-too")->GetGlyphTable(), first->GetGlyphTable());
}

TEST_F(QelFontManagerTest, FontsLoadedTogetherShareATablePerFileAndKeepTheirOrder) {
  TempDir dir;
  WriteTallFont(dir);
  Manager()->Load("fonts/tiny.fnt", "together-b");
  LogCapture log;
  // One call with a list shares a table between entries of the same file, here the first and the
  // last. The last entry also shows that the refused and broken ones before it do not stop the
  // loading.
  Manager()->Load({{"fonts/tiny.fnt", "together-a"},
                   {"tall.fnt", "together-b"},
                   {"fonts/nopicture.fnt", "together-none"},
                   {"fonts/broken.fnt", "together-broken"},
                   {"fonts/tiny.fnt", "together-c"}});
  ASSERT_NE(Manager()->GetGlyphTable("together-a"), nullptr);
  EXPECT_EQ(Manager()->GetGlyphTable("together-a").get(), Manager()->GetGlyphTable("together-c").get());
  // Height tells the files apart: 20 is tiny, 30 is tall.
  EXPECT_EQ(Font("together-a")->StringHeight(), 20);
  // A key loaded before takes its new file.
  EXPECT_EQ(Font("together-b")->StringHeight(), 30);
  EXPECT_EQ(Manager()->GetGlyphTable("together-none"), nullptr);
  EXPECT_TRUE(log.contains("fonts/nopicture.png"));
  EXPECT_NE(Manager()->GetTexture("together-broken"), nullptr);
  EXPECT_EQ(Manager()->GetGlyphTable("together-broken"), nullptr);
}

TEST_F(QelFontManagerTest, ReloadingAKeyLeavesEarlierNodesTheirOwnGlyphs) {
  TempDir dir;
  WriteTallFont(dir);

  Manager()->Load("fonts/tiny.fnt", "swap");
  QelFont* early = Font("swap");
  // Holds the node for the whole test, independent of the autorelease pool; the release at the end
  // balances it.
  early->retain();
  Manager()->Load("tall.fnt", "swap");
  QelFont* late = Font("swap");
  EXPECT_EQ(late->StringHeight(), 30);
  // A node keeps the table it took in its own Load, so loading the key again must not change or
  // free that table under it.
  EXPECT_NE(early->GetGlyphTable(), late->GetGlyphTable());

  // The early node still lays text out with the table it took: tiny's 10-wide glyphs.
  early->SetString("aa", true);
  EXPECT_EQ(early->StringHeight(), 20);
  // Two advances of 10 and a line height of 20.
  EXPECT_EQ(early->GetSize(), engine::Size(20, 20));
  late->SetString("aa", true);
  // Two advances of 15 and a line height of 30, from the table loaded later.
  EXPECT_EQ(late->GetSize(), engine::Size(30, 30));
  early->release();
}

TEST_F(QelFontManagerTest, OnlyTheFirstFntOfThePathNamesThePicture) {
  TempDir dir;
  dir.write("set.fnt/tiny.fnt", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.fnt"));
  // Only the first ".fnt" is swapped, so set.fnt/tiny.fnt leads to set.png/tiny.fnt. That is why
  // picture data is stored here under a name ending in .fnt.
  dir.write("set.png/tiny.fnt", engine::FileUtils::getInstance()->getStringFromFile("fonts/tiny.png"));
  engine::FileUtils::getInstance()->addSearchPath(dir.path());
  Manager()->Load("set.fnt/tiny.fnt", "twice");
  ASSERT_NE(Manager()->GetTexture("twice"), nullptr);
  EXPECT_EQ(Font("twice")->StringHeight(), 20);
}
