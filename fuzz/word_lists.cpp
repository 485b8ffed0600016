// The same bytes as each content list the start-up load reads (both word lists and the decor
// list), then what the game does with the records: convert the words, count them, and save
// and restore the progress of every pack and theme.
#include <rapidjson/document.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "QeLayout/QelHelpers.h"
#include "content/InfoManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"

namespace {

std::string g_assets;

void ResetSaveDocument() {
  // A fresh document: SetObject alone would keep the old allocator's memory growing.
  rapidjson::Document fresh;
  fresh.SetObject();
  // Swap exchanges the allocators as well as the values, so the old document's memory goes when
  // fresh leaves scope. The Profile outlives each input, and without this step progress saved for
  // one input would still be there for the next.
  Profile::GetInstance()->GetSaveDocument()->Swap(fresh);
}

// The results are dropped, since only the way the calls end matters. A std::logic_error is an
// accepted answer to malformed UTF-8 in the wide conversion, while StrlenUTF8 stands outside the
// try and has to cope with the same bytes without throwing.
void CheckTexts(const std::map<std::string, std::string>& texts) {
  if (texts.size() > 15) fuzz::Fail("more than 15 languages");
  for (const auto& text : texts) {
    QelHelpers::StrlenUTF8(text.second);
    try {
      QelHelpers::utf8_to_utf16(text.second);
    } catch (const std::logic_error&) {
    }
  }
}

// Gives the theme a pattern derived from word positions, saves it, and restores it into a cleared
// copy. With three words, used is true, false, true and awarded is true, false, false; k ends at
// 3, so iterator is 3, completed is true and inReplay is false.
void CheckThemeRoundTrip(InfoManager& info, ThemeDef& theme) {
  int k = 0;
  for (auto& word : theme.words) {
    word.second.used = k % 2 == 0;
    word.second.awarded = k % 3 == 0;
    ++k;
  }
  theme.iterator = k;
  theme.completed = k % 2 == 1;
  theme.inReplay = k % 3 == 1;
  info.SaveTheme(&theme);

  // The copy keeps the id and the words but loses all progress, so whatever matches afterwards
  // must have come from the save document.
  ThemeDef restored = theme;
  restored.iterator = 0;
  restored.completed = restored.inReplay = false;
  for (auto& word : restored.words) word.second.used = word.second.awarded = false;
  info.ApplySave(&restored);
  if (restored.iterator != theme.iterator || restored.completed != theme.completed || restored.inReplay != theme.inReplay) {
    fuzz::Fail("theme " + std::to_string(theme.id) + ": progress lost on save and restore");
  }
  for (const auto& word : theme.words) {
    // The lookup by key uses at(), which throws if the restore dropped a word.
    const WordDef& back = restored.words.at(word.first);
    if (back.used != word.second.used || back.awarded != word.second.awarded) {
      fuzz::Fail("theme " + std::to_string(theme.id) + ": word flags lost on save and restore");
    }
  }
  // Starting from -1 shows that GetWordsCount writes the count even for a theme without words.
  // Even positions were marked used, which makes (k + 1) / 2 of them: five words give positions 0,
  // 2 and 4, so 3.
  int used = -1;
  if (theme.GetWordsCount(&used) != static_cast<int>(theme.words.size()) || used != (k + 1) / 2) {
    fuzz::Fail("theme word counts");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  engine::FileUtils::getInstance()->setWritablePath(fuzz::ScratchDir() + "save/");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"data/Puzzles_.csv", "data/LangPacks_.csv", "data/decor.xml"}) fuzz::WriteFile(g_assets + name, bytes);
  ResetSaveDocument();

  InfoManager info;
  info.LoadWords();

  PackDef* pack = info.GetPackDef(1);
  for (const PuzzleDef& puzzle : pack->puzzles) {
    CheckTexts(puzzle.names);
    for (const auto& word : puzzle.words) CheckTexts(word.second.texts);
  }
  // One past the last puzzle, the value of a finished pack. With no puzzles it is 0, the same as
  // the cleared copy below.
  pack->iterator = static_cast<int>(pack->puzzles.size());
  info.SavePack(pack);
  PackDef restored = *pack;
  restored.iterator = 0;
  info.ApplySave(&restored);
  if (restored.iterator != pack->iterator) fuzz::Fail("pack progress lost on save and restore");

  for (ThemeDef& theme : info.studyThemes) {
    CheckTexts(theme.names);
    for (const auto& word : theme.words) CheckTexts(word.second.texts);
    CheckThemeRoundTrip(info, theme);
  }

  for (const DecorDef& decor : info.decors) {
    // 11 is the length of "gfx/decors/". A shorter path simply compares unequal, so it fails the
    // check without an exception.
    if (decor.path.compare(0, 11, "gfx/decors/") != 0) fuzz::Fail("decor path outside gfx/decors/");
  }
  if (!info.decors.empty() && !info.GetRandomDecor()) fuzz::Fail("no decor from a non-empty list");
  return 0;
}
