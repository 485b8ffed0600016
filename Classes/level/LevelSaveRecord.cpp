/*
 * Turns the level in play into a JSON record in the profile's save document, and rebuilds the
 * level from it. Save writes the record into the "progress" member of the current theme's or
 * pack's entry, and RenderFromSave looks it up through the same Entry. Loading has two stages:
 * ReadLevel and ReadCell copy the JSON into plain SavedLevel and SavedCell values and check them,
 * and tiles, pieces and labels are created only once the whole record has passed. A refusal
 * therefore leaves the layer as it was, and RenderFromSave returns false. The JSON keys are
 * repeated as literals on both sides, so a key changed in Save must change in the readers too.
 */
#include <rapidjson/document.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/base/Log.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "level/TransFont.h"
#include "puzzle/Crossword.h"
#include "puzzle/RiddleManager.h"

namespace {

// A crossword fits the generator's grid, and the board is at most twice its side.
constexpr int kMaxRiddleSide = Crossword::kGridSide;
// The header sets kMaxBoardSide to 256, so this holds only while Crossword::kGridSide is 128.
// Changing one of them alone stops the build instead of making OnBoard refuse or admit the wrong
// cells.
static_assert(LevelLayer::kMaxBoardSide == 2 * kMaxRiddleSide);
// The study strip's left margin and its height above the bottom.
constexpr float kStripMargin = 20;
constexpr float kStripY = 50;
// The record keeps no connector colour, so a restored hint link is drawn in this one whatever it
// had before.
const engine::Color3B kConnectorColor(0, 0, 0);

using Value = rapidjson::Value;

// One tile of the record, read and checked before anything is built.
struct SavedCell {
  std::string letter;
  bool solved = false;
  // Where the tile stands on the board now, as opposed to home, its cell in the solved crossword.
  GridPos at{-1, -1};
  int verWord = -1, verLetter = -1;
  bool verEdge = false;
  int horWord = -1, horLetter = -1;
  bool horEdge = false;
  GridPos home{-1, -1};
  // A link is read only from its left or upper tile. The matching target is meaningful only while
  // its flag is true.
  bool right = false, bottom = false;
  GridPos rightTarget{-1, -1}, bottomTarget{-1, -1};
};

// Holds copies and no pointers into the document or to nodes, so it can be dropped half filled
// when a check fails.
struct SavedLevel {
  int rows = 0, cols = 0;
  std::vector<std::pair<int, std::string>> words;
  // Free of duplicates, in the order of the record.
  std::vector<int> solved;
  std::vector<std::vector<SavedCell>> pieces;
  // The board side the tiles need.
  int side = 0;
};

// Needs a JSON object: RapidJSON asserts when FindMember is called on any other type, so callers
// test IsObject first. The result points into the document and goes stale once that object is
// modified.
const Value* Member(const Value& object, const char* key) {
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

// Leaves *out alone on failure. IsInt also refuses a number stored as 3.0 and one too large for a
// 32-bit int, so neither is rounded or cut.
bool ReadInt(const Value& object, const char* key, int* out) {
  const Value* value = Member(object, key);
  if (!value || !value->IsInt()) return false;
  *out = value->GetInt();
  return true;
}

bool ReadBool(const Value& object, const char* key, bool* out) {
  const Value* value = Member(object, key);
  if (!value || !value->IsBool()) return false;
  *out = value->GetBool();
  return true;
}

bool ReadString(const Value& object, const char* key, std::string* out) {
  const Value* value = Member(object, key);
  if (!value || !value->IsString()) return false;
  // The explicit length keeps text whole even if it contains a null character.
  out->assign(value->GetString(), value->GetStringLength());
  return true;
}

// Tests against the largest board there may be, since the real one does not exist yet while a
// record is read: rows and columns 0 to 255 pass.
bool OnBoard(const GridPos& at) {
  return at.row >= 0 && at.col >= 0 && at.row < LevelLayer::kMaxBoardSide && at.col < LevelLayer::kMaxBoardSide;
}

// The word id of a tile is -1 or a word of the level; its letter index is -1 only without a word.
bool KnownWord(const std::set<int>& words, int id, int letter) {
  // The two must agree: word -1 with letter 3 is refused, just like word 7 with letter -1.
  if (id == -1) return letter == -1;
  return words.count(id) > 0 && letter >= 0 && letter < kMaxRiddleSide;
}

// The partner cell of an optional connector: false when the keys are there but unusable.
bool ReadTarget(const Value& cell, const char* key, const char* rowKey, const char* colKey, bool* present,
                GridPos* target) {
  *present = cell.HasMember(key);
  // An absent key is the normal case of a tile without a link and counts as success. Only the
  // key's presence matters; its value is not looked at.
  if (!*present) return true;
  return ReadInt(cell, rowKey, &target->row) && ReadInt(cell, colKey, &target->col) && OnBoard(*target);
}

// Null when the record is whole; else what is wrong with it.
const char* ReadCell(const Value& object, const SavedLevel& level, const std::set<int>& words, SavedCell* cell) {
  if (!object.IsObject()) return "a cell is not an object";
  if (!ReadString(object, "letter", &cell->letter) || !ReadBool(object, "solved", &cell->solved) ||
      !ReadInt(object, "row", &cell->at.row) || !ReadInt(object, "col", &cell->at.col) ||
      !ReadInt(object, "verWordIndex", &cell->verWord) || !ReadInt(object, "verLetterIndex", &cell->verLetter) ||
      !ReadBool(object, "verLetterEdge", &cell->verEdge) || !ReadInt(object, "horWordIndex", &cell->horWord) ||
      !ReadInt(object, "horLetterIndex", &cell->horLetter) || !ReadBool(object, "horLetterEdge", &cell->horEdge) ||
      !ReadInt(object, "myPosRow", &cell->home.row) || !ReadInt(object, "myPosCol", &cell->home.col)) {
    return "a cell member is missing or of the wrong type";
  }
  // This also bounds the side computed in ReadLevel: at.row + 1 can be 256 at most.
  if (!OnBoard(cell->at)) return "a cell lies off the board";
  if (cell->home.row < 0 || cell->home.col < 0 || cell->home.row >= level.rows || cell->home.col >= level.cols) {
    return "a cell's solution lies outside the crossword";
  }
  if (!KnownWord(words, cell->verWord, cell->verLetter) || !KnownWord(words, cell->horWord, cell->horLetter)) {
    return "a cell names a word that is not in levelWords";
  }
  // Partners are checked for range only. Whether a tile stands there is known once all pieces are
  // built, so RenderFromSave settles that through CellAt.
  if (!ReadTarget(object, "rightHintConnector", "rightHintConnectorTargetRow", "rightHintConnectorTargetCol",
                  &cell->right, &cell->rightTarget) ||
      !ReadTarget(object, "bottomHintConnector", "bottomHintConnectorTargetRow", "bottomHintConnectorTargetCol",
                  &cell->bottom, &cell->bottomTarget)) {
    return "a hint connector's partner is unusable";
  }
  return nullptr;
}

// Returns null when the record is usable, else the reason for the log. The order matters: the
// crossword size bounds each tile's home, and the word ids must be collected before the tiles that
// refer to them.
const char* ReadLevel(const Value& record, SavedLevel* level) {
  if (!ReadInt(record, "riddleSizeRows", &level->rows) || !ReadInt(record, "riddleSizeCols", &level->cols)) {
    return "no crossword size";
  }
  if (level->rows < 1 || level->cols < 1 || level->rows > kMaxRiddleSide || level->cols > kMaxRiddleSide) {
    return "the crossword size is out of range";
  }

  const Value* words = Member(record, "levelWords");
  if (!words || !words->IsArray() || words->Empty()) return "no levelWords";
  std::set<int> ids;
  for (const Value& word : words->GetArray()) {
    std::pair<int, std::string> entry;
    if (!word.IsObject() || !ReadInt(word, "uid", &entry.first) || !ReadString(word, "val", &entry.second)) {
      return "a word is not a uid and a val";
    }
    // wordTexts is keyed by uid, so a repeated id would overwrite the first text yet still add a
    // second label to the strip.
    if (!ids.insert(entry.first).second) return "a word id is listed twice";
    level->words.push_back(std::move(entry));
  }

  const Value* solved = Member(record, "solvedWords");
  if (!solved || !solved->IsArray()) return "no solvedWords";
  std::set<int> solvedIds;
  for (const Value& id : solved->GetArray()) {
    if (!id.IsInt() || !ids.count(id.GetInt())) return "a solved word is not in levelWords";
    // A repeated id is merely skipped here, so solvedWords gets each word once.
    if (solvedIds.insert(id.GetInt()).second) level->solved.push_back(id.GetInt());
  }

  const Value* segments = Member(record, "segments");
  if (!segments || !segments->IsArray() || segments->Empty()) return "no segments";
  // Both sets span all the pieces, so an overlap between two different pieces is caught as well as
  // one inside a piece.
  std::set<std::pair<int, int>> standing, homes;
  bool allSolved = true;
  level->side = 0;
  for (const Value& segment : segments->GetArray()) {
    const Value* cells = segment.IsObject() ? Member(segment, "cells") : nullptr;
    if (!cells || !cells->IsArray() || cells->Empty()) return "a segment has no cells";
    std::vector<SavedCell> piece;
    for (const Value& object : cells->GetArray()) {
      SavedCell cell;
      if (const char* damage = ReadCell(object, *level, ids, &cell)) return damage;
      // The grid holds one tile per cell, so a second tile on the same cell could not be found
      // through CellAt. Two tiles with one home could not both reach their solution.
      if (!standing.insert({cell.at.row, cell.at.col}).second || !homes.insert({cell.home.row, cell.home.col}).second) {
        return "two tiles share a cell";
      }
      allSolved = allSolved && cell.solved;
      // The board is square, so the farthest row or column decides: a lone tile at row 11, column
      // 4 needs a side of 12.
      level->side = std::max({level->side, cell.at.row + 1, cell.at.col + 1});
      piece.push_back(std::move(cell));
    }
    level->pieces.push_back(std::move(piece));
  }
  // A won level has nothing left to play; its record would bring it back at every launch.
  if (allSolved) return "every tile is solved";
  // A word listed as solved is never tested again: with a tile of it unsolved the level could
  // not be won. Solving a word solves exactly its tiles.
  auto listed = [&solvedIds](int word) { return word >= 0 && solvedIds.count(word) > 0; };
  for (const std::vector<SavedCell>& piece : level->pieces) {
    for (const SavedCell& cell : piece) {
      // Say horizontal word 7 is listed and vertical word 9 is not. The tile where they cross must
      // be solved, and the other tiles of 9 must not be unless another listed word runs through
      // them. The test works both ways, so a solved tile without a listed word is refused too.
      if (cell.solved != (listed(cell.horWord) || listed(cell.verWord))) {
        return "the solved words and the solved tiles disagree";
      }
    }
  }
  return nullptr;
}

rapidjson::Document& SaveDocument() { return *Profile::GetInstance()->GetSaveDocument(); }

// The record's entry in the save document, or null.
Value* Entry(bool study, int id) {
  // Finds an entry but never creates one: without a collection or an entry for this id, Save
  // writes nothing and RenderFromSave reports no record.
  rapidjson::Document& doc = SaveDocument();
  if (!doc.IsObject()) return nullptr;
  auto collection = doc.FindMember(study ? "studyLevels" : "puzzleLevels");
  if (collection == doc.MemberEnd() || !collection->value.IsObject()) return nullptr;
  // JSON member names are strings, so id 12 is looked up as "12".
  const std::string key = std::to_string(id);
  auto entry = collection->value.FindMember(key.c_str());
  if (entry == collection->value.MemberEnd() || !entry->value.IsObject()) return nullptr;
  return &entry->value;
}

// Copies the characters into the document's allocator. A value that only referred to the string
// would dangle once the tile or label owning it is gone.
Value Text(const std::string& text, rapidjson::Document::AllocatorType& alloc) {
  return Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), alloc);
}

}  // namespace

// Builds a complete new record from the live level and replaces the previous one. It changes the
// document in memory only and does not write it out.
void LevelLayer::Save() {
  // Once every tile is solved the level is over; the winning drop has removed its record.
  if (CheckForWin()) return;
  const bool study = RiddleManager::gameMode == kGameModeStudy;
  InfoManager* info = InfoManager::GetInstance();
  ThemeDef* theme = study ? info->GetStudyThemeDef(packId) : nullptr;
  PackDef* pack = study ? nullptr : info->GetPackDef(packId);
  if (study && !theme) return;
  Value* entry = Entry(study, study ? theme->id : pack->id);
  if (!entry) return;

  // Every value below must come from this allocator, because the record ends up inside the same
  // document and has to live as long as it does.
  auto& alloc = SaveDocument().GetAllocator();
  Value record(rapidjson::kObjectType);
  // Checked on loading for a pack only; a study record is matched by its cwLang instead.
  record.AddMember("lang", Text(LangManager::currentLang, alloc), alloc);
  record.AddMember("themeId", packId, alloc);
  record.AddMember("riddleSizeRows", riddleSize.row, alloc);
  record.AddMember("riddleSizeCols", riddleSize.col, alloc);

  Value words(rapidjson::kArrayType);
  for (const auto& [uid, text] : wordTexts) {  // the map keeps them in increasing id
    Value word(rapidjson::kObjectType);
    word.AddMember("uid", uid, alloc);
    word.AddMember("val", Text(text, alloc), alloc);
    words.PushBack(word, alloc);
  }
  // AddMember and PushBack move their argument and leave it null, so words, like the other values
  // built here, must not be used after being added.
  record.AddMember("levelWords", words, alloc);

  Value solved(rapidjson::kArrayType);
  for (int id : solvedWords) solved.PushBack(id, alloc);
  record.AddMember("solvedWords", solved, alloc);

  // Tiles stand in the record on their grid cells, partners too: a piece held by the finger
  // or flying back is drawn between cells.
  Value pieces(rapidjson::kArrayType);
  for (const SegmentDefinition* segment : segments) {
    Value cellsValue(rapidjson::kArrayType);
    for (const CellSprite* cell : segment->cells) {
      Value object(rapidjson::kObjectType);
      object.AddMember("letter", Text(cell->letter, alloc), alloc);
      object.AddMember("solved", cell->solved, alloc);
      object.AddMember("row", cell->row, alloc);
      object.AddMember("col", cell->col, alloc);
      object.AddMember("verWordIndex", cell->verWordIndex, alloc);
      object.AddMember("verLetterIndex", cell->verLetterIndex, alloc);
      object.AddMember("verLetterEdge", cell->verLetterEdge, alloc);
      object.AddMember("horWordIndex", cell->horWordIndex, alloc);
      object.AddMember("horLetterIndex", cell->horLetterIndex, alloc);
      object.AddMember("horLetterEdge", cell->horLetterEdge, alloc);
      object.AddMember("myPosRow", cell->myPosRow, alloc);
      object.AddMember("myPosCol", cell->myPosCol, alloc);
      // The partner is stored as a grid cell, since a pointer would mean nothing at the next
      // launch. A connector without a partner has no cell to name and is left out.
      if (cell->rightHintConnector && cell->rightHintPartner) {
        const GridPos target(cell->rightHintPartner->row, cell->rightHintPartner->col);
        object.AddMember("rightHintConnector", true, alloc);
        object.AddMember("rightHintConnectorTargetRow", target.row, alloc);
        object.AddMember("rightHintConnectorTargetCol", target.col, alloc);
      }
      // ReadCell does not read this key or topHintConnector; loading sets both ends of a link from
      // the right or bottom record.
      if (cell->leftHintConnector) object.AddMember("leftHintConnector", true, alloc);
      if (cell->bottomHintConnector && cell->bottomHintPartner) {
        const GridPos target(cell->bottomHintPartner->row, cell->bottomHintPartner->col);
        object.AddMember("bottomHintConnector", true, alloc);
        object.AddMember("bottomHintConnectorTargetRow", target.row, alloc);
        object.AddMember("bottomHintConnectorTargetCol", target.col, alloc);
      }
      if (cell->topHintConnector) object.AddMember("topHintConnector", true, alloc);
      cellsValue.PushBack(object, alloc);
    }
    Value piece(rapidjson::kObjectType);
    piece.AddMember("cells", cellsValue, alloc);
    pieces.PushBack(piece, alloc);
  }
  record.AddMember("segments", pieces, alloc);

  if (study) {
    // RenderFromSave compares this with the theme's iterator, so the record stops counting once
    // the theme has moved on to another level.
    record.AddMember("iterator", theme->iterator, alloc);
    record.AddMember("cwLang", Text(Profile::GetInstance()->GetStudyLang(), alloc), alloc);
    record.AddMember("clueLang", Text(LangManager::currentLang, alloc), alloc);
  } else {
    record.AddMember("iterator", pack->iterator, alloc);
  }

  // AddMember does not look for an existing name. Without the removal the entry would hold two
  // "progress" members, and FindMember would keep returning the older one.
  entry->RemoveMember("progress");
  entry->AddMember("progress", record, alloc);
}

// False means that no usable record exists and nothing was built. Past CommonInit there is no way
// to fail, so keep new checks above it.
bool LevelLayer::RenderFromSave(bool first) {
  const bool study = RiddleManager::gameMode == kGameModeStudy;
  InfoManager* info = InfoManager::GetInstance();
  ThemeDef* theme = study ? info->GetStudyThemeDef(packId) : nullptr;
  if (study && !theme) return false;
  const int id = study ? theme->id : info->GetPackDef(packId)->id;
  const Value* entry = Entry(study, id);
  const Value* record = entry ? Member(*entry, "progress") : nullptr;
  if (!record) return false;

  // A record of another language or another level is simply not this level's; one that
  // Save could not have written is damaged, and either way a fresh level replaces it.
  const char* damage = nullptr;
  std::string lang;
  int iterator = 0;
  if (!record->IsObject()) {
    damage = "not an object";
  } else if (!ReadString(*record, study ? "cwLang" : "lang", &lang) || !ReadInt(*record, "iterator", &iterator)) {
    damage = "no language or iterator";
  } else if (lang != (study ? Profile::GetInstance()->GetStudyLang() : LangManager::currentLang) ||
             iterator != (study ? theme->iterator : info->GetPackDef(packId)->iterator)) {
    return false;
  }
  SavedLevel level;
  // Runs only for a record whose language and iterator match, so the tiles of another level are
  // never parsed.
  if (!damage) damage = ReadLevel(*record, &level);
  if (damage) {
    engine::log("Level record of %s %d not used (%s); a new level is built", study ? "theme" : "pack", id, damage);
    return false;
  }

  CommonInit(level.rows, level.cols);
  // Pieces may lie farther out than the board CommonInit sets up: with a side of 24, a tile at row
  // 30 makes it 31. The board only grows here. SetBoardSide leaves the grid empty, so it has to
  // run before UpdateGrid.
  if (level.side > gridSize.row) SetBoardSide(level.side);
  RenderCellsBg(first);

  float x = kStripMargin;
  if (study) {
    transStrip = engine::Node::create();
    transStrip->setAnchorPoint(engine::Vec2(0, 0));
  }
  for (const auto& [uid, text] : level.words) {
    wordTexts[uid] = text;
    if (study) AddTransLabel(*theme, uid, &x);
  }
  if (study) {
    addChild(transStrip, 15);
    // AddTransLabel has moved x past the last label. The lower bound of 0 matters when x stays
    // under 30: the starting 20 would give -10.
    transStrip->setContentSize(engine::Size(std::max(0.0f, x - 30), 1));
    transStrip->setPosition(0, kStripY);
  }
  // Comes after the labels are made, since it searches them by word id. A solved word without a
  // label still goes into solvedWords.
  for (int uid : level.solved) {
    solvedWords.push_back(uid);
    auto label = std::find_if(transLabels.begin(), transLabels.end(),
                              [uid](const TransFont* l) { return l->wordId == uid; });
    if (label != transLabels.end()) (*label)->SetSolved(false);
  }

  for (const std::vector<SavedCell>& saved : level.pieces) {
    auto* segment = new SegmentDefinition();
    for (const SavedCell& tile : saved) {
      CellSprite* cell = CellSprite::create();
      if (!cell) continue;
      cell->Init(tile.letter);
      if (tile.solved) cell->SetSolved(false);
      cell->verWordIndex = tile.verWord;
      cell->verLetterIndex = tile.verLetter;
      cell->verLetterEdge = tile.verEdge;
      cell->horWordIndex = tile.horWord;
      cell->horLetterIndex = tile.horLetter;
      cell->horLetterEdge = tile.horEdge;
      cell->myPosRow = tile.home.row;
      cell->myPosCol = tile.home.col;
      segment->cells.push_back(cell);
      // The same tile is listed twice, in its piece and in the layer's list of all tiles; both
      // hold plain pointers to one node.
      cells.push_back(cell);
      // The tile goes to its recorded grid cell, so one that was under the finger during Save
      // comes back aligned.
      cell->setPosition(GetPositionForRowCol(tile.at.row, tile.at.col));
      board->addChild(cell, 2);
      cell->UpdateShadowPosition();
    }
    // Happens only if no tile of the piece could be created. An empty piece has no shape to work
    // with, so it is freed before reaching segments.
    if (segment->cells.empty()) {
      delete segment;
      continue;
    }
    // Recalc and UpdateConnectors work on the piece as a whole, so they wait until its last tile
    // has been added.
    segment->Recalc();
    segment->UpdateConnectors();
    segments.push_back(segment);
  }
  // CellAt reads the grid, so the grid must be filled before the links below can find their tiles.
  UpdateGrid();

  // The left and top connectors come back from their right and bottom partners.
  for (const std::vector<SavedCell>& saved : level.pieces) {
    for (const SavedCell& tile : saved) {
      // Tiles are found again by their recorded cell, which ReadLevel has proved unique. A tile
      // that could not be created is simply absent here.
      CellSprite* cell = CellAt(tile.at.row, tile.at.col);
      if (!cell) continue;
      if (tile.right) {
        // Both ends are set together or not at all: if no tile stands on the partner's cell, the
        // link is dropped and the rest of the level is kept.
        if (CellSprite* target = CellAt(tile.rightTarget.row, tile.rightTarget.col)) {
          cell->SetRightHintConnector(target, kConnectorColor);
          target->SetLeftHintConnector(kConnectorColor);
        }
      }
      if (tile.bottom) {
        if (CellSprite* target = CellAt(tile.bottomTarget.row, tile.bottomTarget.col)) {
          cell->SetBottomHintConnector(target, kConnectorColor);
          target->SetTopHintConnector(kConnectorColor);
        }
      }
    }
  }

  FitView(first);
  if (study) {
    AppearanceAnimation();
    UpdateTitles();
  } else {
    UpdateTitles();
    AppearanceAnimation();
  }
  return true;
}
