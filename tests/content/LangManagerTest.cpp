/*
 * Tests how LangManager loads interface texts from Lang/strings.csv and moves between languages.
 * The current language is a static setting that Load reads to choose a column, so the tests set it
 * first, load, and then ask GetWord for texts by row number. Texts pile up in the manager over
 * several loads, which some tests rely on.
 */
#include "content/LangManager.h"

#include <gtest/gtest.h>

#include "AssetDirTest.h"

namespace {

class LangManagerTest : public AssetDirTest {
 protected:
  void SetUp() override {
    AssetDirTest::SetUp();
    // The language is shared by all managers, so it is saved here and restored in TearDown to keep
    // tests independent.
    savedLang_ = LangManager::currentLang;
  }
  void TearDown() override {
    LangManager::currentLang = savedLang_;
    AssetDirTest::TearDown();
  }
  void LoadAs(const std::string& code) {
    LangManager::currentLang = code;
    lang_.Load();
  }

  LangManager lang_;
  std::string savedLang_;
};

TEST_F(LangManagerTest, StoresTheCurrentColumnUnderTheRowNumber) {
  assets_.write("Lang/strings.csv", "comment;en;de\nc0;Yes;Ja\nc1;No;Nein\n");
  LoadAs("de");
  // The key is the row's place after the header, written with three digits; the first cell "c0"
  // plays no part.
  EXPECT_EQ(lang_.GetWord("000"), "Ja");
  EXPECT_EQ(lang_.GetWord("001"), "Nein");
  LoadAs("en");
  EXPECT_EQ(lang_.GetWord("000"), "Yes");
  EXPECT_EQ(lang_.GetWord("001"), "No");
}

TEST_F(LangManagerTest, ShortRowsAreSkippedButUseUpTheirIds) {
  // The rows after the header are numbered 000 to 004. The empty one and "ab" are too short to be
  // read, while "abc" with three characters is kept.
  assets_.write("Lang/strings.csv", "en;de\nOne;Eins\n\nab\nabc\nFive;Fuenf\n");
  LoadAs("en");
  EXPECT_EQ(lang_.GetWord("000"), "One");
  EXPECT_EQ(lang_.GetWord("003"), "abc");  // one cell, column 0
  EXPECT_EQ(lang_.GetWord("004"), "Five");
  EXPECT_EQ(lang_.strings.count("001"), 0u);
  EXPECT_EQ(lang_.GetWord("001"), "");
  EXPECT_EQ(lang_.strings.count("001"), 1u);  // GetWord leaves an empty entry behind
  EXPECT_EQ(lang_.GetWord("002"), "");

  // A new manager is needed, since the first would still hold its English texts.
  LangManager german;
  LangManager::currentLang = "de";
  german.Load();
  EXPECT_EQ(german.strings.count("003"), 0u);  // no second cell
  EXPECT_EQ(german.GetWord("004"), "Fuenf");
}

TEST_F(LangManagerTest, ASwitchKeepsTextsTheNewLanguageLacks) {
  assets_.write("Lang/strings.csv", "x;en;de\n0;Hello;Hallo\n1;Only English\n");
  LoadAs("en");
  LoadAs("de");
  EXPECT_EQ(lang_.GetWord("000"), "Hallo");
  EXPECT_EQ(lang_.GetWord("001"), "Only English");
}

TEST_F(LangManagerTest, UnmatchedHeaderOrMissingFileStoresNothing) {
  assets_.write("Lang/strings.csv", "x;en;bg\r\n0;Hi;Zdravei\r\n");
  LoadAs("bg");  // the header cell is "bg\r"
  EXPECT_TRUE(lang_.strings.empty());
  LoadAs("en");
  EXPECT_EQ(lang_.GetWord("000"), "Hi");

  TempDir empty;
  engine::FileUtils::getInstance()->setSearchPaths({empty.path()});
  // A load that finds no file leaves the texts from earlier loads in place.
  LoadAs("en");
  EXPECT_EQ(lang_.GetWord("000"), "Hi");
}

TEST_F(LangManagerTest, SetLangByCodeAcceptsOnlyTheTableCodes) {
  struct Case {
    const char* code;
    const char* expected;
  } cases[] = {{"ro", "ro"}, {"bg", "bg"}, {"pt", "en"}, {"EN", "en"}, {"", "en"}, {nullptr, "en"}};
  for (const Case& c : cases) {
    // Set to a language that no case expects, so that "en" in the result shows a real fallback and
    // not a leftover.
    LangManager::currentLang = "de";
    lang_.SetLangByCode(c.code);
    EXPECT_EQ(LangManager::currentLang, c.expected) << (c.code ? c.code : "null");
  }
  EXPECT_EQ(lang_.langCodes.size(), 15u);
}

TEST_F(LangManagerTest, NextLangWrapsAndUnknownGivesEmpty) {
  struct Case {
    const char* current;
    const char* next;
  } cases[] = {{"en", "es"}, {"ro", "bg"}, {"bg", "en"}, {"pt", ""}};
  for (const Case& c : cases) {
    LangManager::currentLang = c.current;
    EXPECT_EQ(lang_.GetNextLang(), c.next) << c.current;
  }
}

TEST_F(LangManagerTest, LangReprUsesTheDisplayTable) {
  // Each language name is itself a text, found under a fixed row number. The display table reaches
  // further than the selectable codes: "pt" has a name here, though SetLangByCode turns it into
  // "en".
  lang_.strings = {{"000", "English"}, {"007", "Portugues"}, {"138", "Magyar"}};
  EXPECT_EQ(lang_.GetLangRepr("en"), "English");
  EXPECT_EQ(lang_.GetLangRepr("pt"), "Portugues");
  EXPECT_EQ(lang_.GetLangRepr("hu"), "Magyar");
  EXPECT_EQ(lang_.GetLangRepr("xx"), "");
  EXPECT_EQ(lang_.GetLangRepr(""), "");
}

}  // namespace
