/*
 * Pins down how the letter rules file is read and how its rules change a text. Each test writes
 * its own data/LettersRules.txt to a temporary folder, loads it into the shared font manager and
 * compares the result of CheckAndReplace. Log output is checked too where input is refused or must
 * pass quietly.
 */
#include <gtest/gtest.h>

#include <string>

#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class LetterRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    searchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({dir_.path()});
    // The manager is a singleton, so rules from other tests would still apply.
    manager_->ClearReplacementRules();
  }
  void TearDown() override {
    manager_->ClearReplacementRules();
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
  }
  void Rules(const std::string& text) {
    dir_.write("data/LettersRules.txt", text);
    manager_->LoadReplacementRules();
  }
  std::string Apply(const std::string& text) { return manager_->CheckAndReplace(text); }

  TempDir dir_;
  std::vector<std::string> searchPaths_;
  QelFontManager* manager_ = QelFontManager::GetInstance();
};

}  // namespace

TEST_F(LetterRulesTest, RulesApplyInOnePass) {
  Rules("b=x\n");
  EXPECT_EQ(Apply("abc"), "axc");
  manager_->ClearReplacementRules();
  // Replaced letters are not looked at again: "ab" becomes "bc", while chained rules would give
  // "cc".
  Rules("a=b\nb=c\n");
  EXPECT_EQ(Apply("a"), "b");
  EXPECT_EQ(Apply("ab"), "bc");
}

TEST_F(LetterRulesTest, EveryLetterOfTheLeftSideGetsTheReplacement) {
  // The left side is a set of letters, not a sequence; replacing the sequence "ab" in "abba" would
  // give "cba".
  Rules("ab=c\n");
  EXPECT_EQ(Apply("abba"), "cccc");
}

TEST_F(LetterRulesTest, LineFormsReadAlike) {
  // Covers spaces around both sides, a carriage return, blank lines, no final newline, a later
  // rule overriding an earlier one, and text after a second equals sign being ignored.
  const char* const files[] = {"ș=s\n", "  ș  =  s  \n", "ș=s\r\n", "\n\nș=s", "ș=t\nș=s\n", "ș=s=q\n"};
  for (const char* file : files) {
    manager_->ClearReplacementRules();
    Rules(file);
    EXPECT_EQ(Apply("așa"), "asa") << file;
  }
}

TEST_F(LetterRulesTest, SpaceBeforeCarriageReturnStays) {
  // The carriage return is dropped, but the space before it stays in the replacement, unlike
  // trailing spaces right before a newline.
  Rules("x=y \r\n");
  EXPECT_EQ(Apply("x"), "y ");
}

TEST_F(LetterRulesTest, ReplacementMayBeLonger) {
  Rules("ß=ss\nЁ=Е\n");
  EXPECT_EQ(Apply("Straße Ёж"), "Strasse Еж");
}

TEST_F(LetterRulesTest, LinesOutsideTheFormatAreSkipped) {
  LogCapture log;
  // In turn: no equals sign, an empty left side, an empty right side, a blank line, and invalid
  // UTF-8 on the left and on the right.
  Rules("no equals sign\n=x\nq=\n \r\n\xff=z\nk=\xc3\n");
  for (const char* text : {"no equals", "q", "k", "=x"}) EXPECT_EQ(Apply(text), text);
  EXPECT_TRUE(log.contains("Letter rule"));
}

TEST_F(LetterRulesTest, NoRulesFileLeavesTextsAlone) {
  manager_->LoadReplacementRules();
  EXPECT_EQ(Apply("Ωμέγα"), "Ωμέγα");
}

TEST_F(LetterRulesTest, MalformedTextIsCutAtTheFirstBadByte) {
  Rules("b=x\n");
  LogCapture log;
  // The literal is split because \xa9 followed by "bb" would be read as one longer hex escape. The
  // good part is six bytes but five letters, and the logged length counts letters.
  EXPECT_EQ(Apply(std::string("ab") + "\xc3\xa9" + "bb" + "\xc3" + "zz"), "ax\xc3\xa9xx");
  EXPECT_TRUE(log.contains("Invalid UTF-8 encoding detected at line "));
  EXPECT_TRUE(log.contains("This part is fine: abébb"));
  EXPECT_TRUE(log.contains("Valid length is 5"));
}

TEST_F(LetterRulesTest, EmptyTextStaysEmptyQuietly) {
  LogCapture log;
  EXPECT_EQ(Apply(""), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LetterRulesTest, TextEndsAtANul) {
  // The explicit length 5 puts the NUL and "cd" into the string; without it the constructor itself
  // would stop at the NUL.
  EXPECT_EQ(Apply(std::string("ab\0cd", 5)), "ab");
}
