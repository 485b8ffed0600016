// Word lists from arbitrary bytes (the same bytes as both lists) laid out into levels: the
// first puzzles of the pack and the first study themes, as the level screen asks for them. The
// processor clock is simulated, so each level gets a fixed number of tries.
#include <cstdint>
#include <ctime>
#include <string>

#include "FuzzSupport.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "puzzle/Crossword.h"
#include "puzzle/RiddleManager.h"

namespace {

std::string g_assets;
std::clock_t g_ticks = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  // A tenth of the level's time budget per reading of the clock.
  RiddleManager::SetCpuClock([] { return g_ticks += CLOCKS_PER_SEC / 10; });
  RiddleManager::SetShuffleSeedSource([] { return 20261231u; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(g_assets + "data/Puzzles_.csv", bytes);
  fuzz::WriteFile(g_assets + "data/LangPacks_.csv", bytes);
  InfoManager* info = InfoManager::GetInstance();
  *info = InfoManager();
  info->LoadPacks();
  info->LoadLangPacks();
  LangManager::currentLang = "en";
  Profile::GetInstance()->SetStudyLang("de");

  RiddleManager* riddles = RiddleManager::GetInstance();
  riddles->currentId = 1;
  PackDef* pack = info->GetPackDef(1);
  for (int it = 0; it < 3 && it < static_cast<int>(pack->puzzles.size()); ++it) {
    pack->iterator = it;
    Crossword crossword;
    riddles->GenerateRiddle(&crossword);
  }
  for (int theme = 0; theme < 3; ++theme) {
    Crossword crossword;
    riddles->GenerateRiddleForStudy(&crossword, theme, 4);
  }
  return 0;
}
