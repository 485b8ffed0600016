#include "app/LaunchFileCheck.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/engXml.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"

namespace {

// Lines as the game's readers cut them. A text file the game writes ends with a line end, so
// text after the last one is a line cut short: the file was truncated.
std::optional<std::string> LinesProblem(const std::string& text, std::vector<std::string>* lines) {
  if (text.empty()) return "it is empty";
  QelHelpers::SplitString(text, '\n', lines);
  if (text.back() != '\n') return "it ends in the middle of line " + std::to_string(lines->size());
  return std::nullopt;
}

std::string FieldCount(size_t line, size_t has, size_t wanted) {
  return "line " + std::to_string(line) + " has " + std::to_string(has) + " of its " + std::to_string(wanted) +
         " fields";
}

std::optional<std::string> StringsProblem(const std::string& text) {
  std::vector<std::string> lines;
  if (auto problem = LinesProblem(text, &lines)) return problem;
  std::vector<std::string> header;
  QelHelpers::SplitString(lines[0], ';', &header);
  for (const std::string& code : LangManager::GetInstance()->langCodes) {
    if (std::find(header.begin(), header.end(), code) == header.end()) {
      return "its header has no column for " + code;
    }
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() <= 2) continue;  // the reader skips these too
    std::vector<std::string> cells;
    QelHelpers::SplitString(lines[i], ';', &cells);
    if (cells.size() < header.size()) return FieldCount(i + 1, cells.size(), header.size());
  }
  return std::nullopt;
}

// group names what a line above 1000 starts: a puzzle or a theme.
std::optional<std::string> WordListProblem(const std::string& text, const char* group) {
  constexpr size_t kFields = InfoManager::kFirstTextField + InfoManager::kLanguageCount;
  std::vector<std::string> lines;
  if (auto problem = LinesProblem(text, &lines)) return problem;
  bool grouped = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && lines[i].empty()) continue;
    std::vector<std::string> fields;
    QelHelpers::SplitString(lines[i], ';', &fields);
    if (fields.size() < kFields) return FieldCount(i + 1, fields.size(), kFields);
    if (i > 0 && InfoManager::StartsGroup(fields[0])) grouped = true;
  }
  if (!grouped) return std::string("it holds no ") + group;
  return std::nullopt;
}

// Parsed by the reader every XML file of the game goes through.
std::optional<std::string> XmlProblem(const std::string& text, engXml* xml) {
  if (text.empty()) return "it is empty";
  if (!xml->Parse(text.c_str())) return "it is not well-formed XML";
  return std::nullopt;
}

std::optional<std::string> DecorProblem(const std::string& text) {
  engXml xml;
  if (auto problem = XmlProblem(text, &xml)) return problem;
  for (engXmlNode node = xml.Root().Child(); node.Valid(); node = node.Next()) {
    if (node.Get("file")) return std::nullopt;
  }
  return "it lists no picture";
}

// Only the end of a PNG is read here: its pixels decode on the picture workers while the
// launch goes on, and waiting for them would hold it up. A cut file has lost its end chunk.
std::optional<std::string> PictureProblem(const std::string& name) {
  static const char kEnd[] = "\0\0\0\0IEND\xAE\x42\x60\x82";
  constexpr std::streamoff kEndSize = sizeof kEnd - 1;
  std::ifstream in(engine::FileUtils::getInstance()->fullPathForFilename(name), std::ios::binary);
  char end[kEndSize] = {};
  if (!in.seekg(-kEndSize, std::ios::end) || !in.read(end, kEndSize) || !std::equal(end, end + kEndSize, kEnd)) {
    return "it is cut short: a PNG file ends with an IEND chunk";
  }
  return std::nullopt;
}

std::optional<std::string> LayoutProblem(const std::string& text) {
  engXml xml;
  return XmlProblem(text, &xml);
}

}  // namespace

std::string LaunchFileCheck::Problem::Message() const {
  if (reason.empty()) return "has no " + file + ": is it the game's?";
  return "has a damaged " + file + ": " + reason;
}

std::optional<LaunchFileCheck::Problem> LaunchFileCheck::LoadedFontProblem() {
  QelFontManager* fonts = QelFontManager::GetInstance();
  for (const QelFontManager::KeyedFont& font : GameApplication::kFonts) {
    if (!fonts->GetTexture(font.key)) {
      return Problem{QelFontManager::PicturePath(font.file), "it does not load as a picture"};
    }
    auto table = fonts->GetGlyphTable(font.key);
    if (table && !table->glyphs.empty()) continue;
    // Read again only to say why.
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(font.file);
    engXml xml;
    return Problem{font.file, XmlProblem(text, &xml).value_or("it has no glyphs")};
  }
  return std::nullopt;
}

std::optional<LaunchFileCheck::Problem> LaunchFileCheck::FirstProblem() {
  using Reader = std::optional<std::string> (*)(const std::string&);
  struct File {
    std::string name;
    Reader read;  // null: only found here
    bool byName = false;  // read takes the file's name, not its text
  };
  std::vector<File> files = {{"Lang/strings.csv", StringsProblem}, {"data/LettersRules.txt", nullptr}};
  std::set<std::string> tables;
  for (const QelFontManager::KeyedFont& font : GameApplication::kFonts) {
    if (!tables.insert(font.file).second) continue;
    files.push_back({font.file, nullptr});
    files.push_back({QelFontManager::PicturePath(font.file), PictureProblem, true});
  }
  files.push_back({"data/Puzzles_.csv", [](const std::string& text) { return WordListProblem(text, "puzzle"); }});
  files.push_back({"data/LangPacks_.csv", [](const std::string& text) { return WordListProblem(text, "theme"); }});
  files.push_back({"data/decor.xml", DecorProblem});
  for (const char* layout : GameApplication::kLayouts) {
    files.push_back({std::string("Layouts/") + layout + ".xml", LayoutProblem});
  }

  engine::FileUtils* utils = engine::FileUtils::getInstance();
  for (const File& file : files) {
    if (!utils->isFileExist(file.name)) return Problem{file.name, ""};
    if (!file.read) continue;
    if (auto reason = file.read(file.byName ? file.name : utils->getStringFromFile(file.name))) {
      return Problem{file.name, *reason};
    }
  }
  return std::nullopt;
}
