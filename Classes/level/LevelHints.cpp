#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/WordRun.h"

namespace {

bool Holds(const std::vector<int32_t>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A word of the list, each entry as likely as the next.
int Pick(const std::vector<int>& words) {
  const float n = static_cast<float>(words.size());
  return words[static_cast<size_t>(engine::clampf(engine::random0To1() * n, 0, n - 1))];
}

}  // namespace

// No hints are placed yet, so only the tutorial hand moves here.
void LevelLayer::UpdateHintsLayer() { UpdateTutorialHand(); }

bool LevelLayer::IsSeamOpen(const std::vector<WordRun>& runs, int seam, bool horizontal) {
  const CellSprite* tile = runs[static_cast<size_t>(seam)].lastTile;
  return tile && (horizontal ? tile->rightHintPartner : tile->bottomHintPartner) == nullptr;
}

bool LevelLayer::FindWordWithOpenSeam(bool* horizontal, std::vector<WordRun>* runs) {
  std::vector<int32_t> tried;
  for (;;) {
    std::vector<int> across, down;
    for (const CellSprite* cell : cells) {
      if (cell->horWordIndex >= 0 && !Holds(solvedWords, cell->horWordIndex) && !Holds(tried, cell->horWordIndex)) {
        across.push_back(cell->horWordIndex);
      }
      if (cell->verWordIndex >= 0 && !Holds(solvedWords, cell->verWordIndex) && !Holds(tried, cell->verWordIndex)) {
        down.push_back(cell->verWordIndex);
      }
    }
    bool isAcross;
    int word;
    if (!across.empty() && engine::random0To1() > 0.5f) {
      isAcross = true;
      word = Pick(across);
    } else if (!down.empty()) {
      isAcross = false;
      word = Pick(down);
    } else if (!across.empty()) {
      isAcross = true;
      word = Pick(across);
    } else {
      // Every word tried leaves both lists empty, so the search always ends here at the latest.
      engine::log("hint not exist");
      return false;
    }

    std::map<int, CellSprite*> letters;
    for (CellSprite* cell : cells) {
      if ((isAcross ? cell->horWordIndex : cell->verWordIndex) == word) {
        letters[isAcross ? cell->horLetterIndex : cell->verLetterIndex] = cell;
      }
    }
    runs->clear();
    CellSprite* first = nullptr;
    CellSprite* previous = nullptr;
    SegmentDefinition* current = nullptr;
    for (const auto& letter : letters) {
      CellSprite* tile = letter.second;
      SegmentDefinition* piece = GetSegmentForCell(tile);
      if (!first) {
        first = tile;
        current = piece;
      } else if (piece != current) {
        runs->emplace_back(piece, first, previous);
        first = tile;
        current = piece;
      }
      previous = tile;
    }
    if (first) runs->emplace_back(current, first, nullptr);

    for (int k = 0; k + 1 < static_cast<int>(runs->size()); ++k) {
      if (IsSeamOpen(*runs, k, isAcross)) {
        *horizontal = isAcross;
        return true;
      }
    }
    engine::log("Next word");
    tried.push_back(word);
    if (tried.size() + solvedWords.size() == wordTexts.size()) return false;
  }
}
