// A level record (the "progress" member of a pack's or a theme's entry in the save document)
// from arbitrary JSON, taken back by the level screen in both modes. A record it takes builds a
// board whose every tile stands on a board cell the grid gives back, and saved again it reads
// back to the same record.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HeadlessLevel.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"

namespace {

using Value = rapidjson::Value;

rapidjson::Document& Doc() { return *Profile::GetInstance()->GetSaveDocument(); }

Value& Entry(bool study, int id) {
  return Doc()[study ? "studyLevels" : "puzzleLevels"][std::to_string(id).c_str()];
}

std::string Print(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The saved record, or "" when the entry has none.
std::string SavedRecord(bool study, int id) {
  Value& entry = Entry(study, id);
  return entry.HasMember("progress") ? Print(entry["progress"]) : std::string();
}

void CheckBoard(const LevelLayer& level) {
  if (level.segments.empty()) fuzz::Fail("a record was taken without pieces");
  for (const SegmentDefinition* segment : level.segments) {
    if (segment->cells.empty()) fuzz::Fail("an empty piece");
  }
  for (CellSprite* cell : level.cells) {
    const GridPos at = level.GetRowColForPosition(cell->getPosition());
    if (level.CellAt(at.row, at.col) != cell) fuzz::Fail("a tile stands where the grid does not hold it");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartLevelScreen();
  Profile::GetInstance()->SetStudyLang("de");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rapidjson::Document record;
  record.Parse(reinterpret_cast<const char*>(data), size);
  if (record.HasParseError()) return 0;

  InfoManager* info = InfoManager::GetInstance();
  for (bool study : {false, true}) {
    RiddleManager::gameMode = study ? kGameModeStudy : kGameModePuzzles;
    int id = 1;
    if (study) {
      ThemeDef* theme = info->GetStudyThemeDef(1);
      theme->iterator = 0;
      id = theme->id;
      info->SaveTheme(theme);
    } else {
      PackDef* pack = info->GetPackDef(1);
      pack->iterator = 0;
      info->SavePack(pack);
    }
    Value copy(record, Doc().GetAllocator());
    Entry(study, id).AddMember("progress", copy, Doc().GetAllocator());

    LevelLayer* level = fuzz::Level();
    level->packId = 1;  // pack 1, or the theme at index 1
    if (level->RenderFromSave(true)) {
      CheckBoard(*level);
      level->Save();
      const std::string saved = SavedRecord(study, id);
      level->Reset();
      if (!level->RenderFromSave(false)) fuzz::Fail("a saved record is refused: " + saved);
      CheckBoard(*level);
      level->Save();
      if (SavedRecord(study, id) != saved) fuzz::Fail("a saved record reads back changed: " + saved);
    }
    fuzz::ResetLevel();
  }
  return 0;
}
