/*
 * Decides what follows when a piece is dropped. CheckGrid(segment) tries every tile in both
 * directions; a run that stands whole is merged by CreateNewSegment, paid, and shown by RunCoin,
 * and then the win is scheduled or the level saved. When nothing was solved, CheckGridByLetters
 * looks for a word spelled with misplaced tiles and may swap two pieces, whose landing starts the
 * check again. The grid must match the tiles' row and col before a check, and solvedWords keeps a
 * word from being solved twice.
 */
#include <algorithm>
#include <string>

#include "QeLayout/QelLayout.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "level/CellSprite.h"
#include "level/CoinSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "services/FlurryWrapper.h"

using engine::Vec2;

namespace {

constexpr float kWinDelay = 1.0f;
constexpr float kStudyWinDelay = 1.6f;
// The coin's flight: a pause, a rise, the flight to the counter.
constexpr float kCoinPause = 0.4f;
constexpr float kCoinRise = 0.5f;
constexpr float kCoinFlight = 0.5f;
// How long the counter shows the last coin before the celebration slides the bar away.
constexpr float kLastCoinShown = 0.4f;
constexpr float kSwapSeconds = 0.2f;
constexpr float kViewFitSeconds = 0.2f;
constexpr int kCoinZOrder = 100;

// The word fields of a tile along one direction of the board.
struct Axis {
  // True fixes the row and walks the columns, false the other way round: from row 3, column 5, a
  // horizontal walk starts at 5 and a vertical one at 3.
  bool horizontal;

  int Word(const CellSprite* cell) const { return horizontal ? cell->horWordIndex : cell->verWordIndex; }
  int Letter(const CellSprite* cell) const { return horizontal ? cell->horLetterIndex : cell->verLetterIndex; }
  bool Edge(const CellSprite* cell) const { return horizontal ? cell->horLetterEdge : cell->verLetterEdge; }
  // The cell at position `along` of the line through `at`.
  CellSprite* At(const LevelLayer& level, const GridPos& at, int along) const {
    return horizontal ? level.CellAt(at.row, along) : level.CellAt(along, at.col);
  }
  int Start(const GridPos& at) const { return horizontal ? at.col : at.row; }
  int Length(const LevelLayer& level) const { return horizontal ? level.gridSize.col : level.gridSize.row; }
};

// Walks from `at` one way (step -1 towards the word's start, +1 towards its end) while the
// tiles carry word w with consecutive letter indexes; true when the word's edge was reached.
bool Walk(const LevelLayer& level, const Axis& axis, const GridPos& at, int w, int step,
          std::vector<CellSprite*>& run) {
  int previous = -1;
  for (int k = axis.Start(at); k >= 0 && k < axis.Length(level); k += step) {
    CellSprite* cell = axis.At(level, at, k);
    if (!cell || axis.Word(cell) != w) return false;
    if (previous != -1 && std::abs(axis.Letter(cell) - previous) != 1) return false;
    // Both walks begin on the same tile, so the second would add it again. From letter 2 of a
    // five-letter word the run comes out as 2, 1, 0, 3, 4, not in reading order.
    if (std::find(run.begin(), run.end(), cell) == run.end()) run.push_back(cell);
    previous = axis.Letter(cell);
    // Either end of a word carries the edge flag, so the letter index tells them apart: 0 is the
    // start, anything above it the end.
    const bool atEdge = step < 0 ? axis.Letter(cell) == 0 : axis.Letter(cell) > 0;
    if (axis.Edge(cell) && atEdge) return true;
  }
  return false;
}

// The run of word w through the tile, when the word stands whole and in order; else empty.
std::vector<CellSprite*> SolvedRun(const LevelLayer& level, const Axis& axis, const CellSprite* cell) {
  std::vector<CellSprite*> run;
  const int w = axis.Word(cell);
  // A negative index means the tile has no word in this direction. A solved word is passed over,
  // so its merge and coin happen once.
  if (w < 0 || std::find(level.solvedWords.begin(), level.solvedWords.end(), w) != level.solvedWords.end()) {
    return run;
  }
  const GridPos at(cell->row, cell->col);
  // The grid and the tile must agree on where the tile is, or the walk would start from another
  // tile.
  if (!level.IsOnBoard(at.row, at.col) || level.CellAt(at.row, at.col) != cell) return run;
  // Walk fills the run as it goes, so a failed walk leaves a partial run that has to be emptied.
  if (!Walk(level, axis, at, w, -1, run) || !Walk(level, axis, at, w, +1, run)) run.clear();
  return run;
}

bool IsStudy() { return RiddleManager::gameMode == kGameModeStudy; }

// Drops the level record of a finished level from its pack or theme entry.
void RemoveProgress(const char* member, int id) {
  // Entries are keyed by the decimal id, so id 7 is looked up as "7". Only the document is edited
  // here; the caller has to save the profile afterwards.
  rapidjson::Document* document = Profile::GetInstance()->GetSaveDocument();
  if (!document->IsObject() || !document->HasMember(member) || !(*document)[member].IsObject()) return;
  rapidjson::Value& levels = (*document)[member];
  const std::string key = std::to_string(id);
  auto entry = levels.FindMember(key.c_str());
  if (entry == levels.MemberEnd() || !entry->value.IsObject()) return;
  entry->value.RemoveMember("progress");
}

}  // namespace

void LevelLayer::CheckGrid(SegmentDefinition* segment) {
  if (!segment) return;
  // A solved word may merge the piece away; its tiles stay. Every tile is tried: one drop can
  // complete two words through different tiles, and a word left unlit would leave a board with
  // every tile in place unwon.
  const std::vector<CellSprite*> tiles = segment->cells;
  // Read before any tile is checked, because solving a word adds its coin at once; a higher
  // balance afterwards means that some word paid.
  const double coinsBefore = Profile::GetInstance()->GetCoins();
  bool solved = false;
  for (CellSprite* cell : tiles) {
    if (CheckGrid(cell)) solved = true;
  }
  if (!solved) {
    for (CellSprite* cell : tiles) CheckGridByLetters(GetRowColForPosition(cell->getPosition()));
    return;
  }

  Profile* profile = Profile::GetInstance();
  InfoManager* content = InfoManager::GetInstance();
  if (CheckForWin()) {
    // The last word's coin lands on the counter, and the counter shows it, before the
    // celebration hides the bar and covers the board.
    const bool coinFlies = coinsFly && profile->GetCoins() > coinsBefore;
    // A coin lands after 0.4 + 0.5 + 0.5 s and is shown for 0.4 s more, so the wait is 1.8 s in
    // either mode. Without one it is 1.0 s, or 1.6 s in study mode.
    const float delay = std::max(IsStudy() ? kStudyWinDelay : kWinDelay,
                                 coinFlies ? kCoinPause + kCoinRise + kCoinFlight + kLastCoinShown : 0.0f);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(this, &LevelLayer::WinHandler)}));
    // The finished level is recorded now and not in WinHandler, so leaving during the delay does
    // not lose it.
    if (IsStudy()) {
      if (ThemeDef* theme = content->GetStudyThemeDef(packId)) {
        ++theme->iterator;
        RemoveProgress("studyLevels", theme->id);
        content->SaveTheme(theme);
      }
    } else {
      PackDef* pack = content->GetPackDef(packId);
      ++pack->iterator;
      FlurryWrapper::SendEvent("puzzleCompleted", std::to_string(pack->iterator));
      RemoveProgress("puzzleLevels", pack->id);
      content->SavePack(pack);
    }
    profile->Save();
    return;
  }
  // The theme entry carries the words' coin-paid flags; it goes first, as writing it drops
  // the level record that follows.
  if (IsStudy()) {
    if (ThemeDef* theme = content->GetStudyThemeDef(packId)) content->SaveTheme(theme);
  }
  Save();
  profile->Save();
}

void LevelLayer::CheckGridBySegment(SegmentDefinition* segment) {
  CheckGrid(segment);
  // No finger holds the piece a merge left selected: the next touch must not drag it.
  selectedSegment = nullptr;
}

bool LevelLayer::CheckGrid(CellSprite* cell) {
  bool solved = false;
  // A tile can lie on two words. The first merge deletes pieces, which is why the second pass
  // looks its pieces up afresh.
  for (const Axis axis : {Axis{true}, Axis{false}}) {
    const std::vector<CellSprite*> run = SolvedRun(*this, axis, cell);
    if (run.empty()) continue;
    solved = true;
    const int w = axis.Word(cell);

    std::vector<SegmentDefinition*> pieces;
    for (CellSprite* tile : run) {
      tile->SetSolved(true);
      if (axis.horizontal) {
        tile->ResetHorHintConnectors();
      } else {
        tile->ResetVerHintConnectors();
      }
      SegmentDefinition* piece = GetSegmentForCell(tile);
      // Each piece is listed once: CreateNewSegment would copy the tiles of a repeated piece twice
      // and delete it twice.
      if (piece && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    }
    CreateNewSegment(pieces);
    SoundManager::GetInstance()->PlaySound(eSoundWordSolved);

    int coins = 1;
    // Entered before the next tile of the piece is tried, so that tile finds the word already
    // solved and does not pay again.
    if (std::find(solvedWords.begin(), solvedWords.end(), w) == solvedWords.end()) solvedWords.push_back(w);
    // A study word pays once: the awarded flag lives in the theme entry, which CheckGrid(segment)
    // saves afterwards. A word not found there still pays its 1 coin.
    if (IsStudy()) {
      if (ThemeDef* theme = InfoManager::GetInstance()->GetStudyThemeDef(packId)) {
        auto word = theme->words.find(w);
        if (word != theme->words.end()) {
          if (word->second.awarded) coins = 0;
          word->second.awarded = true;
        }
      }
    }
    CentrizeToWord(w, kViewFitSeconds);
    if (coins > 0) {
      Profile::GetInstance()->AddCoins(coins);
      auto along = [&axis](const CellSprite* tile) {
        return axis.horizontal ? tile->getPosition().x : tile->getPosition().y;
      };
      // The run is not in board order, so its ends are searched for. Tile centres at 50, 150 and
      // 250 give 150, the middle of the word, where the coin appears.
      float low = along(run.front());
      float high = low;
      for (const CellSprite* tile : run) {
        low = std::min(low, along(tile));
        high = std::max(high, along(tile));
      }
      const float middle = low + (high - low) / 2;
      RunCoin(axis.horizontal ? Vec2(middle, cell->getPosition().y) : Vec2(cell->getPosition().x, middle));
    }
    for (TransFont* label : transLabels) {
      if (label->wordId == w) FlyToTranslation(label, run, axis.horizontal);
    }
  }
  return solved;
}

void LevelLayer::CreateNewSegment(const std::vector<SegmentDefinition*>& pieces) {
  // The first merge ends the tutorial. Its pointers are cleared before the pieces below are
  // deleted, so none is left pointing to a deleted piece.
  if (tutorialState == 1) {
    tutorialState = 2;
    tutorialSegment1 = nullptr;
    tutorialSegment2 = nullptr;
    tutorialCell1 = nullptr;
    tutorialCell2 = nullptr;
    tutorialBlocked = false;
    if (tutorialHand) tutorialHand->removeFromParent();
    tutorialHand = nullptr;
    Profile::GetInstance()->SetPuzzleTutorialCompleted(true);
    for (CellSprite* cell : cells) cell->UnsetFaded();
    const std::string text = LangManager::GetInstance()->GetWord(IsStudy() ? "132" : "129");
    if (mainLayout) {
      if (!IsStudy()) {
        if (engine::Node* clue = mainLayout->GetLayoutItem("TEXT_CLUE")) {
          const engine::Color3B green(161, 255, 117);
          const engine::Color3B white(255, 255, 255);
          clue->runAction(engine::Sequence::create(
              {engine::EaseSineOut::create(engine::TintTo::create(0.55f, green)),
               engine::EaseSineIn::create(engine::TintTo::create(0.55f, white)),
               engine::EaseSineOut::create(engine::TintTo::create(0.55f, green)),
               engine::EaseSineIn::create(engine::TintTo::create(0.55f, white))}));
        }
      }
      mainLayout->SetString("TEXT_TUTORIAL", text.c_str());
      ShowTutorialText();
    }
  }

  auto* merged = new SegmentDefinition();
  // Tiles are gathered first, as the cells vectors go with their pieces in the next loop; the
  // tiles themselves stay alive on the board.
  for (SegmentDefinition* piece : pieces) {
    merged->cells.insert(merged->cells.end(), piece->cells.begin(), piece->cells.end());
  }
  for (SegmentDefinition* piece : pieces) {
    segments.erase(std::remove(segments.begin(), segments.end(), piece), segments.end());
    if (selectedSegment == piece) selectedSegment = nullptr;
    delete piece;
  }
  merged->Recalc();
  merged->UpdateConnectors();
  segments.push_back(merged);
  selectedSegment = merged;
  // Select lifts the tiles in the drawing order and Deselect does not lower them again, so
  // UpdateGridOrder has to come after both.
  merged->Select();
  merged->Deselect();
  UpdateGridOrder();
}

// The word index is not used: the view is fitted to the content rect, with columns in y and height
// read as a far edge. For y 2, height 6 and cell size 50 the width is (6 - 2 + 2) * 50 = 300.
void LevelLayer::CentrizeToWord(int, float time) {
  if (!board || cellSize <= 0) return;
  const rect2<float> r = GetContentRect();
  const float width = (r.height - r.y + 2) * static_cast<float>(cellSize);
  const float height = (r.width - r.x + 2) * static_cast<float>(cellSize);
  if (width <= 0 || height <= 0) return;
  const engine::Size window = engine::Director::getInstance()->getWinSizeInPixels();
  // The smaller ratio lets both sides fit. With 1.25 and 1.5 the limit is 0.9 * 1.25 = 1.125: a
  // board at 1.5 shrinks to it, one at 1.0 keeps its scale.
  const float fit = window.width / width > window.height / height ? window.height / height : window.width / width;
  Centrize(board->getScale() > 0.9f * fit ? 0.9f * fit : board->getScale(), time);
}

void LevelLayer::RunCoin(const Vec2& point) {
  engine::Node* target = mainLayout ? mainLayout->GetLayoutItem("PIC_TOPCOIN") : nullptr;
  CoinSprite* coin = coinsFly && board ? CoinSprite::create() : nullptr;
  // Without a target or a coin the counter and the sound follow at once. With coinsFly off this is
  // the normal path and is not logged.
  if (!target || !coin) {
    if (coinsFly) engine::log("LevelLayer: no coin picture to fly to");
    UpdateMoney();
    PlayCoinSound();
    return;
  }
  const engine::Size size = target->getContentSize();
  const Vec2 end = convertToNodeSpace(target->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
  const Vec2 start = convertToNodeSpace(board->convertToWorldSpace(point));
  coin->setPosition(start);
  // Invisible during the 0.4 s pause, the coin grows while rising until 0.9 s, lands at 1.4 s and
  // is removed 3 s later.
  coin->setScale(0);
  coin->Init();
  if (coin->GetParticlesNode()) addChild(coin->GetParticlesNode(), kCoinZOrder);
  addChild(coin, kCoinZOrder);
  // Landed, the coin is gone and its trail stops: what the trail left fades out before both go.
  coin->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kCoinPause),
       engine::Spawn::create({engine::EaseSineOut::create(engine::ScaleTo::create(kCoinRise, 1)),
                              engine::EaseSineOut::create(engine::MoveBy::create(kCoinRise, Vec2(0, 40)))}),
       engine::Spawn::create({engine::RotateBy::create(kCoinFlight, 360),
                              engine::EaseSineOut::create(engine::MoveTo::create(kCoinFlight, end)),
                              engine::EaseSineOut::create(engine::ScaleTo::create(kCoinFlight, target->getScale()))}),
       engine::FadeOut::create(0), engine::CallFunc::create(coin, &CoinSprite::StopTrail),
       engine::CallFunc::create(this, &LevelLayer::UpdateMoney),
       engine::CallFunc::create(this, &LevelLayer::PlayCoinSound), engine::DelayTime::create(3),
       engine::CallFunc::create([coin] { coin->KillMe(); })}));
}

void LevelLayer::PlayCoinSound() {
  if (!won) SoundManager::GetInstance()->PlaySound(eSoundGetCoin);
}

void LevelLayer::MoveToUnsolvedTranslation() {}

// Finds words that read right but have tiles out of place. True is returned only when the line
// also holds a tile from outside the word; the word's own tiles in the wrong order give false,
// though effects and a swap may still follow.
bool LevelLayer::CheckGridByLetters(GridPos pos) {
  bool result = false;
  CellSprite* wrong = nullptr;
  CellSprite* correct = nullptr;
  for (const Axis axis : {Axis{true}, Axis{false}}) {
    if (!IsOnBoard(pos.row, pos.col) || !CellAt(pos.row, pos.col)) break;
    // Goes back to the first tile before a gap, so k - start is the letter index expected at k.
    // From column 4 with tiles in 2 to 5, start is 2 and four tiles are read.
    int start = axis.Start(pos);
    while (start > 0 && axis.At(*this, pos, start - 1)) --start;
    std::string text;
    for (int k = start; k < axis.Length(*this) && axis.At(*this, pos, k); ++k) text += axis.At(*this, pos, k)->letter;

    for (const auto& [id, wordText] : wordTexts) {
      if (wordText != text) continue;
      bool same = true;
      for (int k = start; k < axis.Length(*this); ++k) {
        const CellSprite* cell = axis.At(*this, pos, k);
        if (cell && axis.Word(cell) != id) same = false;
      }
      bool flagged = false;
      for (int k = start; k < axis.Length(*this) && axis.At(*this, pos, k); ++k) {
        CellSprite* cell = axis.At(*this, pos, k);
        // The word's own tiles are judged by letter index, a mixed line by word. In LEVEL with the
        // two E tiles exchanged, place 1 holds letter 3 and place 3 holds letter 1, so both are
        // misplaced.
        const bool misplaced = same ? axis.Word(cell) == id && axis.Letter(cell) != k - start : axis.Word(cell) != id;
        if (!misplaced) continue;
        cell->PlayWrongEffect2();
        if (!wrong) wrong = cell;
        if (CellSprite* right = GetCellForIndexes(id, k - start)) {
          right->PlayCorrectEffect2();
          if (!correct) correct = right;
          flagged = true;
        }
      }
      if (!same) result = true;
      if (flagged) SoundManager::GetInstance()->PlaySound(eSoundWrongPlace);
    }
  }
  if (wrong && correct) ExchangeSegments(correct, wrong);
  return result;
}

void LevelLayer::ExchangeSegments(CellSprite* correct, CellSprite* wrong) {
  SegmentDefinition* a = GetSegmentForCell(correct);
  SegmentDefinition* b = GetSegmentForCell(wrong);
  // Whole pieces change places, so the shapes must match and both tiles must have the same place
  // in them. With places (0, 1) and (0, 0) the right tile would land one column off.
  if (!a || !b || a == b || !a->HasSameConfiguration(b) || correct->segmentPos != wrong->segmentPos) return;
  // All or nothing: a swap cut short by a tile still moving would leave the grid stale.
  std::vector<std::pair<CellSprite*, CellSprite*>> pairs;
  for (CellSprite* t : a->cells) {
    CellSprite* u = b->GetCellAtSegmentPosition(t->segmentPos);
    if (!u || t->getNumberOfRunningActions() > 0 || u->getNumberOfRunningActions() > 0) return;
    pairs.emplace_back(t, u);
  }
  // Nothing is changed above this point, so a refused swap can return without calling Enable.
  Disable();
  for (size_t i = 0; i < pairs.size(); ++i) {
    CellSprite* t = pairs[i].first;
    CellSprite* u = pairs[i].second;
    const Vec2 pA = t->getPosition();
    const Vec2 pB = u->getPosition();
    u->StopEffect();
    u->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSwapSeconds, pA)));
    t->StopEffect();
    // Only the last pair carries the callback, so it runs once; the moves all take the same time
    // and end together.
    if (i + 1 < pairs.size()) {
      t->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSwapSeconds, pB)));
      continue;
    }
    t->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::MoveTo::create(kSwapSeconds, pB)),
         engine::CallFunc::create([this, a] {
           // The grid is refreshed first, because the word check reads tiles through CellAt and
           // refuses a tile that the grid has elsewhere.
           UpdateGridWOParams();
           // Another check in the meantime may have merged the piece away.
           if (std::find(segments.begin(), segments.end(), a) != segments.end()) CheckGridBySegment(a);
           Enable();
         })}));
  }
}
