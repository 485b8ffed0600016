/*
 * Pins down the text checks of ContentCheck on small literals: normal form C, lowercase letters,
 * line problems and table splitting.
 */
#include "support/ContentCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentCheck, NormalFormC) {
  EXPECT_TRUE(ContentCheck::IsNfc("CAFÉ ŞȚĂ ΑΘΗΝΑ ЁЖ"));
  EXPECT_FALSE(ContentCheck::IsNfc("CAFE\xCC\x81"));  // E + combining acute
  EXPECT_FALSE(ContentCheck::IsNfc("\xC3"));            // cut sequence
  EXPECT_TRUE(ContentCheck::IsNfc(""));
}

TEST(ContentCheck, LowercaseLetters) {
  struct Case {
    const char* text;
    bool lower;
  } cases[] = {{"ÄÖÜẞ", false}, {"ŚWIĘTO", false}, {"ΘΆΛΑΣΣΑ", false}, {"ΣΠΙΤΙς", true},
               {"ДОМ", false},  {"ДОм", true},      {"DOM-42", false},  {"straße", true}};
  for (const Case& c : cases) EXPECT_EQ(ContentCheck::HasLowercase(c.text), c.lower) << c.text;
}

TEST(ContentCheck, FileProblemsNameTheLine) {
  EXPECT_TRUE(ContentCheck::FileProblems("f", "a;b\nç;d\n").empty());
  // Problems of the file as a whole come first, then those of single lines in order. The text has
  // five lines, and the last one lacks its line end, hence "f:5" ahead of "f:2".
  const std::vector<std::string> problems =
      ContentCheck::FileProblems("f", "\xEF\xBB\xBFok\nbad\r\nE\xCC\x81\n\xFF\nend");
  const std::vector<std::string> expected = {
      "f:1: byte order mark", "f:5: no final line end", "f:2: carriage return (CRLF line end?)",
      "f:3: not in NFC", "f:4: malformed UTF-8"};
  EXPECT_EQ(problems, expected);
}

TEST(ContentCheck, TableKeepsEmptyFields) {
  const auto table = ContentCheck::SplitTable("a;;b\n\nc;\n");
  // The blank line counts as a row without fields, while the final line end opens no fourth row.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(table[1].empty());
  EXPECT_EQ(table[2], (std::vector<std::string>{"c"}));
}

}  // namespace
