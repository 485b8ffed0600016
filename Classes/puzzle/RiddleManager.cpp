#include "puzzle/RiddleManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

int32_t RiddleManager::gameMode = kGameModePuzzles;
RiddleManager* RiddleManager::m_instance = nullptr;

namespace {

constexpr double kTimeBudget = 0.5;  // processor seconds per level
constexpr int kPuzzlePieceSize = 3;
constexpr int kStudyPieceSize = 2;

RiddleManager::CpuClock& Clock() {
  static RiddleManager::CpuClock clock;
  return clock;
}

RiddleManager::SeedSource& Seeds() {
  static RiddleManager::SeedSource seeds;
  return seeds;
}

std::clock_t Now() { return Clock() ? Clock()() : std::clock(); }

float SecondsSince(std::clock_t start) {
  return static_cast<float>(static_cast<double>(Now() - start) / CLOCKS_PER_SEC);
}

// A fresh generator for every shuffle, seeded from the system's random device.
template <typename It>
void Shuffle(It first, It last) {
  uint32_t seed;
  if (Seeds()) {
    seed = Seeds()();
  } else {
    std::random_device device("/dev/urandom");
    seed = device();
  }
  std::mt19937 engine(seed);
  std::shuffle(first, last, engine);
}

// The word's text in lang as UTF-16, when it can fill a crossword: valid UTF-8 and at least
// two code units.
bool UsableText(const WordDef& word, const std::string& lang, std::wstring* text) {
  auto found = word.texts.find(lang);
  if (found == word.texts.end()) return false;
  try {
    *text = QelHelpers::utf8_to_utf16(found->second);
  } catch (const std::logic_error&) {
    engine::log("Word %d: text in '%s' is not valid UTF-8; skipped", word.id, lang.c_str());
    return false;
  }
  return text->size() > 1;
}

// Squared diagonal of the layout's bounding box: the smaller, the more compact.
float SquaredDiagonal(const LayoutSize& size) {
  const float dx = size.width - 1, dy = size.height - 1;
  return dx * dx + dy * dy;
}

// Repeats layOut until the crossword holds the wanted number of words or the time budget is
// spent. The crossword keeps the best try: most words placed, then the most compact; an
// equal try never replaces an earlier one. The tries and the time go to stats.
template <typename LayOut>
void LayOutWithinBudget(Crossword& crossword, int wanted, RiddleManager::Stats& stats, LayOut layOut) {
  const std::clock_t start = Now();
  std::vector<CrossedWord> bestWords;
  LayoutSize bestSize;
  do {
    layOut();
    ++stats.tries;
    stats.elapsed = SecondsSince(start);
    const bool better = stats.tries == 1 || crossword.words.size() > bestWords.size() ||
                        (crossword.words.size() == bestWords.size() &&
                         SquaredDiagonal(crossword.size) < SquaredDiagonal(bestSize));
    if (better) {
      bestWords = crossword.words;
      bestSize = crossword.size;
    }
  } while (!(stats.elapsed > kTimeBudget) && static_cast<int>(crossword.words.size()) < wanted);
  crossword.words = std::move(bestWords);
  crossword.size = bestSize;
}

void LogTries(int tries, float elapsed) {
  if (tries > 1) engine::log("some trys");
  engine::log("Generate time %f sec, trys %d", elapsed, tries);
}

// Words in a puzzle level, from the pack's progress.
int PuzzleWordCount(const PackDef& pack, int it) {
  auto r = [] { return engine::random0To1(); };
  if (pack.id > 1) return static_cast<int>(6.0f + 3.0f * r());
  int n = 3;
  if (it > 4) n = 4;
  if (it > 8) n = static_cast<int>(3.0f + std::ceil(2.0f * r()));
  if (it > 15) n = static_cast<int>(4.0f + std::ceil(2.0f * r()));
  if (it > 25) n = static_cast<int>(5.0f + std::ceil(2.0f * r()));
  if (it > 35) n = static_cast<int>(5.0f + std::ceil(3.0f * r()));
  if (it > 15 && it % 4 == 0 && r() > 0.5f) n = static_cast<int>(3.0f + engine::clampf(3.0f * r(), 1.0f, 3.0f));
  return n;
}

void FinishPass(ThemeDef* theme) {
  theme->completed = true;
  theme->inReplay = false;
  theme->iterator = 0;
}

}  // namespace

RiddleManager* RiddleManager::GetInstance() {
  if (!m_instance) m_instance = new RiddleManager();
  return m_instance;
}

void RiddleManager::SetCpuClock(CpuClock clock) { Clock() = std::move(clock); }

std::clock_t RiddleManager::CpuTime() { return Now(); }

void RiddleManager::SetShuffleSeedSource(SeedSource source) { Seeds() = std::move(source); }

bool RiddleManager::NextRiddle(Crossword* crossword) { return GenerateRiddle(crossword); }

bool RiddleManager::NextRiddleForStudy(Crossword* crossword) {
  return GenerateRiddleForStudy(crossword, currentId, 4);
}

bool RiddleManager::GenerateRiddle(Crossword* crossword) {
  lastStats = Stats();
  const std::string lang = LangManager::currentLang;
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(currentId);
  const int it = pack->iterator;
  if (static_cast<size_t>(static_cast<unsigned>(it)) >= pack->puzzles.size()) return false;

  int n = PuzzleWordCount(*pack, it);
  std::vector<CrossedWord> candidates;
  for (const auto& entry : pack->puzzles[it].words) {
    std::wstring text;
    if (UsableText(entry.second, lang, &text)) candidates.emplace_back(text, entry.second.id);
  }
  if (candidates.empty()) return false;
  n = std::min(n, static_cast<int>(candidates.size()));
  lastStats.wanted = n;

  LayOutWithinBudget(*crossword, n, lastStats, [&] {
    Shuffle(candidates.begin(), candidates.end());
    crossword->GenerateCrossWords(std::vector<CrossedWord>(candidates.begin(), candidates.begin() + n));
  });
  if (crossword->words.empty()) return false;
  LogTries(lastStats.tries, lastStats.elapsed);
  return crossword->MakeSegments(kPuzzlePieceSize);
}

bool RiddleManager::GenerateRiddleForStudy(Crossword* crossword, int themeIndex, int n) {
  lastStats = Stats();
  ThemeDef* theme = InfoManager::GetInstance()->GetStudyThemeDef(themeIndex);
  if (!theme) {
    engine::log("Study theme %d does not exist", themeIndex);
    return false;
  }
  const std::string lang = Profile::GetInstance()->GetStudyLang();

  // Usable texts once, in ascending id order; unusable words never enter a level.
  std::map<int, std::wstring> texts;
  std::vector<int> unsolved, solved;
  bool anyUnsolved = false;
  bool anyText = false;
  for (const auto& entry : theme->words) {
    const WordDef& word = entry.second;
    anyUnsolved = anyUnsolved || !word.used;
    anyText = anyText || word.texts.count(lang) > 0;
    std::wstring text;
    if (!UsableText(word, lang, &text)) continue;
    texts[word.id] = text;
    (word.used ? solved : unsolved).push_back(word.id);
  }
  if (!anyUnsolved) {
    FinishPass(theme);
    return false;
  }
  if (unsolved.empty()) {
    if (!anyText) {
      // A language the theme has no words in: its progress stays for the right language.
      engine::log("Study theme %d has no words in '%s'", theme->id, lang.c_str());
      return false;
    }
    // Left open, the pass could never end: its remaining words can never be shown.
    engine::log("Study theme %d: no unsolved word can be laid out in '%s'; pass finished", theme->id,
                lang.c_str());
    FinishPass(theme);
    return false;
  }

  const bool topUp = unsolved.size() == 1;
  // As in a puzzle, a theme offering fewer than n words wants only those: asking for more
  // would hold the level for the whole budget for a count it can never reach.
  const size_t offered = topUp ? unsolved.size() + solved.size() : unsolved.size();
  const int wanted = std::min(n, static_cast<int>(offered));
  lastStats.wanted = wanted;
  auto wordsOf = [&](const std::vector<int>& ids) {
    std::vector<CrossedWord> words;
    for (size_t i = 0; i < ids.size() && static_cast<int>(words.size()) < n; ++i) {
      words.emplace_back(texts[ids[i]], ids[i]);
    }
    return words;
  };

  LayOutWithinBudget(*crossword, wanted, lastStats, [&] {
    std::vector<int> ids = unsolved;
    Shuffle(ids.begin(), ids.end());
    if (topUp) {
      // The unsolved word first, solved ones after it in random order.
      ids.insert(ids.end(), solved.begin(), solved.end());
      Shuffle(ids.begin() + 1, ids.end());
    }
    crossword->GenerateCrossWords(wordsOf(ids));
  });
  if (crossword->words.empty()) return false;
  LogTries(lastStats.tries, lastStats.elapsed);

  const bool allSolved = std::all_of(crossword->words.begin(), crossword->words.end(), [&](const CrossedWord& w) {
    auto found = theme->words.find(w.GetUid());
    return found != theme->words.end() && found->second.used;
  });
  if (allSolved) crossword->GenerateCrossWords(wordsOf(unsolved));

  if (!crossword->MakeSegments(kStudyPieceSize)) return false;
  if (theme->completed) theme->inReplay = true;
  return true;
}
