// Checks the interface strings file as shipped: sound UTF-8 text, one row per id with a text
// in every language, the same placeholders in every translation, and a row for every id that
// the code and the layouts ask for.
#include "support/ContentCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kLanguages = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                             "pl", "el", "cs", "lt", "hu", "ro", "bg"};

// Ids are the data row's position; the first row is 000.
std::string IdOf(size_t row) {
  char id[24];
  std::snprintf(id, sizeof id, "%03zu", row);
  return id;
}

// printf conversions ("%d", "%02d", "%%") and the "%1".."%8" markers that labels turn into
// "%s", in text order. A '%' that starts neither is reported through `stray`: printf would
// read an argument nobody passes. The space and '#' flags are left out so that "50% off"
// counts as stray, not as "% o".
std::vector<std::string> Placeholders(const std::string& text, bool* stray) {
  static const std::regex kPlaceholder(
      "%(?:[1-8](?![0-9A-Za-z])|[-+0]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|z)?[diouxXeEfgGcsp%])");
  std::vector<std::string> found;
  *stray = false;
  size_t covered = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it) {
    const size_t at = static_cast<size_t>(it->position());
    if (text.find('%', covered) < at) *stray = true;
    found.push_back(it->str());
    covered = at + static_cast<size_t>(it->length());
  }
  if (text.find('%', covered) != std::string::npos) *stray = true;
  return found;
}

struct StringsFile {
  std::string text;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // data rows, rows[i] holds id IdOf(i)
};

const StringsFile& Strings() {
  static const StringsFile file = [] {
    StringsFile f;
    f.text = ContentCheck::ReadFile(std::string(ASSET_SOURCE_DIR) + "/Lang/strings.csv");
    auto table = ContentCheck::SplitTable(f.text);
    if (!table.empty()) {
      f.header = table.front();
      f.rows.assign(table.begin() + 1, table.end());
    }
    return f;
  }();
  return file;
}

TEST(StringsCheck, FileIsSoundText) {
  ASSERT_FALSE(Strings().text.empty()) << "assets/Lang/strings.csv is missing or empty";
  const std::vector<std::string> problems =
      ContentCheck::FileProblems("Lang/strings.csv", Strings().text);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(StringsCheck, HeaderIsNoteThenTheFifteenLanguages) {
  std::vector<std::string> expected = {"note"};
  expected.insert(expected.end(), kLanguages.begin(), kLanguages.end());
  EXPECT_EQ(Strings().header, expected);
}

TEST(StringsCheck, EveryRowHasANoteAndATextInEveryLanguage) {
  const auto& rows = Strings().rows;
  EXPECT_GE(rows.size(), 144u);
  std::map<std::string, std::string> idOfNote;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    const std::string id = IdOf(i);
    // A blank or lost line would still take an id and shift every id after it.
    ASSERT_EQ(row.size(), kLanguages.size() + 1) << "row " << id << " (line " << i + 2 << ")";
    for (size_t k = 0; k < row.size(); ++k) {
      const std::string column = k == 0 ? "note" : kLanguages[k - 1];
      EXPECT_FALSE(row[k].empty()) << "row " << id << " has no " << column;
      EXPECT_TRUE(row[k].empty() || (row[k].front() != ' ' && row[k].back() != ' '))
          << "row " << id << " " << column << " has a space at an end: \"" << row[k] << "\"";
      // Labels turn only the first "<br>" into a line break.
      const size_t br = row[k].find("<br>");
      EXPECT_TRUE(br == std::string::npos || row[k].find("<br>", br + 1) == std::string::npos)
          << "row " << id << " " << column << " has a second <br>";
    }
    // A row pasted twice shifts the ids below it; every row says what it is for.
    auto [it, fresh] = idOfNote.emplace(row[0], id);
    EXPECT_TRUE(fresh) << "rows " << it->second << " and " << id << " share the note \"" << row[0]
                       << "\"";
  }
}

TEST(StringsCheck, TranslationsKeepTheFirstLanguagesPlaceholders) {
  const auto& rows = Strings().rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    if (row.size() < 2) continue;
    bool stray = false;
    const std::vector<std::string> expected = Placeholders(row[1], &stray);
    EXPECT_FALSE(stray) << "row " << IdOf(i) << " " << kLanguages[0] << ": stray '%' in \""
                        << row[1] << "\"";
    for (size_t k = 2; k < row.size() && k <= kLanguages.size(); ++k) {
      EXPECT_EQ(Placeholders(row[k], &stray), expected)
          << "row " << IdOf(i) << " " << kLanguages[k - 1] << ": \"" << row[k] << "\"";
      EXPECT_FALSE(stray) << "row " << IdOf(i) << " " << kLanguages[k - 1] << ": stray '%' in \""
                          << row[k] << "\"";
    }
  }
}

TEST(StringsCheck, PlaceholderScanner) {
  struct Case {
    const char* text;
    std::vector<std::string> found;
    bool stray;
  } cases[] = {
      {"Level %d", {"%d"}, false},
      {"%d:%02d:%02d", {"%d", "%02d", "%02d"}, false},
      {"Level %1 of %2<br>next", {"%1", "%2"}, false},
      {"100%% sure, %s", {"%%", "%s"}, false},
      {"50% off", {}, true},
      {"ends in %", {}, true},
      {"no markers", {}, false},
  };
  for (const Case& c : cases) {
    bool stray = false;
    EXPECT_EQ(Placeholders(c.text, &stray), c.found) << c.text;
    EXPECT_EQ(stray, c.stray) << c.text;
  }
}

// Ids the game asks for by number, with the placeholders it fills in.
struct UsedId {
  const char* id;
  std::vector<std::string> placeholders;
  const char* use;
};

const std::vector<UsedId> kIdsUsedByTheCode = {
    {"062", {}, "prize wheel ready notification"},
    {"129", {}, "tutorial text after the first word, puzzles"},
    {"132", {}, "tutorial text after the first word, study"},
    // Formats the screens fill in; the layouts give these ids to the labels.
    {"022", {"%d"}, "main menu TEXT_LEVEL"},
    {"026", {"%s"}, "level TEXT_CLUE"},
    {"027", {"%d"}, "level TEXT_LEVELNUM"},
    {"028", {"%s"}, "level TEXT_TOPIC"},
    {"029", {"%s"}, "level TEXT_TOPICWORDS"},
    {"060", {"%s"}, "prize wheel TEXT_REMAIN"},
    {"076", {"%s"}, "theme row TEXT_LEVEL"},
};

TEST(StringsCheck, EveryIdTheCodeUsesIsPresent) {
  const auto& rows = Strings().rows;
  for (const UsedId& used : kIdsUsedByTheCode) {
    const size_t row = static_cast<size_t>(std::stoul(used.id));
    ASSERT_LT(row, rows.size()) << used.id << " (" << used.use << ") is missing";
    ASSERT_GT(rows[row].size(), 1u) << used.id << " (" << used.use << ") has no text";
    bool stray = false;
    EXPECT_EQ(Placeholders(rows[row][1], &stray), used.placeholders)
        << used.id << " (" << used.use << "): \"" << rows[row][1] << "\"";
    // The code sets these texts itself, so no label turns a "<br>" into a line break.
    for (size_t k = 1; k < rows[row].size(); ++k) {
      EXPECT_EQ(rows[row][k].find("<br>"), std::string::npos)
          << used.id << " (" << used.use << ") " << kLanguages[k - 1] << ": \"" << rows[row][k]
          << "\"";
    }
  }
}

// The language display table by id, English names first: a lost or doubled line shows here
// as names under the wrong ids.
TEST(StringsCheck, LanguageNamesSitAtTheirIds) {
  const std::map<std::string, std::string> names = {
      {"000", "English"},    {"001", "Spanish"}, {"002", "German"},    {"003", "French"},
      {"004", "Dutch"},      {"005", "Italian"}, {"006", "Russian"},   {"007", "Portuguese"},
      {"008", "Swedish"},    {"009", "Danish"},  {"010", "Norwegian"}, {"011", "Finnish"},
      {"012", "Turkish"},    {"013", "Polish"},  {"014", "Greek"},     {"015", "Czech"},
      {"016", "Lithuanian"}, {"017", "Latvian"}, {"138", "Hungarian"}, {"142", "Romanian"},
      {"143", "Bulgarian"}};
  const auto& rows = Strings().rows;
  for (const auto& [id, english] : names) {
    const size_t row = static_cast<size_t>(std::stoul(id));
    ASSERT_LT(row, rows.size()) << "language name " << id << " (" << english << ") is missing";
    ASSERT_GT(rows[row].size(), 1u) << "language name " << id << " has no text";
    EXPECT_EQ(rows[row][1], english) << "at id " << id;
  }
}

// Every label of every layout that names a string id must find a row.
TEST(StringsCheck, EveryIdTheLayoutsNameIsPresent) {
  namespace fs = std::filesystem;
  const fs::path layouts = fs::path(ASSET_SOURCE_DIR) / "Layouts";
  if (!fs::is_directory(layouts)) GTEST_SKIP() << "no layouts yet";
  static const std::regex kStringAttribute("\\bstring\\s*=\\s*\"\\s*([0-9]+)\\s*\"");
  for (const auto& entry : fs::recursive_directory_iterator(layouts)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string xml = ContentCheck::ReadFile(entry.path().string());
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kStringAttribute);
         it != std::sregex_iterator(); ++it) {
      const unsigned long row = std::stoul((*it)[1].str());
      EXPECT_LT(row, Strings().rows.size())
          << entry.path().filename().string() << " names string " << IdOf(row)
          << ", which the strings file does not have";
    }
  }
}

}  // namespace
