// Child process of ProfileKillTest: launches like the game (loads the profile from the
// writable folder given as its argument), then changes and saves the profile in a loop until
// it is killed. After each completed save it writes the save's number (the coins) to stdout.
#include <cstdio>

#include "content/InfoManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WRITABLE_DIR\n", argv[0]);
    return 2;
  }
  engine::FileUtils::getInstance()->setWritablePath(argv[1]);
  Profile* profile = Profile::GetInstance();
  profile->Load(false);

  InfoManager* info = InfoManager::GetInstance();
  ThemeDef theme;
  theme.id = 1;
  for (int id = 1; id <= 40; ++id) theme.words[id].id = id;
  PackDef* pack = info->GetPackDef(1);
  pack->id = 1;

  for (;;) {
    // Every save holds its number three times: as the coins and as both progress iterators.
    profile->AddCoins(1);
    const int number = static_cast<int>(profile->GetCoins());
    profile->SetIterator(number % 7);
    profile->SetMuted(number % 2 == 0);
    profile->SetStudyLang(number % 3 == 0 ? "de" : "fr");
    theme.iterator = number;
    theme.words[number % 40 + 1].used = !theme.words[number % 40 + 1].used;
    info->SaveTheme(&theme);
    pack->iterator = number;
    info->SavePack(pack);
    profile->Save();
    std::printf("%d\n", number);
    std::fflush(stdout);
  }
}
