// Arbitrary bytes through the UTF-8 text helpers: no read past the text, no undefined
// behaviour, and the three helpers agree on what a letter is.
#include <utf8.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "engine/base/FileUtils.h"

namespace {

// The letters as a validating walk sees them: up to the first NUL or malformed sequence.
std::vector<std::string> ExpectedLetters(const std::string& text) {
  std::vector<std::string> letters;
  auto it = text.begin();
  while (it != text.end()) {
    auto start = it;
    try {
      if (utf8::next(it, text.end()) == 0) break;
    } catch (const utf8::exception&) {
      break;
    }
    letters.emplace_back(start, it);
  }
  return letters;
}

void CheckLetters(const std::string& text) {
  std::vector<std::string> expected = ExpectedLetters(text);
  int length = QelHelpers::StrlenUTF8(text);
  if (length != static_cast<int>(expected.size())) fuzz::Fail("StrlenUTF8 miscounts");
  if (!QelHelpers::LetterAt(text, -1).empty()) fuzz::Fail("LetterAt(-1) not empty");
  if (!QelHelpers::LetterAt(text, length).empty()) fuzz::Fail("LetterAt(length) not empty");
  // LetterAt walks from the start on every call: a few indices keep the check linear.
  for (int i : {0, 1, 2, 3, length / 2, length - 2, length - 1}) {
    if (i >= 0 && i < length && QelHelpers::LetterAt(text, i) != expected[i]) {
      fuzz::Fail("LetterAt(" + std::to_string(i) + ") is not that letter");
    }
  }
}

void CheckWide(const std::string& text) {
  bool strictlyValid = utf8::is_valid(text.begin(), text.end());
  std::wstring wide;
  try {
    wide = QelHelpers::utf8_to_utf16(text);
  } catch (const std::logic_error&) {
    if (strictlyValid) fuzz::Fail("utf8_to_utf16 refuses a valid text");
    return;
  }
  // Well-formed UTF-16: every high surrogate followed by a low one, no lone low surrogate.
  size_t codePoints = 0;
  for (size_t i = 0; i < wide.size(); ++i, ++codePoints) {
    wchar_t unit = wide[i];
    if (unit < 0 || unit > 0xFFFF) fuzz::Fail("utf8_to_utf16 unit out of range");
    if (unit >= 0xDC00 && unit <= 0xDFFF) fuzz::Fail("lone low surrogate");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] > 0xDFFF) fuzz::Fail("lone high surrogate");
      ++i;
    }
  }
  if (strictlyValid && static_cast<ptrdiff_t>(codePoints) != utf8::distance(text.begin(), text.end())) {
    fuzz::Fail("utf8_to_utf16 changes the number of code points");
  }
}

// Through the real letter rules, what reaches the screen is valid UTF-8 without NUL.
void CheckReplaced(const std::string& text) {
  const std::string replaced = QelFontManager::GetInstance()->CheckAndReplace(text);
  if (!utf8::is_valid(replaced.begin(), replaced.end()) || replaced.find('\0') != std::string::npos) {
    fuzz::Fail("CheckAndReplace gives malformed text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_SOURCE_DIR});
  QelFontManager::GetInstance()->LoadReplacementRules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CheckLetters(text);
  CheckWide(text);
  CheckReplaced(text);
  return 0;
}
