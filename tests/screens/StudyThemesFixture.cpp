/*
 * Replaces the shared theme list and the profile's progress and language with known values for one
 * test, then copies the saved ones back, so tests may edit the singletons in place.
 */
#include "StudyThemesFixture.h"

#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"

void StudyThemesTest::SetUp() {
  ScreenTest::SetUp();
  savedThemes_ = *InfoManager::GetInstance()->GetStudyThemesDef();
  savedIterator_ = Profile::GetInstance()->GetIterator();
  savedStudyLang_ = Profile::GetInstance()->GetStudyLang();
  savedLang_ = LangManager::currentLang;
  Profile::GetInstance()->SetIterator(0);
  Profile::GetInstance()->SetStudyLang("");
}

void StudyThemesTest::TearDown() {
  // The base fixture goes first, so its teardown still sees the test's own themes and languages.
  ScreenTest::TearDown();
  *InfoManager::GetInstance()->GetStudyThemesDef() = savedThemes_;
  Profile::GetInstance()->SetIterator(savedIterator_);
  Profile::GetInstance()->SetStudyLang(savedStudyLang_);
  LangManager::currentLang = savedLang_;
}

void StudyThemesTest::SetThemes(int count, int words) {
  std::vector<ThemeDef>* themes = InfoManager::GetInstance()->GetStudyThemesDef();
  themes->clear();
  for (int i = 0; i < count; ++i) {
    ThemeDef theme;
    // Ids start at 1 but titles and indices at 0: Theme(0) has id 1 and the title "Theme 0".
    theme.id = i + 1;
    theme.names["en"] = "Theme " + std::to_string(i);
    for (int w = 0; w < words; ++w) {
      WordDef word;
      word.id = w + 1;
      word.texts["en"] = "WORD";
      word.texts["de"] = "WORT";
      theme.words[word.id] = word;
    }
    themes->push_back(theme);
  }
}

// The index is not checked, and SetThemes() invalidates the reference.
ThemeDef& StudyThemesTest::Theme(int index) { return (*InfoManager::GetInstance()->GetStudyThemesDef())[index]; }
