// The interface strings file from arbitrary bytes, in a language picked by the input's length.
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "content/LangManager.h"

namespace {
std::string g_assets;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(g_assets + "Lang/strings.csv", std::string(reinterpret_cast<const char*>(data), size));
  LangManager lang;
  // currentLang is static and the previous input left it at "en", so it is set again before each
  // Load. With n codes, lengths 0 and n both pick the first.
  LangManager::currentLang = lang.langCodes[size % lang.langCodes.size()];
  lang.Load();

  size_t lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
  for (const auto& entry : lang.strings) {
    int id = -1;
    // A key needs at least three characters and must start with a number from 0 to lines - 2:
    // three newlines give lines = 4, so 2 passes and 3 fails.
    if (entry.first.size() < 3 || std::sscanf(entry.first.c_str(), "%d", &id) != 1 || id < 0 ||
        static_cast<size_t>(id) + 1 >= lines) {
      fuzz::Fail("string id " + entry.first + " is not a row of the file");
    }
    if (lang.GetWord(entry.first) != entry.second) fuzz::Fail("GetWord differs from the table");
  }
  // The results are dropped; the call only has to get through each code in the list.
  for (const std::string& code : lang.langCodes) lang.GetLangRepr(code);
  if (!lang.IsKnownLang(lang.GetNextLang())) fuzz::Fail("next language unknown");
  lang.SetLangByCode("xx");
  if (LangManager::currentLang != "en") fuzz::Fail("unknown code not mapped to en");
  return 0;
}
