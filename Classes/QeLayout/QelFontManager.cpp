#include "QeLayout/QelFontManager.h"

#include <utf8.h>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/StringArray.h"
#include "QeLayout/particles/engXml.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

QelFontManager* QelFontManager::m_instance = nullptr;

QelFontManager* QelFontManager::GetInstance() {
  if (!m_instance) m_instance = new QelFontManager();
  return m_instance;
}

void QelFontManager::Load(const char* path, const std::string& key) {
  const std::string tablePath = path ? path : "";
  // Asked for first, so the picture decodes while the table is parsed.
  const std::string picturePath = PicturePath(tablePath);
  engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(picturePath);

  Drop(key);
  if (!texture) {
    engine::log("Font '%s' has no picture '%s'", key.c_str(), picturePath.c_str());
    return;
  }
  auto document = std::make_unique<engXml>();
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // A missing or malformed table leaves an empty document; text nodes refuse it.
  document->Parse(files->getStringFromFile(files->fullPathForFilename(tablePath)).c_str());
  texture->retain();
  m_tables[key] = QelFont::ReadGlyphTable(document->Root());
  m_fonts[key] = std::move(document);
  m_textures[key] = texture;
}

std::string QelFontManager::PicturePath(const std::string& tablePath) {
  std::string picturePath = tablePath;
  QelHelpers::ReplaceString(picturePath, ".fnt", ".png");
  return picturePath;
}

void QelFontManager::Drop(const std::string& key) {
  m_fonts.erase(key);
  m_tables.erase(key);
  auto texture = m_textures.find(key);
  if (texture == m_textures.end()) return;
  texture->second->release();
  m_textures.erase(texture);
}

engXml* QelFontManager::GetFont(const std::string& key) const {
  auto found = m_fonts.find(key);
  return found == m_fonts.end() ? nullptr : found->second.get();
}

std::shared_ptr<const QelFont::GlyphTable> QelFontManager::GetGlyphTable(const std::string& key) const {
  auto found = m_tables.find(key);
  return found == m_tables.end() ? nullptr : found->second;
}

engine::Texture2D* QelFontManager::GetTexture(const std::string& key) const {
  auto found = m_textures.find(key);
  return found == m_textures.end() ? nullptr : found->second;
}

void QelFontManager::LoadReplacementRules() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const BaseString<char> text(files->getStringFromFile(files->fullPathForFilename("data/LettersRules.txt")).c_str());
  StringArray lines;
  text.Split('\n', lines);
  for (int i = 0; i < lines.Count(); ++i) {
    BaseString<char> line = lines[i];
    line.TrimSpaces();
    BaseString<char> bare = line;
    bare.Trim('\r');
    bare.TrimSpaces();
    if (bare.empty()) continue;
    StringArray parts;
    line.Split('=', parts);
    if (parts.Count() < 2) {
      engine::log("Letter rule without two sides: '%s'", bare.c_str());
      continue;
    }
    BaseString<char> letters = parts[0];
    BaseString<char> replacement = parts[1];
    letters.TrimSpaces();
    replacement.TrimSpaces();
    replacement.Trim('\r');
    if (letters.empty() || replacement.empty() ||
        utf8::find_invalid(letters.begin(), letters.end()) != letters.end() ||
        utf8::find_invalid(replacement.begin(), replacement.end()) != replacement.end()) {
      engine::log("Letter rule skipped: '%s'", line.c_str());
      continue;
    }
    for (auto it = letters.begin(); it != letters.end();) {
      auto start = it;
      utf8::next(it, letters.end());
      m_rules[std::string(start, it)] = replacement;
    }
  }
}

std::string QelFontManager::CheckAndReplace(std::string text) const {
  auto invalid = utf8::find_invalid(text.begin(), text.end());
  if (invalid != text.end()) {
    const std::string fine(text.begin(), invalid);
    engine::log("Invalid UTF-8 encoding detected at line ");
    engine::log("This part is fine: %s", fine.c_str());
    engine::log("Valid length is %d", static_cast<int>(utf8::distance(fine.begin(), fine.end())));
    text = fine;
  }
  text.resize(std::char_traits<char>::length(text.c_str()));
  std::string result;
  result.reserve(text.size());
  for (auto it = text.begin(); it != text.end();) {
    auto start = it;
    utf8::next(it, text.end());
    const std::string letter(start, it);
    auto rule = m_rules.find(letter);
    result += rule == m_rules.end() ? letter : rule->second;
  }
  return result;
}
