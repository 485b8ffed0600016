/*
 * Looks up interface strings by id in the language held in the static currentLang. SetLangByCode
 * picks the language and Load then reads that language's column into the strings map, so a change
 * of language shows in the strings only after another Load. GetWord reads the map, and GetLangRepr
 * goes through it with the ids of its own table.
 */
#include "content/LangManager.h"

#include <algorithm>
#include <cstdio>

#include "QeLayout/QelHelpers.h"
#include "engine/base/FileUtils.h"

std::string LangManager::currentLang = "en";
LangManager* LangManager::m_instance = nullptr;

LangManager* LangManager::GetInstance() {
  if (!m_instance) m_instance = new LangManager();
  return m_instance;
}

LangManager::LangManager()
    : langCodes{"en", "es", "de", "fr", "nl", "it", "ru", "fi", "pl", "el", "cs", "lt", "hu", "ro", "bg"} {}

void LangManager::Load() {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile("Lang/strings.csv");
  std::vector<std::string> lines;
  QelHelpers::SplitString(text, '\n', &lines);
  if (lines.empty()) return;

  std::vector<std::string> header;
  QelHelpers::SplitString(lines[0], ';', &header);
  auto found = std::find(header.begin(), header.end(), currentLang);
  if (found == header.end()) return;
  // The header's position is also the cell index in the rows: with a header of "en;es;de", "de"
  // gives column 2, the third cell.
  const size_t column = static_cast<size_t>(found - header.begin());

  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() <= 2) continue;  // too short to be a row, but it still uses up its id
    std::vector<std::string> cells;
    QelHelpers::SplitString(lines[i], ';', &cells);
    // A row without this column leaves whatever an earlier Load stored under its id.
    if (cells.size() <= column) continue;
    char id[16];
    // The id comes from the line's place, not from a cell: lines[1] becomes "000" and lines[139]
    // "138". A row inserted in the middle therefore shifts the later ids, including those that
    // GetLangRepr spells out.
    std::snprintf(id, sizeof id, "%03d", static_cast<int>(i - 1));
    strings[id] = cells[column];
  }
}

bool LangManager::IsKnownLang(const std::string& code) const {
  return std::find(langCodes.begin(), langCodes.end(), code) != langCodes.end();
}

// The null test must come first, as building a std::string from a null pointer is undefined.
void LangManager::SetLangByCode(const char* code) { currentLang = code && IsKnownLang(code) ? code : "en"; }

std::string LangManager::GetWord(const std::string& id) { return strings[id]; }

std::string LangManager::GetNextLang() const {
  auto found = std::find(langCodes.begin(), langCodes.end(), currentLang);
  if (found == langCodes.end()) return "";
  ++found;
  // The last code, "bg", is followed by the first, "en".
  return found == langCodes.end() ? langCodes.front() : *found;
}

std::string LangManager::GetLangRepr(const std::string& code) {
  static const std::map<std::string, std::string> displayIds = {
      {"en", "000"}, {"es", "001"}, {"de", "002"}, {"fr", "003"}, {"nl", "004"}, {"it", "005"}, {"ru", "006"},
      {"pt", "007"}, {"sv", "008"}, {"da", "009"}, {"no", "010"}, {"fi", "011"}, {"tu", "012"}, {"pl", "013"},
      {"el", "014"}, {"cs", "015"}, {"lt", "016"}, {"lv", "017"}, {"hu", "138"}, {"ro", "142"}, {"bg", "143"},
  };
  auto found = displayIds.find(code);
  return found == displayIds.end() ? "" : GetWord(found->second);
}
