// The save file and its backup from arbitrary bytes (split at "\n-----\n"), loaded as a launch
// does, with the saved progress applied to the real word lists; then a save and a second
// launch, which must read back exactly the document that was saved.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "QeLayout/QelHelpers.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"

namespace {

InfoManager* g_info = nullptr;  // the real word lists

// What a launch does with the document: progress applied to fresh records, then saved back.
void ApplyAndSaveProgress() {
  for (ThemeDef& theme : g_info->studyThemes) {
    theme.iterator = 0;
    theme.completed = theme.inReplay = false;
    for (auto& word : theme.words) word.second.used = word.second.awarded = false;
    g_info->ApplySave(&theme);
  }
  for (auto& pack : g_info->packs) {
    pack.second.iterator = 0;
    g_info->ApplySave(&pack.second);
  }
  g_info->GetCurrentStudyThemeDef();
  for (const ThemeDef& theme : g_info->studyThemes) g_info->SaveTheme(&theme);
  for (const auto& pack : g_info->packs) g_info->SavePack(&pack.second);
}

std::string Print(const rapidjson::Document& document) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  if (!document.Accept(writer)) fuzz::Fail("document does not print");
  return std::string(buffer.GetString(), buffer.GetSize());
}

void PutOrRemove(const std::string& path, bool present, const std::string& bytes) {
  if (present) {
    fuzz::WriteFile(path, bytes);
  } else {
    fuzz::RemoveFile(path);
  }
}

std::string ReadFile(const std::string& path) { return engine::FileUtils::getInstance()->getStringFromFile(path); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  QelHelpers::SetTimestampSource([] { return 1767225600.0; });
  engine::FileUtils::getInstance()->setWritablePath(fuzz::ScratchDir() + "save/");
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_SOURCE_DIR});
  g_info = new InfoManager();
  g_info->LoadWords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool hasBackup = false;
  auto [mainText, backupText] = fuzz::SplitInput(data, size, &hasBackup);
  Profile* profile = Profile::GetInstance();
  *profile = Profile();
  LangManager::currentLang = "en";
  PutOrRemove(profile->GetProfilePath(), !mainText.empty(), mainText);
  PutOrRemove(profile->GetBackupPath(), hasBackup, backupText);

  if (!profile->Load(false) || !profile->loaded || !profile->GetSaveDocument()->IsObject()) fuzz::Fail("load failed");
  // The backup is either left alone or a copy of the main file that loaded (the second launch
  // below checks that a good main file is copied).
  const std::string backupNow = ReadFile(profile->GetBackupPath());
  if (backupNow != backupText && backupNow != mainText) fuzz::Fail("backup neither kept nor the main file");

  ApplyAndSaveProgress();
  profile->Save();

  const std::string saved = profile->GetSaveString();
  if (saved.empty()) fuzz::Fail("nothing saved");
  if (Print(*profile->GetSaveDocument()) != saved) fuzz::Fail("the file differs from the document saved");

  // The next launch: the same document, the same fields, and the backup refreshed.
  *profile = Profile();
  profile->Load(false);
  if (Print(*profile->GetSaveDocument()) != saved) fuzz::Fail("reload gives another document");
  if (ReadFile(profile->GetBackupPath()) != saved) fuzz::Fail("backup differs from the file that loaded");
  ApplyAndSaveProgress();
  profile->Save();
  if (profile->GetSaveString() != saved) fuzz::Fail("a second save changes the document");
  return 0;
}
