#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelFont.h"

namespace engine {
class Texture2D;
}

// Bitmap fonts by key (glyph table and picture) and the letter replacement rules that every
// displayed text passes through.
class QelFontManager {
 public:
  static QelFontManager* GetInstance();

  struct KeyedFont {
    const char* file;
    const char* key;
  };
  // Parses the glyph table at `path` and takes its picture (the path with its first ".fnt"
  // made ".png") under `key`, replacing the key's earlier font. A font without a picture
  // is refused: the key is then left without any font.
  void Load(const char* path, const std::string& key);
  // Load for each font, in order; each file's table is parsed once, on a thread of its own,
  // and shared by the keys that name it. Returns once the parses are started: the first use
  // of a key's table waits for its parse.
  void Load(const std::vector<KeyedFont>& fonts);
  // The picture of a glyph table: its path with the first ".fnt" made ".png".
  static std::string PicturePath(const std::string& tablePath);
  // The key's glyphs, read once at Load (waited for here) and shared by its text nodes; a node
  // keeps the table it took when the key is loaded again. Null for a key without a font or a
  // table root.
  std::shared_ptr<const QelFont::GlyphTable> GetGlyphTable(const std::string& key) const;
  engine::Texture2D* GetTexture(const std::string& key) const;

  // Reads "data/LettersRules.txt"; rules for letters already known are replaced.
  void LoadReplacementRules();
  // The text cut at its first malformed UTF-8 byte (and at a NUL), every letter that has a
  // rule replaced in one pass.
  std::string CheckAndReplace(std::string text) const;
  // Forgets every rule (tests start from none).
  void ClearReplacementRules() { m_rules.clear(); }

 private:
  QelFontManager() = default;
  ~QelFontManager() = default;
  void Drop(const std::string& key);

  static QelFontManager* m_instance;
  using PendingTable = std::shared_future<std::shared_ptr<const QelFont::GlyphTable>>;
  std::map<std::string, PendingTable> m_tables;
  std::map<std::string, engine::Texture2D*> m_textures;
  std::map<std::string, std::string> m_rules;
};
