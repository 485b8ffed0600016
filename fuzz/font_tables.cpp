// A bitmap font's glyph table from arbitrary bytes (the part before "\n-----\n"), loaded under a
// key with a real picture, then a text node on it laid out with texts of the game (or the part
// after the separator) at several heights, widths and alignments, printed and with its glyphs moved.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"

namespace {

std::string g_assets;

const char* const kTexts[] = {
    "Hello world",
    "Größe, naïve café: Ärger über Öl",
    "Привет, мир! Ёлка",
    "Ζωή και φως · Łódź · Čeština · Iași",
    "a much longer line that has to be wrapped at the width of the node, twice or more",
    "<size>12</size> coins <green>won</green>\ntwo lines",
    "\xF0\x9F\x98\x80 emoji and a broken \xC3 byte",
    "",
};

void LayOut(QelFont* font, const char* text) {
  font->SetString(text, true);
  for (int height : {20, 7, 64}) {
    font->SetHeight(height);
    font->SetWidth(height * 6);
    font->SetHAlign(height % 3);
    font->SetVAlign(height % 3);
    font->SetLineSpacing(height / 4);
    font->UpdateLines();
  }
  font->SetWidth(0);
  font->UpdateLines();
  font->MatchContentSizeToRealSize();
  font->UpdateString();
  font->PrintToQuads(-10, 5, 100, 40, 32769, text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_assets = fuzz::UseScratchAssets();
  // Any picture will do: the table says where its glyphs are.
  const std::string picture =
      engine::FileUtils::getInstance()->getStringFromFile(FUZZ_SOURCE_DIR "/../tests/QeLayout/fonts/tiny.png");
  if (picture.empty()) fuzz::Fail("no fixture picture");
  fuzz::WriteFile(g_assets + "Fonts/fuzz.png", picture);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool hasText = false;
  auto [table, text] = fuzz::SplitInput(data, size, &hasText);
  fuzz::WriteFile(g_assets + "Fonts/fuzz.fnt", table);
  QelFontManager::GetInstance()->Load("Fonts/fuzz.fnt", "fuzz");
  QelFont* font = QelFont::create();
  if (font->Load("fuzz")) {
    if (hasText) {
      LayOut(font, text.c_str());
    } else {
      for (const char* sample : kTexts) LayOut(font, sample);
    }
    font->StringHeight();
    font->GetKerning('a', 'v');
    font->Shift(7, -7);
    font->Expand(-3, 3);
    font->UpdateString();
  }
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
