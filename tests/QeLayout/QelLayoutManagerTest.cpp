/*
 * Checks the cache that loads layout XML by name and hands out parsed documents. LoadXml reads
 * Layouts/<name>.xml and stores the result, GetXmlByName only looks it up, and Clear empties the
 * cache. The tests rewrite files on disk between loads to see when an entry is replaced and when
 * the earlier one survives.
 */
#include "QeLayout/QelLayoutManager.h"

#include <gtest/gtest.h>

#include "LayoutTestFixture.h"
#include "QeLayout/particles/engXml.h"
#include "support/LogCapture.h"

using LayoutManagerTest = LayoutTest;

TEST_F(LayoutManagerTest, FindsTheLayoutInTheLayoutsFolder) {
  dir.write("Layouts/START.xml", "<layout size=\"768|1024\"/>");
  auto* cache = QelLayoutManager::GetInstance();
  EXPECT_EQ(cache->GetLangFolderPrefix(), "");
  LogCapture log;
  cache->LoadXml("START");
  EXPECT_TRUE(log.lines().empty());
  engXml* document = cache->GetXmlByName("START");
  ASSERT_NE(document, nullptr);
  EXPECT_STREQ(document->Root().Get("size"), "768|1024");
}

TEST_F(LayoutManagerTest, BrokenXmlIsLoggedAndKeepsTheEarlierDocument) {
  auto* cache = QelLayoutManager::GetInstance();
  dir.write("Layouts/broken.xml", "<layout size=\"1|2\"/>");
  cache->LoadXml("broken");
  engXml* first = cache->GetXmlByName("broken");
  ASSERT_NE(first, nullptr);

  dir.write("Layouts/broken.xml", "<layout size=\"1|2\"><obj></layout>");
  LogCapture log;
  cache->LoadXml("broken");
  EXPECT_TRUE(log.contains("Invalid xml broken"));
  // The pointer itself must be unchanged: a failed parse may not replace or reallocate the stored
  // document.
  EXPECT_EQ(cache->GetXmlByName("broken"), first);
}

TEST_F(LayoutManagerTest, MissingFileIsLoggedAndStoresAnEmptyDocumentUnknownNameGivesNone) {
  auto* cache = QelLayoutManager::GetInstance();
  LogCapture log;
  cache->LoadXml("no_such_layout");
  EXPECT_TRUE(log.contains("Missing layout no_such_layout"));
  engXml* empty = cache->GetXmlByName("no_such_layout");
  ASSERT_NE(empty, nullptr);
  // Callers cannot detect a missing file by a null document; they have to test whether the root is
  // valid.
  EXPECT_FALSE(empty->Root().Valid());
  EXPECT_EQ(cache->GetXmlByName("never_loaded"), nullptr);
  // Asked twice on purpose: the first lookup must not leave an entry behind that the second would
  // find.
  EXPECT_EQ(cache->GetXmlByName("never_loaded"), nullptr);
}

TEST_F(LayoutManagerTest, ReloadReplacesTheEntryButLayoutsKeepTheirDocument) {
  auto* cache = QelLayoutManager::GetInstance();
  dir.write("Layouts/twice.xml",
            "<layout size=\"100|100\"><obj class=\"group\" var=\"FIRST\"/></layout>");
  cache->LoadXml("twice");
  // Made before the reload but rendered after it, so the layout has to hold on to the document it
  // got here.
  QelLayout* early = Make("twice");
  engXml* first = cache->GetXmlByName("twice");

  dir.write("Layouts/twice.xml",
            "<layout size=\"100|100\"><obj class=\"group\" var=\"SECOND\"/></layout>");
  cache->LoadXml("twice");
  EXPECT_NE(cache->GetXmlByName("twice"), first);
  QelLayout* late = Make("twice");

  early->Render();
  late->Render();
  EXPECT_NE(early->GetLayoutItem("FIRST"), nullptr);
  EXPECT_EQ(early->GetLayoutItem("SECOND"), nullptr);
  EXPECT_NE(late->GetLayoutItem("SECOND"), nullptr);
}

TEST_F(LayoutManagerTest, ClearForgetsEveryDocument) {
  auto* cache = QelLayoutManager::GetInstance();
  dir.write("Layouts/cleared.xml", "<layout size=\"1|2\"/>");
  cache->LoadXml("cleared");
  ASSERT_NE(cache->GetXmlByName("cleared"), nullptr);
  cache->Clear();
  EXPECT_EQ(cache->GetXmlByName("cleared"), nullptr);
  // Clear drops only the cached entry. The file is still on disk, so the name can be loaded again.
  cache->LoadXml("cleared");
  EXPECT_STREQ(cache->GetXmlByName("cleared")->Root().Get("size"), "1|2");
}
