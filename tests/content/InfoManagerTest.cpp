/*
 * Tests how InfoManager turns semicolon-separated word lists into puzzles and study themes, how
 * its lookups behave at the edges, and how its file scrambling round-trips. Line and Header build
 * rows of the same shape, the fixture writes them under the asset folder, and LoadPacks or
 * LoadLangPacks reads them back. In both lists a line with an id above 1000 opens a puzzle or
 * theme, and the word lines after it belong to that one until the next opens.
 */
#include "content/InfoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetDirTest.h"

namespace {

// Header and Line both walk this list, so column n of the header always matches text n of a line.
const std::vector<std::string> kCodes = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                         "pl", "el", "cs", "lt", "hu", "ro", "bg"};

// A word-list line: the id, seven unread fields, then one text per language ("<text>-<code>").
std::string Line(const std::string& id, const std::string& text) {
  // The id and seven fillers take fields 0 to 7, so the first language is field 8 and a full line
  // has 8 + 15 = 23 fields.
  std::string line = id + ";1;2;3;4;5;6;7";
  for (const auto& code : kCodes) line += ";" + text + "-" + code;
  return line;
}

std::string Header() {
  std::string line = "id;a;b;c;d;e;f;g";
  // The first code is written in capitals to show that the loader lower-cases header cells.
  for (const auto& code : kCodes) line += ";" + (code == "en" ? std::string("EN") : code);
  return line;
}

class InfoManagerTest : public AssetDirTest {
 protected:
  void WritePuzzles(const std::vector<std::string>& lines) { Write("data/Puzzles_.csv", lines); }
  void WriteThemes(const std::vector<std::string>& lines) { Write("data/LangPacks_.csv", lines); }

  void Write(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = Header() + "\n";
    for (const auto& line : lines) text += line + "\n";
    assets_.write(name, text);
  }

  InfoManager info_;
};

TEST_F(InfoManagerTest, PuzzleLinesOpenPuzzlesAndWordLinesFillTheLastOne) {
  // Ids above 1000 open a puzzle whose id is the rest, so 1001 gives 1 and 1003 gives 3. The id
  // 1000 itself is still a word, and "abc" reads as 0.
  WritePuzzles({Line("1001", "P1"), Line("1000", "w1000"), Line("0", "zero"), Line("abc", "abc"),
                Line("-5", "neg"), Line("1003", "P3"), Line("7", "first"), Line("7", "second")});
  info_.LoadPacks();

  ASSERT_EQ(info_.packs.size(), 1u);
  PackDef* pack = info_.GetPackDef(1);
  EXPECT_EQ(pack->id, 1);
  EXPECT_EQ(pack->iterator, 0);
  ASSERT_EQ(pack->puzzles.size(), 2u);

  const PuzzleDef& first = pack->puzzles[0];
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.names.size(), 15u);
  EXPECT_EQ(first.names.at("en"), "P1-en");  // header "EN" is lower-cased
  EXPECT_EQ(first.names.at("bg"), "P1-bg");
  ASSERT_EQ(first.words.size(), 3u);  // 1000, 0 ("0" and "abc", the later wins), -5
  EXPECT_EQ(first.words.at(1000).texts.at("de"), "w1000-de");
  EXPECT_EQ(first.words.at(0).texts.at("en"), "abc-en");
  EXPECT_EQ(first.words.at(-5).id, -5);
  EXPECT_FALSE(first.words.at(-5).used);
  EXPECT_FALSE(first.words.at(-5).awarded);

  const PuzzleDef& second = pack->puzzles[1];
  EXPECT_EQ(second.id, 3);
  // Words are keyed by id within a puzzle, so the second line with id 7 replaces the first.
  ASSERT_EQ(second.words.size(), 1u);
  EXPECT_EQ(second.words.at(7).texts.at("en"), "second-en");
}

TEST_F(InfoManagerTest, MalformedLinesAreSkippedWithoutTouchingOthers) {
  WritePuzzles({Line("12", "orphan"),  // before any puzzle: belongs nowhere
                Line("1001", "P1"), "", "1001", ";", "1001;", ";x", Line("", "empty id"),
                "1002;x;x;x;x;x;x;x;Short",  // fewer than 23 fields
                "4;x", Line("5", "w5")});
  info_.LoadPacks();

  const auto& puzzles = info_.GetPackDef(1)->puzzles;
  // Only "P1" and "Short" open puzzles. The lines without an id, and those with nothing after it,
  // leave no trace, and the leading orphan doesn't end up in the first puzzle.
  ASSERT_EQ(puzzles.size(), 2u);
  EXPECT_TRUE(puzzles[0].words.empty());
  const PuzzleDef& shortOne = puzzles[1];
  EXPECT_EQ(shortOne.id, 2);
  EXPECT_EQ(shortOne.names.size(), 15u);
  EXPECT_EQ(shortOne.names.at("en"), "Short");
  // "Short" is field 8 and so the English name; the 14 languages after it are present with empty
  // texts rather than missing.
  EXPECT_EQ(shortOne.names.at("es"), "");
  EXPECT_EQ(shortOne.names.at("bg"), "");
  ASSERT_EQ(shortOne.words.size(), 2u);
  // A word line with too few fields is also kept: its second field is one of the unread ones, so
  // the word exists with empty texts.
  EXPECT_EQ(shortOne.words.at(4).texts.at("en"), "");
  EXPECT_EQ(shortOne.words.at(5).texts.at("bg"), "w5-bg");
}

TEST_F(InfoManagerTest, WindowsLineEndsStayInTheLastField) {
  assets_.write("data/Puzzles_.csv", Header() + "\r\n" + Line("1001", "P") + "\r\n" + Line("1", "w") + "\r\n");
  info_.LoadPacks();

  const PuzzleDef& puzzle = info_.GetPackDef(1)->puzzles.at(0);
  // The carriage return stays on the last header cell, so the last language is stored under "bg\r"
  // and a lookup by "bg" finds nothing. Languages in earlier columns are unaffected.
  EXPECT_EQ(puzzle.names.count("bg"), 0u);
  EXPECT_EQ(puzzle.names.at("bg\r"), "P-bg\r");
  EXPECT_EQ(puzzle.words.at(1).texts.at("ro"), "w-ro");
}

TEST_F(InfoManagerTest, HeaderWithoutAllCodesKeepsTheColumnsItNames) {
  assets_.write("data/Puzzles_.csv", "id;a;b;c;d;e;f;g;en;de\n" + Line("1001", "P") + "\n");
  info_.LoadPacks();

  const PuzzleDef& puzzle = info_.GetPackDef(1)->puzzles.at(0);
  EXPECT_EQ(puzzle.names.size(), 2u);
  // Line puts its Spanish text in field 9, which this header calls "de". The header alone decides
  // which language a column belongs to.
  EXPECT_EQ(puzzle.names.at("de"), "P-es");  // the file's columns, not the table's order
}

TEST_F(InfoManagerTest, MissingFilesGiveAnEmptyPackAndNoThemes) {
  info_.LoadPacks();
  info_.LoadLangPacks();
  // The pack is created even when there is no file to read, so looking up pack 1 is valid after
  // any LoadPacks.
  ASSERT_EQ(info_.packs.size(), 1u);
  EXPECT_EQ(info_.GetPackDef(1)->id, 1);
  EXPECT_TRUE(info_.GetPackDef(1)->puzzles.empty());
  EXPECT_TRUE(info_.studyThemes.empty());
}

TEST_F(InfoManagerTest, ReloadingReplacesThePackButAppendsThemes) {
  WritePuzzles({Line("1001", "P"), Line("1", "w")});
  WriteThemes({Line("1005", "T5"), Line("1", "a"), Line("2", "b"), Line("1007", "T7")});
  info_.LoadPacks();
  // A value other than 0, so that the check after the reload shows the position was reset.
  info_.GetPackDef(1)->iterator = 1;
  info_.LoadPacks();
  EXPECT_EQ(info_.GetPackDef(1)->puzzles.size(), 1u);
  EXPECT_EQ(info_.GetPackDef(1)->iterator, 0);

  info_.LoadLangPacks();
  info_.LoadLangPacks();
  ASSERT_EQ(info_.studyThemes.size(), 4u);
  // Two loads of the same two themes give T5, T7, T5, T7, so 0 and 2 are the copies of T5 and 3 is
  // a copy of T7, which has no words.
  for (int i : {0, 2}) {
    const ThemeDef* theme = info_.GetStudyThemeDef(i);
    EXPECT_EQ(theme->id, 5);
    EXPECT_EQ(theme->names.at("fr"), "T5-fr");
    EXPECT_EQ(theme->words.size(), 2u);
    EXPECT_EQ(theme->color.r, 255);
    EXPECT_EQ(theme->color.g, 255);
    EXPECT_EQ(theme->color.b, 255);
    EXPECT_FALSE(theme->completed);
    EXPECT_FALSE(theme->inReplay);
  }
  EXPECT_TRUE(info_.GetStudyThemeDef(3)->words.empty());
}

TEST_F(InfoManagerTest, OrphanWordsOfALaterThemeFileDoNotJoinEarlierThemes) {
  WriteThemes({Line("1005", "T5"), Line("1", "a")});
  info_.LoadLangPacks();
  // Overwrites the first file. The themes already loaded stay in memory, and the word before the
  // first theme line must not be added to T5, the last of them.
  WriteThemes({Line("9", "orphan"), Line("1006", "T6")});
  info_.LoadLangPacks();

  ASSERT_EQ(info_.studyThemes.size(), 2u);
  EXPECT_EQ(info_.studyThemes[0].words.size(), 1u);
  EXPECT_TRUE(info_.studyThemes[1].words.empty());
}

TEST_F(InfoManagerTest, LookupsAtTheEdges) {
  WriteThemes({Line("1001", "T1"), Line("1002", "T2")});
  info_.LoadLangPacks();
  // Themes are looked up by position, not by id, and a position outside the list gives null: with
  // two themes, 1 is the last valid one.
  EXPECT_EQ(info_.GetStudyThemeDef(-1), nullptr);
  EXPECT_EQ(info_.GetStudyThemeDef(2), nullptr);
  EXPECT_EQ(info_.GetStudyThemeDef(1)->id, 2);
  EXPECT_EQ(info_.GetStudyThemesDef(), &info_.studyThemes);
  EXPECT_EQ(info_.GetNextStudyUid(), -1);

  info_.LoadPacks();
  // Asking for an unknown pack adds an empty one with id 0 instead of giving null, so a lookup can
  // change the size of packs. Asking again returns the same pack.
  PackDef* fresh = info_.GetPackDef(2);
  EXPECT_EQ(fresh->id, 0);
  EXPECT_TRUE(fresh->puzzles.empty());
  EXPECT_EQ(info_.packs.size(), 2u);
  EXPECT_EQ(info_.GetPackDef(2), fresh);
}

TEST(ThemeDefTest, WordsCountReportsUsedWordsWhenAsked) {
  ThemeDef theme;
  for (int id = 0; id < 10; ++id) {
    theme.words[id].id = id;
    theme.words[id].used = id < 3;
  }
  // Starts at a value the count can't produce, so a result of 3 shows it was written. Passing null
  // skips that report.
  int used = -1;
  EXPECT_EQ(theme.GetWordsCount(&used), 10);
  EXPECT_EQ(used, 3);
  EXPECT_EQ(theme.GetWordsCount(nullptr), 10);
}

}  // namespace

namespace {

TEST(InfoManagerScramble, EncodeThenDecodeGivesTheTextBackWithAZeroAtTheEnd) {
  TempDir dir;
  InfoManager info;
  const std::string key(1, static_cast<char>(InfoManager::fileScrambleKey));
  const struct {
    std::string source;
    std::string decoded;
  } cases[] = {
      {"plain text", std::string("plain text") + '\0'},
      {"a" + key + "b", "a" + key + "b" + '\0'},  // scrambles to a zero byte inside
      {std::string("cut\0here", 8), std::string("cut") + '\0'},
      {"", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    dir.write("plain.txt", c.source);
    info.EncodeFile(dir.path() + "plain.txt", dir.path() + "scrambled.bin");
    const std::string scrambled = dir.read("scrambled.bin");
    // The scrambled file is one byte longer than the text, as it carries the closing zero as well.
    EXPECT_EQ(scrambled.size(), c.decoded.size());
    EXPECT_EQ(scrambled.find("plain"), std::string::npos);
    EXPECT_EQ(info.DecodeFile(dir.path() + "scrambled.bin"), c.decoded);
  }
}

TEST(InfoManagerScramble, TheKeyIsASetting) {
  TempDir dir;
  InfoManager info;
  const unsigned char saved = InfoManager::fileScrambleKey;
  InfoManager::fileScrambleKey = 0x01;
  dir.write("plain.txt", "ab");
  info.EncodeFile(dir.path() + "plain.txt", dir.path() + "scrambled.bin");
  // The key is static and shared by every InfoManager, so it is put back before the check.
  InfoManager::fileScrambleKey = saved;
  // With key 0x01 the lowest bit of each letter flips: 0x61 becomes 0x60 and 0x62 becomes 0x63.
  // The closing zero is written unchanged.
  EXPECT_EQ(dir.read("scrambled.bin"), std::string("`c", 2) + '\0');
}

}  // namespace
