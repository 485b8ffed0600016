// The level record in the save document: what Save writes, what RenderFromSave takes back,
// and the records it refuses.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "support/LogCapture.h"

namespace {

using Value = rapidjson::Value;

std::string Json(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

std::vector<std::string> Keys(const Value& object) {
  std::vector<std::string> keys;
  for (const auto& member : object.GetObject()) keys.push_back(member.name.GetString());
  return keys;
}

// One tile as the player sees it: where it stands, what it shows and belongs to, which piece
// holds it (by the board cell of the piece's first tile) and its hint connectors.
using TileState = std::tuple<int, int, std::string, bool, int, int, int, int, int, int, int, bool, bool, bool, bool>;

std::vector<TileState> Board(LevelLayer* level) {
  std::vector<TileState> tiles;
  for (SegmentDefinition* piece : level->segments) {
    const int pieceKey = piece->cells[0]->row * 1000 + piece->cells[0]->col;
    for (CellSprite* c : piece->cells) {
      tiles.emplace_back(c->row, c->col, c->letter, c->solved, c->myPosRow, c->myPosCol, c->horWordIndex,
                         c->horLetterIndex, c->verWordIndex, c->verLetterIndex, pieceKey, c->rightHintConnector != nullptr,
                         c->leftHintConnector != nullptr, c->bottomHintConnector != nullptr,
                         c->topHintConnector != nullptr);
    }
  }
  std::sort(tiles.begin(), tiles.end());
  return tiles;
}

class LevelSaveRecordTest : public LevelTest {
 protected:
  void TearDown() override {
    LangManager::currentLang = "en";
    LevelTest::TearDown();
  }

  static rapidjson::Document& Doc() { return *Profile::GetInstance()->GetSaveDocument(); }
  static Value& PackEntry() { return Doc()["puzzleLevels"]["1"]; }
  static Value* Record() {
    Value& entry = PackEntry();
    return entry.HasMember("progress") ? &entry["progress"] : nullptr;
  }

  // Puts the piece where none of its tiles covers another piece's, nearest the top-left corner.
  static bool MoveToFreeCells(LevelLayer* level, SegmentDefinition* piece) {
    for (int row = 0; row + piece->size.row <= level->gridSize.row; ++row) {
      for (int col = 0; col + piece->size.col <= level->gridSize.col; ++col) {
        bool free = true;
        for (CellSprite* c : piece->cells) {
          CellSprite* there = level->CellAt(row + c->segmentPos.row, col + c->segmentPos.col);
          free = free && (!there || piece->HasCell(there));
        }
        if (!free) continue;
        piece->SetPosition(GridPos(row, col), static_cast<float>(level->cellSize), level->gridSize.row, 0);
        level->UpdateGrid();
        return true;
      }
    }
    return false;
  }

  // The level closed and opened again, as the back button and the menu's puzzles button do.
  LevelLayer* Reopen() {
    scene()->CloseLevel();
    step(2);
    LevelLayer* level = OpenLevel();
    step(40);
    return level;
  }

  // The document as text without the pack's level record.
  static std::string AllButTheRecord() {
    rapidjson::Document copy;
    copy.CopyFrom(Doc(), copy.GetAllocator());
    copy["puzzleLevels"]["1"].RemoveMember("progress");
    return Json(copy);
  }
};

}  // namespace

TEST_F(LevelSaveRecordTest, ASavedLevelComesBackTheSame) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  // Play a little: one piece moved, one word solved, one hint link between two pieces.
  SegmentDefinition* moved = level->segments.back();
  ASSERT_TRUE(MoveToFreeCells(level, moved));
  const int word = level->wordTexts.begin()->first;
  for (CellSprite* c : level->cells) {
    if (c->horWordIndex == word || c->verWordIndex == word) c->SetSolved(false);
  }
  level->solvedWords.push_back(word);
  CellSprite* a = level->segments[0]->cells[0];
  CellSprite* b = level->segments[1]->cells[0];
  a->SetRightHintConnector(b, engine::Color3B(0, 0, 0));
  b->SetLeftHintConnector(engine::Color3B(0, 0, 0));
  a->SetBottomHintConnector(nullptr, engine::Color3B(0, 0, 0));  // no partner: not kept
  InfoManager::GetInstance()->SavePack(InfoManager::GetInstance()->GetPackDef(1));
  level->Save();
  ASSERT_NE(Record(), nullptr);
  const std::string record = Json(*Record());
  std::vector<TileState> before = Board(level);
  // The partnerless connector is not in the record, so it is not expected back.
  for (TileState& t : before) {
    if (std::get<0>(t) == a->row && std::get<1>(t) == a->col) std::get<13>(t) = false;
  }
  const std::map<int, std::string> words = level->wordTexts;
  const size_t pieces = level->segments.size();

  LevelLayer* again = Reopen();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Board(again), before);
  EXPECT_EQ(again->wordTexts, words);
  EXPECT_EQ(again->solvedWords, std::vector<int>{word});
  EXPECT_EQ(again->segments.size(), pieces);
  EXPECT_EQ(InfoManager::GetInstance()->GetPackDef(1)->iterator, 0);
  // Nothing is written back on the way in, and the restored level saves the same record.
  EXPECT_EQ(Json(*Record()), record);
  again->Save();
  EXPECT_EQ(Json(*Record()), record);
}

TEST_F(LevelSaveRecordTest, ALevelBuiltOnAVeryTallWindowComesBack) {
  // Fitted 768 wide, the window is 26214 pixels tall: 524 cells without a limit on the board.
  ScreenTest::Reopen({120, 4096});
  LevelLayer* level = OpenLevel();
  step(40);
  ASSERT_NE(Record(), nullptr);
  const std::vector<TileState> before = Board(level);
  LogCapture log;
  level = Reopen();
  for (const std::string& line : log.lines()) EXPECT_NE(line.find("Level record"), 0u) << line;
  EXPECT_EQ(Board(level), before);
}

TEST_F(LevelSaveRecordTest, TheRecordHoldsItsMembersInOrder) {
  LevelLayer* level = BareLevel(3, 7);
  level->packId = 1;
  AddPiece(level, {{0, 0}, {0, 1}});
  level->UpdateGrid();
  level->wordTexts = {{7, "AA"}, {3, "AB"}};
  level->segments[0]->cells[0]->horWordIndex = 7;
  level->segments[0]->cells[0]->horLetterIndex = 0;
  InfoManager::GetInstance()->SavePack(InfoManager::GetInstance()->GetPackDef(1));
  level->Save();
  ASSERT_NE(Record(), nullptr);
  const Value& record = *Record();
  EXPECT_EQ(Keys(PackEntry()).back(), "progress");
  EXPECT_EQ(Keys(record), (std::vector<std::string>{"lang", "themeId", "riddleSizeRows", "riddleSizeCols",
                                                    "levelWords", "solvedWords", "segments", "iterator"}));
  EXPECT_EQ(Json(record["levelWords"]), R"([{"uid":3,"val":"AB"},{"uid":7,"val":"AA"}])");
  EXPECT_EQ(Json(record["segments"][0]["cells"][0]),
            R"({"letter":"A","solved":false,"row":0,"col":0,"verWordIndex":-1,"verLetterIndex":-1,)"
            R"("verLetterEdge":false,"horWordIndex":7,"horLetterIndex":0,"horLetterEdge":false,"myPosRow":0,)"
            R"("myPosCol":0})");

  // Without its pack entry there is nowhere to keep it.
  Doc()["puzzleLevels"].RemoveMember("1");
  level->Save();
  EXPECT_FALSE(Doc()["puzzleLevels"].HasMember("1"));
}

// The winning drop removes the record and moves the iterator on; a save in the second before
// the celebration (the back button, a hint) must not write the solved board under the new
// iterator, or that board would come back at every later launch.
TEST_F(LevelSaveRecordTest, ASolvedLevelIsNeverSaved) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  for (CellSprite* c : level->cells) c->SetSolved(false);
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  pack->iterator = 1;
  InfoManager::GetInstance()->SavePack(pack);
  level->Save();
  EXPECT_EQ(Record(), nullptr);
}

TEST_F(LevelSaveRecordTest, TheRecordIsTakenBackOnlyInItsLanguage) {
  std::vector<ThemeDef>* themes = InfoManager::GetInstance()->GetStudyThemesDef();
  const std::vector<ThemeDef> savedThemes = *themes;
  ThemeDef theme;
  theme.id = 42;
  for (int id : {5, 6}) {
    WordDef word;
    word.id = id;
    word.texts = {{"en", id == 5 ? "HOUSE" : "TREE"}, {"fr", id == 5 ? "MAISON" : "ARBRE"}};
    theme.words[id] = word;
  }
  themes->assign(1, theme);
  Profile* profile = Profile::GetInstance();

  // mode, interface language and study language when the level is taken back, kept?
  const std::tuple<int, const char*, const char*, bool> cases[] = {
      {kGameModePuzzles, "en", "de", true},  {kGameModePuzzles, "de", "de", false},
      {kGameModePuzzles, "en", "fr", true},  {kGameModeStudy, "fr", "de", true},
      {kGameModeStudy, "en", "fr", false},
  };
  for (const auto& [mode, lang, studyLang, kept] : cases) {
    const std::string what = std::string(mode == kGameModeStudy ? "study" : "puzzles") + " in " + lang + "/" + studyLang;
    RiddleManager::gameMode = mode;
    LangManager::currentLang = "en";
    profile->SetStudyLang("de");
    LevelLayer* level = BareLevel(3, 7);
    level->packId = mode == kGameModeStudy ? 0 : 1;
    AddPiece(level, {{0, 0}, {0, 1}});
    level->UpdateGrid();
    level->wordTexts = {{5, "AA"}, {6, "AB"}};
    level->solvedWords = {6};
    if (mode == kGameModeStudy) {
      InfoManager::GetInstance()->SaveTheme(&(*themes)[0]);
    } else {
      InfoManager::GetInstance()->SavePack(InfoManager::GetInstance()->GetPackDef(1));
    }
    level->Save();
    level->removeFromParent();

    LangManager::currentLang = lang;
    profile->SetStudyLang(studyLang);
    LevelLayer* back = BareLevel(3, 7);
    back->packId = level->packId;
    EXPECT_EQ(back->RenderFromSave(true), kept) << what;
    EXPECT_EQ(back->cells.size(), kept ? 2u : 0u) << what;
    if (kept) {
      EXPECT_EQ(back->wordTexts, level->wordTexts) << what;
      EXPECT_EQ(back->transStrip != nullptr, mode == kGameModeStudy) << what;
      if (mode == kGameModeStudy) {
        // The strip is back at its place, in the interface language, the solved word dimmed.
        ASSERT_NE(back->transStrip, nullptr) << what;
        EXPECT_EQ(back->transStrip->getPosition(), engine::Vec2(0, 50)) << what;
        ASSERT_EQ(back->transLabels.size(), 2u) << what;
        EXPECT_EQ(back->transLabels[0]->label->GetString(), "MAISON") << what;
        EXPECT_EQ(back->transLabels[0]->label->getOpacity(), 255) << what;
        EXPECT_LT(back->transLabels[1]->label->getOpacity(), 255) << what;
      } else {
        EXPECT_EQ(back->transStrip, nullptr) << what;
      }
    }
    back->removeFromParent();
  }
  *themes = savedThemes;
  profile->SetStudyLang("");
}

TEST_F(LevelSaveRecordTest, AnotherLanguageBuildsANewLevelWhoseRecordReplacesTheOld) {
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  for (PuzzleDef& puzzle : pack->puzzles) {
    for (auto& word : puzzle.words) word.second.texts["de"] = word.second.texts["en"];
  }
  ASSERT_NE(OpenLevel(), nullptr);
  step(40);
  ASSERT_NE(Record(), nullptr);
  ASSERT_EQ(std::string((*Record())["lang"].GetString()), "en");
  LangManager::currentLang = "de";
  LogCapture log;
  ASSERT_NE(Reopen(), nullptr);
  ASSERT_NE(Record(), nullptr);
  EXPECT_EQ(std::string((*Record())["lang"].GetString()), "de");
  EXPECT_FALSE(log.contains("Level record"));  // another language is no damage
}

// Records Save never writes: each builds a fresh level with one log line, and the rest of the
// save stays as it was.
TEST_F(LevelSaveRecordTest, ADamagedRecordGivesAFreshLevelAndKeepsTheRestOfTheSave) {
  using Damage = std::function<void(Value& record, rapidjson::Document::AllocatorType& alloc)>;
  auto cell = [](Value& record, int piece, int index) -> Value& { return record["segments"][piece]["cells"][index]; };
  const std::pair<const char*, Damage> cases[] = {
      {"not an object", [](Value& r, auto&) { r.SetInt(5); }},
      {"rows as text", [](Value& r, auto&) { r["riddleSizeRows"].SetString("3"); }},
      {"huge rows", [](Value& r, auto&) { r["riddleSizeRows"].SetInt(2000000000); }},
      {"no columns", [](Value& r, auto&) { r["riddleSizeCols"].SetInt(0); }},
      {"language as a number", [](Value& r, auto&) { r["lang"].SetInt(1); }},
      {"no segments", [](Value& r, auto&) { r["segments"].SetArray(); }},
      {"an empty piece", [](Value& r, auto&) { r["segments"][0]["cells"].SetArray(); }},
      {"a tile below the board", [&](Value& r, auto&) { cell(r, 0, 0)["row"].SetInt(100000); }},
      {"a tile left of the board", [&](Value& r, auto&) { cell(r, 0, 0)["col"].SetInt(-1); }},
      {"a solution outside the crossword", [&](Value& r, auto&) { cell(r, 0, 0)["myPosRow"].SetInt(99); }},
      {"a letter as a number", [&](Value& r, auto&) { cell(r, 0, 0)["letter"].SetInt(7); }},
      {"a solved flag as a number", [&](Value& r, auto&) { cell(r, 0, 0)["solved"].SetInt(1); }},
      {"two tiles on one cell",
       [&](Value& r, auto&) {
         cell(r, 1, 0)["row"].SetInt(cell(r, 0, 0)["row"].GetInt());
         cell(r, 1, 0)["col"].SetInt(cell(r, 0, 0)["col"].GetInt());
       }},
      {"a tile in two pieces",
       [&](Value& r, auto& alloc) {
         Value copy(cell(r, 0, 0), alloc);
         r["segments"][1]["cells"].PushBack(copy, alloc);
       }},
      {"a solved word not in the level", [](Value& r, auto& alloc) { r["solvedWords"].PushBack(99999, alloc); }},
      {"a solved word whose tiles are not solved",
       [](Value& r, auto& alloc) { r["solvedWords"].PushBack(r["levelWords"][0]["uid"].GetInt(), alloc); }},
      {"a solved tile of no solved word", [&](Value& r, auto&) { cell(r, 0, 0)["solved"].SetBool(true); }},
      {"a tile of a word not in the level", [&](Value& r, auto&) { cell(r, 0, 0)["horWordIndex"].SetInt(99999); }},
      {"a word without its text", [](Value& r, auto&) { r["levelWords"][0].RemoveMember("val"); }},
      {"a hint partner off the board",
       [&](Value& r, auto& alloc) {
         cell(r, 0, 0).AddMember("rightHintConnector", true, alloc);
         cell(r, 0, 0).AddMember("rightHintConnectorTargetRow", -5, alloc);
         cell(r, 0, 0).AddMember("rightHintConnectorTargetCol", 0, alloc);
       }},
      {"every tile solved",
       [](Value& r, auto&) {
         for (Value& piece : r["segments"].GetArray()) {
           for (Value& c : piece["cells"].GetArray()) c["solved"].SetBool(true);
         }
       }},
  };
  ASSERT_NE(OpenLevel(), nullptr);
  step(40);
  ASSERT_NE(Record(), nullptr);
  ASSERT_GE((*Record())["segments"].Size(), 2u);
  rapidjson::Document good;
  good.CopyFrom(*Record(), good.GetAllocator());

  for (const auto& [what, damage] : cases) {
    Record()->CopyFrom(good, Doc().GetAllocator());
    damage(*Record(), Doc().GetAllocator());
    Profile::GetInstance()->Save();
    const std::string rest = AllButTheRecord();
    LogCapture log;
    LevelLayer* level = Reopen();
    ASSERT_NE(level, nullptr) << what;
    const auto refusals = std::count_if(log.lines().begin(), log.lines().end(),
                                        [](const std::string& line) { return line.find("Level record") == 0; });
    EXPECT_EQ(refusals, 1) << what;
    EXPECT_FALSE(level->cells.empty()) << what;
    EXPECT_EQ(AllButTheRecord(), rest) << what;
    // The fresh level's record replaced the damaged one and is whole.
    ASSERT_NE(Record(), nullptr) << what;
    EXPECT_TRUE(Record()->IsObject() && (*Record())["segments"].Size() > 0) << what;
  }
}
