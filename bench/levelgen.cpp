// Level generation: time, tries and share of wanted words placed per level, for puzzle
// levels at several pack positions and for study levels; one layout of 8 words; and a full
// level of 6 to 8 words for every puzzle, and of 4 words for every study theme, in every
// language, with mean, 99th percentile and worst. Uses the game's content when the asset folder has it, else a built-in word list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "puzzle/RiddleManager.h"

namespace {

const std::vector<std::vector<std::string>> kPuzzles = {
    {"apple", "pear", "grape", "lemon", "melon", "peach", "plum", "cherry", "orange"},
    {"river", "forest", "mountain", "valley", "desert", "island", "ocean", "meadow", "canyon"},
    {"table", "chair", "sofa", "shelf", "lamp", "carpet", "mirror", "drawer", "curtain"},
    {"horse", "tiger", "zebra", "camel", "otter", "rabbit", "turtle", "monkey", "parrot"},
    {"bread", "butter", "cheese", "pasta", "salad", "soup", "honey", "cereal", "pepper"},
    {"winter", "summer", "spring", "autumn", "storm", "rain", "snow", "thunder", "breeze"},
    {"guitar", "piano", "violin", "drum", "flute", "trumpet", "harp", "cello", "organ"},
    {"doctor", "teacher", "baker", "farmer", "painter", "singer", "writer", "sailor", "miner"},
};

const std::vector<std::vector<std::string>> kThemes = {
    {"haus", "garten", "fenster", "tisch", "stuhl", "lampe", "teppich", "spiegel", "regal"},
    {"apfel", "birne", "traube", "zitrone", "melone", "pfirsich", "pflaume", "kirsche", "orange"},
};

std::map<int, WordDef> Words(const std::string& lang, const std::vector<std::string>& texts, int& nextId) {
  std::map<int, WordDef> words;
  for (const std::string& t : texts) {
    WordDef w;
    w.id = nextId++;
    w.texts[lang] = t;
    words[w.id] = w;
  }
  return words;
}

// Loads the game's content, or the built-in lists; pack 1 gets at least `minPuzzles`
// puzzles (repeating its own) so every benchmarked position exists.
bool SetUpContent(size_t minPuzzles) {
  static bool fromAssets = [] {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ASSET_DIR) + "/"});
    InfoManager* info = InfoManager::GetInstance();
    LangManager::currentLang = "en";
    Profile::GetInstance()->SetStudyLang("de");
    const bool assets = engine::FileUtils::getInstance()->isFileExist("data/Puzzles_.csv") &&
                        engine::FileUtils::getInstance()->isFileExist("data/LangPacks_.csv");
    if (assets) {
      info->LoadPacks();
      info->LoadLangPacks();
    }
    if (info->packs[1].puzzles.empty() || info->studyThemes.empty()) {
      int nextId = 1;
      info->packs[1].id = 1;
      info->packs[1].puzzles.clear();
      for (const auto& texts : kPuzzles) {
        PuzzleDef p;
        p.words = Words("en", texts, nextId);
        info->packs[1].puzzles.push_back(p);
      }
      info->studyThemes.clear();
      for (const auto& texts : kThemes) {
        ThemeDef t;
        t.id = static_cast<int>(info->studyThemes.size()) + 1;
        t.words = Words("de", texts, nextId);
        info->studyThemes.push_back(t);
      }
      return false;
    }
    return true;
  }();
  auto& puzzles = InfoManager::GetInstance()->packs[1].puzzles;
  for (size_t i = 0; puzzles.size() < minPuzzles; ++i) puzzles.push_back(puzzles[i]);
  return fromAssets;
}

struct Totals {
  double tries = 0, wanted = 0, placed = 0, levels = 0, budgetHit = 0;

  void Add(const RiddleManager::Stats& s, size_t placedWords) {
    tries += s.tries;
    wanted += s.wanted;
    placed += static_cast<double>(placedWords);
    levels += 1;
    if (s.elapsed > 0.5f) budgetHit += 1;
  }

  void Report(benchmark::State& state, bool fromAssets) const {
    state.counters["tries"] = tries / levels;
    state.counters["placed_share"] = wanted > 0 ? placed / wanted : 0;
    state.counters["budget_hits"] = budgetHit;
    state.SetLabel(fromAssets ? "game content" : "built-in words");
  }
};

void BM_PuzzleLevel(benchmark::State& state) {
  const int iterator = static_cast<int>(state.range(0));
  const bool fromAssets = SetUpContent(static_cast<size_t>(iterator) + 1);
  RiddleManager* riddles = RiddleManager::GetInstance();
  RiddleManager::gameMode = kGameModePuzzles;
  riddles->currentId = 1;
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  Totals totals;
  for (auto _ : state) {
    pack->iterator = iterator;
    auto crossword = std::make_unique<Crossword>();
    if (!riddles->NextRiddle(crossword.get())) state.SkipWithError("no level");
    totals.Add(riddles->lastStats, crossword->words.size());
    benchmark::DoNotOptimize(crossword->segments.data());
  }
  totals.Report(state, fromAssets);
}
BENCHMARK(BM_PuzzleLevel)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// A fresh pass through a theme, and its last unsolved word among solved ones.
void BM_StudyLevel(benchmark::State& state) {
  const bool lastWord = state.range(0) == 1;
  const bool fromAssets = SetUpContent(1);
  RiddleManager* riddles = RiddleManager::GetInstance();
  RiddleManager::gameMode = kGameModeStudy;
  auto& themes = InfoManager::GetInstance()->studyThemes;
  Totals totals;
  size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t index = next++ % themes.size();
    ThemeDef& theme = themes[index];
    bool first = true;
    for (auto& entry : theme.words) {
      entry.second.used = lastWord && !first;
      first = false;
    }
    state.ResumeTiming();
    riddles->currentId = static_cast<int>(index);
    auto crossword = std::make_unique<Crossword>();
    if (riddles->NextRiddleForStudy(crossword.get())) totals.Add(riddles->lastStats, crossword->words.size());
    benchmark::DoNotOptimize(crossword->segments.data());
  }
  totals.Report(state, fromAssets);
}
BENCHMARK(BM_StudyLevel)->ArgName("lastWord")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// GenerateCrossWords alone, eight words of six letters, on a fixed random sequence.
void BM_Layout8Words(benchmark::State& state) {
  std::vector<CrossedWord> input;
  for (const std::string& text : kPuzzles[0]) {
    if (input.size() < 8) input.emplace_back(QelHelpers::utf8_to_utf16(text), static_cast<int64_t>(input.size()));
  }
  std::mt19937 engine(1);
  engine::setRandomSource([&engine] { return std::uniform_int_distribution<int>(0, 2147483647)(engine); });
  size_t placed = 0, layouts = 0;
  auto crossword = std::make_unique<Crossword>();  // its grid is large: made once
  for (auto _ : state) {
    crossword->GenerateCrossWords(input);
    placed += crossword->words.size();
    ++layouts;
    benchmark::DoNotOptimize(crossword->words.data());
  }
  engine::setRandomSource(nullptr);
  state.counters["placed"] = static_cast<double>(placed) / static_cast<double>(layouts);
}
BENCHMARK(BM_Layout8Words)->Unit(benchmark::kMicrosecond);

// The time of each level of a sweep, and the levels that ran into the time budget.
class LevelTimes {
 public:
  // Times one build; `build` runs the generator, whose stats tell whether it hit the budget.
  template <typename Build>
  void Time(RiddleManager* riddles, Build build) {
    const auto start = std::chrono::steady_clock::now();
    build();
    ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (riddles->lastStats.elapsed > 0.5f) {
      ++budgetHits_;
    } else {
      withinBudget_ += ms_.back();
    }
  }

  void Clear() { *this = LevelTimes(); }

  // Mean, 99th percentile and worst, and the mean of the levels that placed every word in time.
  void Report(benchmark::State& state, bool fromAssets) {
    std::sort(ms_.begin(), ms_.end());
    double sum = 0;
    for (double m : ms_) sum += m;
    state.counters["levels"] = static_cast<double>(ms_.size());
    state.counters["mean_ms"] = sum / static_cast<double>(ms_.size());
    state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
    state.counters["worst_ms"] = ms_.back();
    state.counters["budget_hits"] = budgetHits_;
    state.counters["mean_within_budget_ms"] = withinBudget_ / static_cast<double>(ms_.size() - budgetHits_);
    state.SetLabel(fromAssets ? "game content" : "built-in words");
  }

 private:
  std::vector<double> ms_;
  int budgetHits_ = 0;
  double withinBudget_ = 0;
};

// Every language the words of the given groups are written in.
template <typename Groups>
std::set<std::string> LanguagesOf(const Groups& groups) {
  std::set<std::string> langs;
  for (const auto& group : groups) {
    for (const auto& word : group.words) {
      for (const auto& text : word.second.texts) langs.insert(text.first);
    }
  }
  return langs;
}

// Every puzzle of the pack in every language of its words, as a level past the first pack
// (6 to 8 words): layout within the time budget and the cut, timed one by one.
void BM_EveryPuzzleLevel(benchmark::State& state) {
  const bool fromAssets = SetUpContent(1);
  RiddleManager* riddles = RiddleManager::GetInstance();
  RiddleManager::gameMode = kGameModePuzzles;
  riddles->currentId = 1;
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  const std::set<std::string> langs = LanguagesOf(pack->puzzles);
  const int packId = pack->id;
  pack->id = 2;  // the word count of any pack but the first
  const std::string lang = LangManager::currentLang;
  LevelTimes times;
  for (auto _ : state) {
    times.Clear();
    for (const std::string& l : langs) {
      LangManager::currentLang = l;
      for (size_t i = 0; i < pack->puzzles.size(); ++i) {
        pack->iterator = static_cast<int>(i);
        auto crossword = std::make_unique<Crossword>();
        times.Time(riddles, [&] { riddles->NextRiddle(crossword.get()); });
        benchmark::DoNotOptimize(crossword->segments.data());
      }
    }
  }
  pack->id = packId;
  LangManager::currentLang = lang;
  times.Report(state, fromAssets);
}
BENCHMARK(BM_EveryPuzzleLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every study theme in every language of its words, as the first level of a pass (4 of its
// unsolved words), timed one by one.
void BM_EveryStudyLevel(benchmark::State& state) {
  const bool fromAssets = SetUpContent(1);
  RiddleManager* riddles = RiddleManager::GetInstance();
  RiddleManager::gameMode = kGameModeStudy;
  auto& themes = InfoManager::GetInstance()->studyThemes;
  for (ThemeDef& theme : themes) {
    for (auto& entry : theme.words) entry.second.used = false;
  }
  const std::set<std::string> langs = LanguagesOf(themes);
  const std::string lang = Profile::GetInstance()->GetStudyLang();
  LevelTimes times;
  for (auto _ : state) {
    times.Clear();
    for (const std::string& l : langs) {
      Profile::GetInstance()->SetStudyLang(l);
      for (size_t i = 0; i < themes.size(); ++i) {
        riddles->currentId = static_cast<int>(i);
        auto crossword = std::make_unique<Crossword>();
        times.Time(riddles, [&] { riddles->NextRiddleForStudy(crossword.get()); });
        benchmark::DoNotOptimize(crossword->segments.data());
      }
    }
  }
  Profile::GetInstance()->SetStudyLang(lang);
  times.Report(state, fromAssets);
}
BENCHMARK(BM_EveryStudyLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
