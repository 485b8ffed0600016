/*
 * Finds an unsolved word whose pieces are not yet linked, and sells the player a link between
 * them. A word is cut into runs, stretches of neighbouring letters on one piece, and a seam is the
 * join between two runs. FindWordWithOpenSeam picks the word, GetHint chooses seams and takes the
 * coins, and LinkSeam stores the link in the tiles. Those stored partners are the shared state:
 * IsSeamOpen tests them and UpdateHintsLayer draws curves from them.
 */
#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "content/Profile.h"
#include "engine/base/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/WordRun.h"

namespace {

bool Holds(const std::vector<int32_t>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// A word of the list, each entry as likely as the next.
int Pick(const std::vector<int>& words) {
  // The list must not be empty; the search checks that before calling. The clamp covers a draw of
  // exactly 1: with 3 entries it would give index 3 and is held to 2.
  const float n = static_cast<float>(words.size());
  return words[static_cast<size_t>(engine::clampf(engine::random0To1() * n, 0, n - 1))];
}

}  // namespace

namespace {

// A curve from one tile's connector to its partner's, in board space; its colour is the start connector's tint.
void DrawLink(engine::DrawNode* layer, const CellSprite* from, const engine::Vec2& fromPoint, const CellSprite* to,
              const engine::Vec2& toPoint, const engine::Sprite* connector) {
  const engine::Size fromSize = from->getContentSize();
  const engine::Size toSize = to->getContentSize();
  // Connector points count from the tile's corner, while its position is its centre, so half the
  // size is taken off.
  const engine::Vec2 p0 = from->getPosition() + fromPoint - engine::Vec2(fromSize.width / 2, fromSize.height / 2);
  const engine::Vec2 p3 = to->getPosition() + toPoint - engine::Vec2(toSize.width / 2, toSize.height / 2);
  const engine::Vec2 d = p3 - p0;
  const engine::Color3B tint = connector->getColor();
  // Both control points lie at half the height, which bends the line into an S. For d = (100, 40)
  // they are p0 + (30, 20) and p0 + (70, 20).
  layer->drawCubicBezier(p0, p0 + engine::Vec2(0.3f * d.x, 0.5f * d.y), p0 + engine::Vec2(0.7f * d.x, 0.5f * d.y), p3,
                         8, engine::Color4F(tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 0.8f));
}

}  // namespace

void LevelLayer::UpdateHintsLayer() {
  if (hintsLayer) {
    // Everything is redrawn from the tiles' present positions, so calling this after tiles have
    // moved brings the curves along.
    hintsLayer->clear();
    for (const CellSprite* cell : cells) {
      // Links are drawn from their left or upper tile alone, so none is drawn twice.
      if (cell->rightHintPartner && cell->rightHintConnector) {
        DrawLink(hintsLayer, cell, cell->GetRightHintConnectorPos(), cell->rightHintPartner,
                 cell->rightHintPartner->GetLeftHintConnectorPos(), cell->rightHintConnector);
      }
      if (cell->bottomHintPartner && cell->bottomHintConnector) {
        DrawLink(hintsLayer, cell, cell->GetBottomHintConnectorPos(), cell->bottomHintPartner,
                 cell->bottomHintPartner->GetTopHintConnectorPos(), cell->bottomHintConnector);
      }
    }
  }
  UpdateTutorialHand();
}

void LevelLayer::LinkSeam(const std::vector<WordRun>& runs, int seam, bool horizontal) {
  // Seam k joins run k to run k + 1, so seam must be below runs.size() - 1. Both ends get the same
  // colour, which is how the player matches them.
  CellSprite* last = runs[static_cast<size_t>(seam)].lastTile;
  CellSprite* next = runs[static_cast<size_t>(seam) + 1].firstTile;
  const engine::Color3B color = GetRandomColor();
  if (horizontal) {
    last->SetRightHintConnector(next, color);
    next->SetLeftHintConnector(color);
  } else {
    last->SetBottomHintConnector(next, color);
    next->SetTopHintConnector(color);
  }
}

bool LevelLayer::GetHint(bool full) {
  bool horizontal = false;
  std::vector<WordRun> runs;
  const bool found = FindWordWithOpenSeam(&horizontal, &runs);
  if (found) {
    const int seams = static_cast<int>(runs.size()) - 1;
    if (full) {
      // Seams that were linked before are linked again here, with a new colour.
      for (int k = 0; k < seams; ++k) LinkSeam(runs, k, horizontal);
    } else {
      // The search found an open seam, so the draw ends.
      int k;
      do {
        // Three runs have seams 0 and 1; a draw of 0.9 gives 2.7, which the clamp holds to 1.
        k = static_cast<int>(engine::clampf(engine::random0To1() * static_cast<float>(runs.size()), 0,
                                            static_cast<float>(seams - 1)));
      } while (!IsSeamOpen(runs, k, horizontal));
      LinkSeam(runs, k, horizontal);
    }
  }
  if (!found) {
    engine::log("hint not found");
    return false;
  }
  engine::log("Hint found charge coins");
  // Reached only after a link was made, so a failed search costs nothing.
  Profile::GetInstance()->AddCoins(full ? -kFullHintPrice : -kPartialHintPrice);
  PlayCoinSound();
  UpdateMoney();
  return true;
}

bool LevelLayer::IsSeamOpen(const std::vector<WordRun>& runs, int seam, bool horizontal) {
  const CellSprite* tile = runs[static_cast<size_t>(seam)].lastTile;
  // A missing tile counts as closed. The partner is kept on the earlier tile of the seam, so that
  // one is asked.
  return tile && (horizontal ? tile->rightHintPartner : tile->bottomHintPartner) == nullptr;
}

// Tries random words until one has an open seam. On success runs holds at least two entries. On
// failure it may still hold the last word tried, so callers must go by the result.
bool LevelLayer::FindWordWithOpenSeam(bool* horizontal, std::vector<WordRun>* runs) {
  std::vector<int32_t> tried;
  for (;;) {
    // Words enter once per tile, so a word of seven letters is seven times as likely as a single
    // entry. Across and down words share the tried and solved lists, which requires indices that
    // are unique over both directions.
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

    // The map sorts by letter index, so the tiles come out in reading order whatever their order
    // in cells.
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
        // A change of piece closes the run. Letters on pieces A A B B B C give the runs AA, BBB
        // and C, with seams 0 and 1. A word lying on one piece has no seam and is passed over.
        current = piece;
      } else if (piece != current) {
        runs->emplace_back(piece, first, previous);
        first = tile;
        current = piece;
      }
      previous = tile;
    }
    // Nothing follows the final run, so its lastTile is left null; code using the runs may not
    // rely on it.
    if (first) runs->emplace_back(current, first, nullptr);

    for (int k = 0; k + 1 < static_cast<int>(runs->size()); ++k) {
      if (IsSeamOpen(*runs, k, isAcross)) {
        *horizontal = isAcross;
        return true;
      }
    }
    engine::log("Next word");
    tried.push_back(word);
    // Tried words are never solved ones, as the lists above leave those out, so the sum reaches
    // the word count once nothing is left to try.
    if (tried.size() + solvedWords.size() == wordTexts.size()) return false;
  }
}
