// Cost of the bitmap text node on the baked fonts: a letter tile (node made, font taken,
// one letter set) and the lay-out of a wrapped clue.
#include <benchmark/benchmark.h>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"

namespace {

void LoadFonts() {
  static bool loaded = false;
  if (loaded) return;
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_DIR "/"});
  QelFontManager::GetInstance()->LoadReplacementRules();
  QelFontManager::GetInstance()->Load("Fonts/font_020.fnt", "PLORVANTIX");
  QelFontManager::GetInstance()->Load("Fonts/font_007.fnt", "main");
  loaded = true;
}

void BM_LetterTile(benchmark::State& state) {
  LoadFonts();
  for (auto _ : state) {
    QelFont* tile = QelFont::create();
    tile->Load("PLORVANTIX");
    tile->SetString("Ж", false);
    benchmark::DoNotOptimize(tile->GetSize());
    engine::AutoreleasePool::getInstance()->clear();
  }
}
BENCHMARK(BM_LetterTile);

void BM_WrappedClue(benchmark::State& state) {
  LoadFonts();
  QelFont* clue = QelFont::create();
  clue->retain();
  clue->Load("main");
  clue->SetWidth(600);
  clue->SetHAlign(1);
  const char* text =
      "Fruit that keeps the doctor away, <green>red or green</green>, grown on trees in the "
      "orchards of the north, pressed into cider in autumn and baked into pies in winter";
  for (auto _ : state) {
    clue->SetString(text, true);
    benchmark::DoNotOptimize(clue->GetSize());
  }
  clue->release();
}
BENCHMARK(BM_WrappedClue);

}  // namespace
