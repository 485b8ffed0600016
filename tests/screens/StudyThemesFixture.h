#pragma once

#include <string>
#include <vector>

#include "content/ThemeDef.h"
#include "support/ScreenFixture.h"

// The screen fixture with a list of study themes of our own in place of the shipped ones,
// and the profile's study progress and language put back afterwards.
class StudyThemesTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // count themes titled "Theme <i>" in English, each of `words` words, none used.
  void SetThemes(int count, int words = 4);
  ThemeDef& Theme(int index);

 private:
  std::vector<ThemeDef> savedThemes_;
  int savedIterator_ = 0;
  std::string savedStudyLang_;
  std::string savedLang_;
};
