// The letter rules file from arbitrary bytes (the part before "\n-----\n"), then a text (the
// part after it, else the file itself) through the rules: the result is always valid UTF-8.
#include <utf8.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "QeLayout/QelFontManager.h"

namespace {
std::string g_assets;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool hasText = false;
  auto [rules, text] = fuzz::SplitInput(data, size, &hasText);
  fuzz::WriteFile(g_assets + "data/LettersRules.txt", rules);
  QelFontManager* fonts = QelFontManager::GetInstance();
  fonts->ClearReplacementRules();
  fonts->LoadReplacementRules();
  const std::string replaced = fonts->CheckAndReplace(hasText ? text : rules);
  if (!utf8::is_valid(replaced.begin(), replaced.end()) || replaced.find('\0') != std::string::npos) {
    fuzz::Fail("CheckAndReplace gives malformed text");
  }
  // Without rules the text is cut at its first NUL or malformed byte, nothing else.
  fonts->ClearReplacementRules();
  const std::string input = hasText ? text : rules;
  const std::string plain = fonts->CheckAndReplace(input);
  if (input.compare(0, plain.size(), plain) != 0) fuzz::Fail("without rules the text is not its own start");
  const size_t next = plain.size();
  if (next < input.size() && input[next] != '\0' && utf8::find_invalid(input.begin() + next, input.end()) != input.begin() + next) {
    fuzz::Fail("without rules the text stops before a NUL or a malformed byte");
  }
  // Loading twice only overwrites rules of the same letters.
  fonts->LoadReplacementRules();
  if (fonts->CheckAndReplace(hasText ? text : rules) != replaced) fuzz::Fail("a second load changes the rules");
  return 0;
}
