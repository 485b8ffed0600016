/*
 * Keeps fonts by key, each as a glyph table and a texture, and holds the letter replacement rules
 * for text nodes. Load requests the pictures, starts one parse per distinct table file and then
 * registers the keys; GetGlyphTable later waits for the parse if it is still running. Text nodes
 * fetch both parts by key, and pass their strings through CheckAndReplace before laying them out.
 */
#include "QeLayout/QelFontManager.h"

#include <utf8.h>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/StringArray.h"
#include "QeLayout/particles/engXml.h"
#include "QeLayout/particles/engXmlNode.h"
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

void QelFontManager::Load(const char* path, const std::string& key) { Load({{path, key.c_str()}}); }

void QelFontManager::Load(const std::vector<KeyedFont>& fonts) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
  std::vector<engine::Texture2D*> textures;
  std::map<std::string, PendingTable> tables;
  for (const KeyedFont& font : fonts) {
    const std::string tablePath = font.file ? font.file : "";
    // Asked for first, so the picture decodes while the table is parsed.
    const std::string picturePath = PicturePath(tablePath);
    engine::Texture2D* texture = cache->addImage(picturePath);
    // Pushed even when null, so the index stays in step with `fonts` for the second loop.
    textures.push_back(texture);
    if (!texture) {
      engine::log("Font '%s' has no picture '%s'", font.key, picturePath.c_str());
      continue;
    }
    // Keys that name the same file share one parse and one table.
    if (tables.count(tablePath)) continue;
    // Read here, as the file lookup is the main thread's; only the parse runs apart (or, when
    // no thread can be made, at the first use).
    std::string text = files->getStringFromFile(files->fullPathForFilename(tablePath));
    // The task owns the file's text and touches no member of the manager, so it needs no lock.
    tables[tablePath] = std::async([text = std::move(text)] {
      // A missing or malformed table leaves no root; text nodes refuse the key.
      engXml document;
      document.Parse(text.c_str());
      return QelFont::ReadGlyphTable(document.Root());
    });
  }
  for (size_t i = 0; i < fonts.size(); ++i) {
    const std::string key = fonts[i].key;
    // The old entry goes even when the new picture is missing, so the key then has no font at all.
    // When a key appears twice in the list, the later one wins and the earlier retain is released.
    Drop(key);
    if (!textures[i]) continue;
    // Matched by the release in Drop; the manager holds one reference for each registered key.
    textures[i]->retain();
    m_tables[key] = tables[fonts[i].file ? fonts[i].file : ""];
    m_textures[key] = textures[i];
  }
}

std::string QelFontManager::PicturePath(const std::string& tablePath) {
  std::string picturePath = tablePath;
  QelHelpers::ReplaceString(picturePath, ".fnt", ".png");
  return picturePath;
}

void QelFontManager::Drop(const std::string& key) {
  // Only the manager's hold on the table ends here. A node that took it shares ownership and can
  // go on using it.
  m_tables.erase(key);
  auto texture = m_textures.find(key);
  if (texture == m_textures.end()) return;
  texture->second->release();
  m_textures.erase(texture);
}

std::shared_ptr<const QelFont::GlyphTable> QelFontManager::GetGlyphTable(const std::string& key) const {
  auto found = m_tables.find(key);
  // Blocks until the parse is done. An unknown key and a table that could not be read both give
  // null.
  return found == m_tables.end() ? nullptr : found->second.get();
}

engine::Texture2D* QelFontManager::GetTexture(const std::string& key) const {
  auto found = m_textures.find(key);
  // The caller gets a borrowed pointer: the manager's reference ends when the key is dropped or
  // loaded again.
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
    // Used to recognise blank lines, including those that hold just a carriage return, and for the
    // log.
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
    // Both sides must be valid UTF-8: utf8::next throws on broken input, and replacements go
    // straight into texts that are decoded later.
    if (letters.empty() || replacement.empty() ||
        utf8::find_invalid(letters.begin(), letters.end()) != letters.end() ||
        utf8::find_invalid(replacement.begin(), replacement.end()) != replacement.end()) {
      engine::log("Letter rule skipped: '%s'", line.c_str());
      continue;
    }
    for (auto it = letters.begin(); it != letters.end();) {
      auto start = it;
      utf8::next(it, letters.end());
      // Each character on the left gets its own rule, so "ab=c" maps both a and b to c. A later
      // rule for the same character replaces the earlier one.
      m_rules[std::string(start, it)] = replacement;
    }
  }
}

std::string QelFontManager::CheckAndReplace(std::string text) const {
  auto invalid = utf8::find_invalid(text.begin(), text.end());
  if (invalid != text.end()) {
    // Only the valid start of the text is kept. It is copied out first because `invalid` points
    // into `text`, which is overwritten below.
    const std::string fine(text.begin(), invalid);
    engine::log("Invalid UTF-8 encoding detected at line ");
    engine::log("This part is fine: %s", fine.c_str());
    engine::log("Valid length is %d", static_cast<int>(utf8::distance(fine.begin(), fine.end())));
    text = fine;
  }
  // Cuts the text at its first NUL, as later C string reads would stop there anyway.
  text.resize(std::char_traits<char>::length(text.c_str()));
  std::string result;
  result.reserve(text.size());
  for (auto it = text.begin(); it != text.end();) {
    auto start = it;
    utf8::next(it, text.end());
    const std::string letter(start, it);
    auto rule = m_rules.find(letter);
    // One pass, and what a rule puts in is not looked up again: with a=b and b=c, "ab" becomes
    // "bc", not "cc".
    result += rule == m_rules.end() ? letter : rule->second;
  }
  return result;
}
