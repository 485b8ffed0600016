/*
 * Checks how pack and theme progress moves between in-memory definitions and the JSON save
 * document held by the Profile singleton. Tests put JSON text into that document, let InfoManager
 * apply it to a definition or save a definition into it, then compare fields or the serialized
 * text. The document, the profile's iterator and the current language are shared by the whole
 * process, so the fixture sets a known state before a test and restores it afterwards.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "AssetDirTest.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"

namespace {

class PackThemeProgressTest : public AssetDirTest {
 protected:
  void SetUp() override {
    AssetDirTest::SetUp();
    savedLang_ = LangManager::currentLang;
    LangManager::currentLang = "en";
    SetDocument("{}");
  }
  // The singleton outlives the fixture, so its document goes back to an empty object and its
  // iterator to 0; otherwise the next test in the process would inherit this one's progress.
  void TearDown() override {
    Profile::GetInstance()->GetSaveDocument()->SetObject();
    Profile::GetInstance()->SetIterator(0);
    LangManager::currentLang = savedLang_;
    AssetDirTest::TearDown();
  }

  // Parsing replaces the whole document, so references taken into the old one must not be used
  // afterwards. A fatal assertion here returns from this helper only, not from the calling test.
  static void SetDocument(const char* json) {
    rapidjson::Document* doc = Profile::GetInstance()->GetSaveDocument();
    doc->Parse(json);
    ASSERT_FALSE(doc->HasParseError()) << json;
  }
  // The compact writer adds no whitespace and keeps member order, so comparing this text also pins
  // the order in which keys are written.
  static std::string DocumentText() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    Profile::GetInstance()->GetSaveDocument()->Accept(writer);
    return buffer.GetString();
  }
  // Word ids run from 1 to wordCount and equal their keys in the map; a count of 3 gives words 1,
  // 2 and 3.
  static ThemeDef Theme(int id, int wordCount) {
    ThemeDef theme;
    theme.id = id;
    for (int w = 1; w <= wordCount; ++w) theme.words[w].id = w;
    return theme;
  }

  InfoManager info_;
  std::string savedLang_;
};

TEST_F(PackThemeProgressTest, FirstSavesOnAnEmptyDocument) {
  PackDef pack;
  pack.id = 1;
  info_.SavePack(&pack);
  EXPECT_EQ(DocumentText(), R"({"puzzleLevels":{"1":{"themeId":1,"cwLang":"en","iterator":0}}})");

  SetDocument("{}");
  ThemeDef theme = Theme(2, 3);
  info_.SaveTheme(&theme);
  EXPECT_EQ(DocumentText(),
            R"({"studyLevels":{"2":{"themeId":2,"iterator":0,"completed":false,"inReplay":false,)"
            R"("usedWords":[],"awardedWords":[]}}})");
}

TEST_F(PackThemeProgressTest, ThemeEntriesRoundTripTheirFlags) {
  ThemeDef theme = Theme(4, 6);
  theme.iterator = 3;
  theme.completed = true;
  // Word 5 is marked before word 2, yet the saved list must read 2, 5.
  theme.words[5].used = true;
  theme.words[2].used = true;
  theme.words[5].awarded = true;
  info_.SaveTheme(&theme);
  const rapidjson::Value& entry = (*Profile::GetInstance()->GetSaveDocument())["studyLevels"]["4"];
  EXPECT_EQ(entry["usedWords"].Size(), 2u);
  EXPECT_EQ(entry["usedWords"][0].GetInt(), 2);  // ascending ids
  EXPECT_EQ(entry["usedWords"][1].GetInt(), 5);

  ThemeDef fresh = Theme(4, 6);
  info_.ApplySave(&fresh);
  EXPECT_EQ(fresh.iterator, 3);
  EXPECT_TRUE(fresh.completed);
  EXPECT_FALSE(fresh.inReplay);
  int used = 0;
  EXPECT_EQ(fresh.GetWordsCount(&used), 6);
  EXPECT_EQ(used, 2);
  EXPECT_TRUE(fresh.words[5].awarded);
  EXPECT_FALSE(fresh.words[2].awarded);
}

TEST_F(PackThemeProgressTest, ApplyOnlySetsFlagsAndSkipsUnknownOrMistypedItems) {
  // Of the used words only 3 and 5 count: the string, the fraction and null are skipped, and 99 is
  // no word of this theme. The valid 5 comes last, so reading must go on past bad items. The
  // awarded list is an object instead of an array and is ignored whole.
  SetDocument(R"({"studyLevels":{"7":{"themeId":7,"iterator":"2","completed":1,"inReplay":true,)"
              R"("usedWords":[3,"5",5.5,null,99,5],"awardedWords":{"3":true}}}})");
  ThemeDef theme = Theme(7, 5);
  theme.iterator = 1;
  theme.completed = true;
  theme.words[1].used = true;
  info_.ApplySave(&theme);
  // The stored "2" is a string, so the value from before the call stays.
  EXPECT_EQ(theme.iterator, 1);
  EXPECT_TRUE(theme.completed);
  EXPECT_TRUE(theme.inReplay);
  EXPECT_TRUE(theme.words[1].used);  // never cleared
  EXPECT_TRUE(theme.words[3].used);
  EXPECT_TRUE(theme.words[5].used);
  EXPECT_FALSE(theme.words[2].used);
  EXPECT_EQ(theme.words.size(), 5u);  // 99 is not added
  for (const auto& word : theme.words) EXPECT_FALSE(word.second.awarded);
}

// An index beyond the pack's puzzles (INT_MAX overflowed the menu's iterator + 1) is clamped to
// the finished pack.
TEST_F(PackThemeProgressTest, PackIteratorComesBackWhateverTheLanguage) {
  SetDocument(R"({"puzzleLevels":{"1":{"themeId":1,"cwLang":"de","iterator":7},"2":{"iterator":-3},)"
              R"("3":{"iterator":2.5},"4":[1],"6":{"iterator":10},"7":{"iterator":11},"8":{"iterator":2147483647}}})");
  const struct {
    int id;
    int expected;
  } cases[] = {{1, 7}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 10}, {7, 10}, {8, 10}};
  for (const auto& c : cases) {
    PackDef pack;
    pack.id = c.id;
    pack.puzzles.resize(10);
    // No entry stores 4, so a result of 4 shows that the saved value was ignored.
    pack.iterator = 4;
    info_.ApplySave(&pack);
    EXPECT_EQ(pack.iterator, c.expected) << c.id;
  }
}

TEST_F(PackThemeProgressTest, MistypedGroupsAreSkippedOnApplyAndReplacedOnSave) {
  SetDocument(R"({"puzzleLevels":[1,2],"studyLevels":"none"})");
  PackDef pack;
  pack.id = 1;
  pack.iterator = 2;
  ThemeDef theme = Theme(1, 1);
  info_.ApplySave(&pack);
  info_.ApplySave(&theme);
  EXPECT_EQ(pack.iterator, 2);
  EXPECT_EQ(theme.iterator, 0);

  info_.SavePack(&pack);
  info_.SaveTheme(&theme);
  const rapidjson::Document& doc = *Profile::GetInstance()->GetSaveDocument();
  EXPECT_EQ(doc["puzzleLevels"]["1"]["iterator"].GetInt(), 2);
  EXPECT_EQ(doc["studyLevels"]["1"]["themeId"].GetInt(), 1);
}

TEST_F(PackThemeProgressTest, SavingReplacesTheWholeEntry) {
  // The key "1" appears twice, on either side of "9"; a save must drop both before adding its own
  // entry, or a stale duplicate would remain.
  SetDocument(R"({"puzzleLevels":{"1":{"themeId":1,"iterator":3,"progress":{"cells":[1]}},"9":{},)"
              R"("1":{"iterator":1}},"other":5})");
  PackDef pack;
  pack.id = 1;
  pack.iterator = 4;
  info_.SavePack(&pack);
  const rapidjson::Document& doc = *Profile::GetInstance()->GetSaveDocument();
  const rapidjson::Value& levels = doc["puzzleLevels"];
  EXPECT_EQ(levels.MemberCount(), 2u);  // "9" and the one new "1"
  EXPECT_FALSE(levels["1"].HasMember("progress"));
  EXPECT_EQ(levels["1"]["iterator"].GetInt(), 4);
  EXPECT_EQ(doc["other"].GetInt(), 5);

  ThemeDef two = Theme(2, 1), one = Theme(1, 1);
  info_.SaveTheme(&two);
  info_.SaveTheme(&one);
  two.iterator = 5;
  info_.SaveTheme(&two);
  // Fetched only after the last save, because adding members can reallocate storage and leave
  // earlier references dangling.
  const rapidjson::Value& themes = doc["studyLevels"];
  EXPECT_EQ(themes.MemberCount(), 2u);
  EXPECT_EQ(themes["2"]["iterator"].GetInt(), 5);
  EXPECT_TRUE(themes.HasMember("1"));
}

TEST_F(PackThemeProgressTest, StartUpLoadReadsTheListsAndAppliesProgress) {
  // The eight columns before "en" put a row's text after eight semicolons. Rows above 1000 open a
  // puzzle or theme and the smaller ids below them are its words: 1003 becomes theme "3", holding
  // words 1 and 2.
  std::string header = "id;a;b;c;d;e;f;g;en;es;de;fr;nl;it;ru;fi;pl;el;cs;lt;hu;ro;bg\n";
  assets_.write("data/Puzzles_.csv", header + "1001;;;;;;;;P\n1;;;;;;;;w\n1002;;;;;;;;Q\n");
  assets_.write("data/LangPacks_.csv", header + "1003;;;;;;;;T3\n1;;;;;;;;a\n2;;;;;;;;b\n1008;;;;;;;;T8\n4;;;;;;;;c\n");
  SetDocument(R"({"puzzleLevels":{"1":{"iterator":2},"2":{"iterator":1}},)"
              R"("studyLevels":{"8":{"completed":true,"usedWords":[4]},"3":{"iterator":1,"awardedWords":[2]}}})");
  info_.GetPackDef(2)->id = 2;
  // One puzzle makes the saved iterator 1 a finished pack; with no puzzles it would exceed the
  // limit and be clamped.
  info_.GetPackDef(2)->puzzles.resize(1);
  assets_.write("data/decor.xml", "<d><x file=\"leaf\" limit=\"1\" rotateAllowed=\"0\"/></d>");
  info_.LoadWords();

  // The value 2 equals the pack's puzzle count, so it survives the clamp only if the puzzles are
  // loaded before progress is applied.
  EXPECT_EQ(info_.GetPackDef(1)->iterator, 2);
  ASSERT_EQ(info_.decors.size(), 1u);
  EXPECT_EQ(info_.decors[0].path, "gfx/decors/leaf.png");
  EXPECT_EQ(info_.GetPackDef(1)->puzzles.size(), 2u);
  EXPECT_EQ(info_.GetPackDef(2)->iterator, 1);
  ASSERT_EQ(info_.studyThemes.size(), 2u);
  // Themes follow the order of the list, 3 then 8, although the document names "8" first.
  EXPECT_EQ(info_.studyThemes[0].iterator, 1);
  EXPECT_TRUE(info_.studyThemes[0].words[2].awarded);
  EXPECT_TRUE(info_.studyThemes[1].completed);
  EXPECT_TRUE(info_.studyThemes[1].words[4].used);

  // The profile's iterator is a position, not an id: 1 selects the second theme, whose id is 8,
  // and 2 lies past the end and gives null.
  Profile::GetInstance()->SetIterator(1);
  EXPECT_EQ(info_.GetCurrentStudyThemeDef(), &info_.studyThemes[1]);
  Profile::GetInstance()->SetIterator(2);
  EXPECT_EQ(info_.GetCurrentStudyThemeDef(), nullptr);
}

}  // namespace
