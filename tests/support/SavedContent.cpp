/*
 * Copies the shared content and language settings on construction and assigns the copies back on
 * destruction, so a test may edit the managers' containers in place.
 */
#include "support/SavedContent.h"

#include "content/LangManager.h"
#include "content/Profile.h"

SavedContent::SavedContent()
    : packs_(InfoManager::GetInstance()->packs),
      themes_(InfoManager::GetInstance()->studyThemes),
      lang_(LangManager::currentLang),
      studyLang_(Profile::GetInstance()->GetStudyLang()) {}

SavedContent::~SavedContent() {
  InfoManager::GetInstance()->packs = packs_;
  InfoManager::GetInstance()->studyThemes = themes_;
  LangManager::currentLang = lang_;
  Profile::GetInstance()->SetStudyLang(studyLang_);
}
