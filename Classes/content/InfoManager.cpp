#include "content/InfoManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>

#include <rapidjson/document.h>

#include <string>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/engXml.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

InfoManager* InfoManager::m_instance = nullptr;
unsigned char InfoManager::fileScrambleKey = 0x5A;

namespace {

constexpr int kGroupIdBase = 1000;

// atoi without its undefined overflow: out-of-range values are clamped to int.
int ParseInt(const std::string& field) {
  long value = std::strtol(field.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Calls onLine(isGroup, id, texts) for every data line of a word list. A line opens a puzzle
// or theme when its id field is above 1000 (the id passed is then the field minus 1000).
// Missing fields read as empty text; a column without a language code in the header is dropped.
void ReadWordList(const std::string& name,
                  const std::function<void(bool, int, const std::map<std::string, std::string>&)>& onLine) {
  std::vector<std::string> lines;
  QelHelpers::SplitString(engine::FileUtils::getInstance()->getStringFromFile(name), '\n', &lines);
  if (lines.empty()) return;

  std::vector<std::string> header;
  QelHelpers::SplitString(lines[0], ';', &header);
  std::vector<std::string> codes;
  for (int k = 0; k < InfoManager::kLanguageCount; ++k) {
    size_t field = InfoManager::kFirstTextField + k;
    codes.push_back(field < header.size() ? Lowered(header[field]) : "");
  }

  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    QelHelpers::SplitString(lines[i], ';', &fields);
    if (fields.size() < 2 || fields[0].empty()) continue;
    std::map<std::string, std::string> texts;
    for (int k = 0; k < InfoManager::kLanguageCount; ++k) {
      if (codes[k].empty()) continue;
      size_t field = InfoManager::kFirstTextField + k;
      texts[codes[k]] = field < fields.size() ? fields[field] : "";
    }
    int v = ParseInt(fields[0]);
    if (InfoManager::StartsGroup(fields[0])) {
      onLine(true, v - kGroupIdBase, texts);
    } else {
      onLine(false, v, texts);
    }
  }
}

WordDef MakeWord(int id, const std::map<std::string, std::string>& texts) {
  WordDef word;
  word.id = id;
  word.texts = texts;
  return word;
}

rapidjson::Document& SaveDocument() {
  rapidjson::Document& doc = *Profile::GetInstance()->GetSaveDocument();
  if (!doc.IsObject()) doc.SetObject();  // only before the profile has loaded
  return doc;
}

// Puts entry under name in the root's object member group, replacing every earlier member of
// that name. A group of another type holds nothing readable and is replaced by an object.
void ReplaceEntry(const char* group, const std::string& name, rapidjson::Value& entry) {
  rapidjson::Document& doc = SaveDocument();
  auto& alloc = doc.GetAllocator();
  auto found = doc.FindMember(group);
  if (found == doc.MemberEnd()) {
    doc.AddMember(rapidjson::StringRef(group), rapidjson::Value(rapidjson::kObjectType), alloc);
    found = doc.FindMember(group);
  } else if (!found->value.IsObject()) {
    found->value.SetObject();
  }
  rapidjson::Value& entries = found->value;
  while (entries.EraseMember(name.c_str())) {  // keeps the order of the other entries
  }
  entries.AddMember(rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), alloc), entry,
                    alloc);
}

// The object saved under name in the root's member group, or null.
const rapidjson::Value* FindEntry(const char* group, const std::string& name) {
  const rapidjson::Document& doc = SaveDocument();
  auto entries = doc.FindMember(group);
  if (entries == doc.MemberEnd() || !entries->value.IsObject()) return nullptr;
  auto entry = entries->value.FindMember(name.c_str());
  if (entry == entries->value.MemberEnd() || !entry->value.IsObject()) return nullptr;
  return &entry->value;
}

void ReadInt(const rapidjson::Value& entry, const char* key, int& field) {
  auto found = entry.FindMember(key);
  if (found != entry.MemberEnd() && found->value.IsInt()) field = found->value.GetInt();
}

void ReadBool(const rapidjson::Value& entry, const char* key, bool& field) {
  auto found = entry.FindMember(key);
  if (found != entry.MemberEnd() && found->value.IsBool()) field = found->value.GetBool();
}

// Calls mark on every word of the theme whose id the array key lists.
template <typename Mark>
void ForListedWords(const rapidjson::Value& entry, const char* key, ThemeDef* theme, Mark mark) {
  auto found = entry.FindMember(key);
  if (found == entry.MemberEnd() || !found->value.IsArray()) return;
  for (const rapidjson::Value& id : found->value.GetArray()) {
    if (!id.IsInt()) continue;
    auto word = theme->words.find(id.GetInt());
    if (word != theme->words.end()) mark(word->second);  // a word no longer in the list is skipped
  }
}

}  // namespace

bool InfoManager::StartsGroup(const std::string& idField) { return ParseInt(idField) > kGroupIdBase; }

InfoManager* InfoManager::GetInstance() {
  if (!m_instance) m_instance = new InfoManager();
  return m_instance;
}

void InfoManager::LoadPacks() {
  PackDef fresh;
  fresh.id = 1;
  packs[1] = fresh;
  PackDef& pack = packs[1];
  ReadWordList("data/Puzzles_.csv", [&](bool isPuzzle, int id, const std::map<std::string, std::string>& texts) {
    if (isPuzzle) {
      PuzzleDef puzzle;
      puzzle.id = id;
      puzzle.names = texts;
      pack.puzzles.push_back(puzzle);
    } else if (!pack.puzzles.empty()) {  // a word before the first puzzle belongs nowhere
      pack.puzzles.back().words[id] = MakeWord(id, texts);
    }
  });
}

void InfoManager::LoadLangPacks() {
  // Only the themes of this file take its words: earlier ones are already complete.
  const size_t firstNew = studyThemes.size();
  ReadWordList("data/LangPacks_.csv", [&](bool isTheme, int id, const std::map<std::string, std::string>& texts) {
    if (isTheme) {
      ThemeDef theme;
      theme.id = id;
      theme.names = texts;
      theme.color = {255, 255, 255};
      studyThemes.push_back(theme);
    } else if (studyThemes.size() > firstNew) {
      studyThemes.back().words[id] = MakeWord(id, texts);
    }
  });
}

void InfoManager::LoadWords() {
  LoadPacks();
  LoadLangPacks();
  LoadDecor();
  for (ThemeDef& theme : studyThemes) ApplySave(&theme);
  for (auto& entry : packs) ApplySave(&entry.second);
}

void InfoManager::SavePack(const PackDef* pack) {
  auto& alloc = SaveDocument().GetAllocator();
  rapidjson::Value entry(rapidjson::kObjectType);
  entry.AddMember("themeId", pack->id, alloc);
  entry.AddMember("cwLang", rapidjson::Value(LangManager::currentLang.c_str(), alloc), alloc);
  entry.AddMember("iterator", pack->iterator, alloc);
  ReplaceEntry("puzzleLevels", std::to_string(pack->id), entry);
}

void InfoManager::SaveTheme(const ThemeDef* theme) {
  auto& alloc = SaveDocument().GetAllocator();
  rapidjson::Value entry(rapidjson::kObjectType);
  entry.AddMember("themeId", theme->id, alloc);
  entry.AddMember("iterator", theme->iterator, alloc);
  entry.AddMember("completed", theme->completed, alloc);
  entry.AddMember("inReplay", theme->inReplay, alloc);
  rapidjson::Value used(rapidjson::kArrayType);
  for (const auto& word : theme->words) {
    if (word.second.used) used.PushBack(word.first, alloc);
  }
  rapidjson::Value awarded(rapidjson::kArrayType);
  for (const auto& word : theme->words) {
    if (word.second.awarded) awarded.PushBack(word.first, alloc);
  }
  entry.AddMember("usedWords", used, alloc);
  entry.AddMember("awardedWords", awarded, alloc);
  ReplaceEntry("studyLevels", std::to_string(theme->id), entry);
}

void InfoManager::ApplySave(ThemeDef* theme) {
  const rapidjson::Value* entry = FindEntry("studyLevels", std::to_string(theme->id));
  if (!entry) return;
  ReadInt(*entry, "iterator", theme->iterator);
  ReadBool(*entry, "completed", theme->completed);
  ReadBool(*entry, "inReplay", theme->inReplay);
  ForListedWords(*entry, "usedWords", theme, [](WordDef& word) { word.used = true; });
  ForListedWords(*entry, "awardedWords", theme, [](WordDef& word) { word.awarded = true; });
}

void InfoManager::ApplySave(PackDef* pack) {
  const rapidjson::Value* entry = FindEntry("puzzleLevels", std::to_string(pack->id));
  if (!entry) return;
  int iterator = pack->iterator;
  ReadInt(*entry, "iterator", iterator);
  // A negative index would reach before the first puzzle; one past the end means finished, and
  // nothing lies further (the menu shows iterator + 1).
  if (iterator >= 0) pack->iterator = std::min(iterator, static_cast<int>(pack->puzzles.size()));
}

ThemeDef* InfoManager::GetCurrentStudyThemeDef() { return GetStudyThemeDef(Profile::GetInstance()->GetIterator()); }

void InfoManager::LoadDecor() {
  const std::string text = engine::FileUtils::getInstance()->getStringFromFile("data/decor.xml");
  engXml xml;
  if (text.empty() || !xml.Parse(text.c_str())) return;
  for (engXmlNode node = xml.Root().Child(); node.Valid(); node = node.Next()) {
    const char* file = node.Get("file");
    if (!file) {
      engine::log("data/decor.xml: <%s> without a file attribute skipped", node.Value());
      continue;
    }
    // A decor names a picture of gfx/decors/; a spelling with folders in it could name one
    // picture twice (each with its own limit) or one outside.
    if (!QelHelpers::IsPlainName(file)) {
      engine::log("data/decor.xml: decor file '%s' is not a plain name; skipped", file);
      continue;
    }
    const char* rotate = node.Get("rotateAllowed");
    const char* limit = node.Get("limit");
    DecorDef decor;
    decor.path = std::string("gfx/decors/") + file + ".png";
    decor.rotateAllowed = rotate && ParseInt(rotate) == 1;
    decor.limit = limit ? ParseInt(limit) : 0;
    decors.push_back(decor);
  }
}

DecorDef* InfoManager::GetRandomDecor() {
  if (decors.empty()) return nullptr;
  const int n = static_cast<int>(decors.size());
  // r reaches 1 and the scale is n + 1, so the clamp folds the top slot onto the last entry.
  const float x = engine::clampf(engine::random0To1() * static_cast<float>(n + 1), 0.0f, static_cast<float>(n - 1));
  return &decors[static_cast<size_t>(x)];
}

PackDef* InfoManager::GetPackDef(int id) { return &packs[id]; }

ThemeDef* InfoManager::GetStudyThemeDef(int index) {
  if (index < 0 || static_cast<size_t>(index) >= studyThemes.size()) return nullptr;
  return &studyThemes[index];
}

void InfoManager::EncodeFile(const std::string& sourcePath, const std::string& destinationPath) const {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(sourcePath);
  text.resize(std::min(text.size(), text.find('\0')));
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ fileScrambleKey);
  text.push_back('\0');
  engine::FileUtils::getInstance()->writeStringToFile(text, destinationPath);
}

std::string InfoManager::DecodeFile(const std::string& path) const {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
  // Only the final zero byte ends the text: a byte equal to the key scrambles to zero too.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) ^ fileScrambleKey);
  text.push_back('\0');
  return text;
}
