#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QeLayout/particles/vec2.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class engXmlNode;

namespace engine {
class SpriteBatchNode;
}

// One character of a laid-out line.
struct TextLineChar {
  uint16_t code = 0;
  engine::Color3B color;
  float scale = 1.0f;
};

// A text in one of the keyed bitmap fonts: every glyph is a sprite of one batch on the
// font's picture. Alignment packs the horizontal part (0 left, 1 centre, 2 right) in bits
// 0-3 and the vertical part (0 top, 1 centre, 2 bottom) in bits 15-18.
class QelFont : public engine::Node {
 public:
  struct Char {
    int code = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int advx = 0;
    int dx = 0;
    int dy = 0;
  };
  struct KerningPair {
    uint16_t c1 = 0;
    uint16_t c2 = 0;
    int offset = 0;
  };
  struct TextLine {
    std::vector<TextLineChar> chars;
    float width = 0;
  };
  // Settings a font was generated with; kept with the node, read by nothing.
  struct FontGenCfg {
    std::string name;
  };
  // What a glyph table file holds, read once per font key and shared, read-only, by every
  // node of that key. An attribute the file lacks reads as 0.
  struct GlyphTable {
    bool charFlags[16] = {};
    int charBorderLeft = 0;
    int charBorderRight = 0;
    int charBorderUp = 0;
    int charBorderDown = 0;
    int fontHeight = 0;
    int fontWidth = 0;
    int fontWeight = 0;
    int charDx = 0;
    int lineDy = 0;
    int imgWidth = 0;
    int imgHeight = 0;
    int spaceWidth = 0;
    // In file order; the index finds a code's glyph (a later duplicate wins).
    std::vector<Char> glyphs;
    std::map<uint16_t, int> glyphIndex;
    // In file order, searched by binary search.
    std::vector<KerningPair> kerningPairs;
  };
  // Null when the root is not valid.
  static std::shared_ptr<const GlyphTable> ReadGlyphTable(const engXmlNode& root);

  // Nothing sets it; when on, a line may break after any character.
  static bool allowBreaks;
  // The smallest share of its height a text that shrinks to its width is drawn at on one line.
  static constexpr float kReadableShare = 0.6f;

  static QelFont* create();
  bool init() override;

  // Takes the glyphs and picture of a font key. On false the node holds no font, and text
  // operations on it do nothing.
  bool Load(const char* key);
  // Takes the key's font afresh from the manager (undoing Shift and Expand) on a new, empty
  // batch at the font's own height. The text is kept but not laid out again.
  bool Reload();
  // The rules live in the font manager; a node reads none of its own.
  void LoadReplacementRules(const char* fileName);
  // Move or grow every glyph's rectangle in the picture, in picture pixels.
  void Shift(int dx, int dy);
  void Expand(int dw, int dh);

  // Text height in node pixels; takes effect at the next lay-out.
  void SetHeight(int value);
  int GetHeight() const { return height; }
  // Wrap width in node pixels; 0 or less: no wrapping.
  void SetWidth(int value) { width = value; }
  int GetWidth() const { return width; }
  // On: the text is not wrapped at the width; a line wider than it makes the whole text
  // smaller until it fits (line feeds still break). A line that would come out below the
  // readable share of the height breaks in two at its most even space first. Takes effect
  // at the next lay-out.
  void SetShrinkToWidth(bool value) { shrinkToWidth = value; }
  bool GetShrinkToWidth() const { return shrinkToWidth; }
  void SetLineSpacing(int value) { lineSpacing = value; }
  int GetLineSpacing() const { return lineSpacing; }
  void SetAlign(int value) { align = value; }
  int GetAlign() const { return align; }
  void SetHAlign(int h) { align = h + (GetVAlign() << 15); }
  int GetHAlign() const { return align & 15; }
  void SetVAlign(int v) { align = GetHAlign() + (v << 15); }
  int GetVAlign() const { return (align >> 15) & 15; }

  // The font's line height: the height of its first glyph record.
  int StringHeight() const;
  void CalcScale();
  const Char* GetCharByCode(uint16_t code) const;
  int GetKerning(uint16_t c1, uint16_t c2) const;
  static bool PairLess(const KerningPair& a, const KerningPair& b);
  // Applies the advance of a space-like code and gives null, else gives the code's glyph
  // (null when the font has none).
  const Char* GetCharAndOffset(uint16_t code, uint16_t next, vec2<int>& pen, bool unscaled, float scale) const;
  // The same on a float pen moving by `direction` (1 forwards, -1 backwards) at `scale`.
  const Char* GetCharAndOffset(uint16_t code, uint16_t next, float direction, vec2<float>& pen,
                               const vec2<float>& scale) const;
  void DrawChar(uint16_t code, uint16_t next, vec2<int>& pen, float scale, const engine::Color3B& charColor);
  // Glyphs are drawn by DrawChar; there are no quads of their own.
  void DrawCharToQuads(uint16_t code, uint16_t next, vec2<int>& pen, float scale, const engine::Color3B& charColor);
  // Node pixels, size tags not counted.
  int StringWidth(const std::vector<TextLineChar>& chars) const;
  int StringWidth(const std::vector<uint16_t>& codes) const;
  // A UTF-8 text as Print draws it; a wide text one code per element.
  int StringWidth(const char* text) const;
  int StringWidth(const wchar_t* text) const;
  // (StringWidth, StringHeight).
  vec2<int> StringSize(const char* text) const;
  vec2<int> StringSize(const wchar_t* text) const;

  // Draws a UTF-8 text on one line from `pen` (the top-left of its first glyph), white at the
  // node's height, beside whatever the batch holds; no rules, tags or wrapping.
  void Print(vec2<int> pen, const char* text);
  void PrintToQuads(vec2<int> pen, const char* text);
  // The same with the pen placed by a packed alignment (see SetAlign): x, x centred or x right
  // within boxWidth; y, y + (boxHeight - line height) / 2 or y + boxHeight - line height.
  // Other alignment values put the pen at 0.
  void PrintToQuads(float x, float y, float boxWidth, float boxHeight, int textAlign, const char* text);
  // Draws the current text as Print does from (0, 0), starting a new line at every line feed.
  void UpdateString();

  // Lays a new text out (after the letter rules); the same text again only when forced.
  void SetString(const char* newText, bool force);
  // Lays the current text out again, after a change of size, spacing or alignment.
  void UpdateLines();
  void MakeLines();
  // Widest line by the lines' height, line spacing not counted.
  engine::Size GetSize() const { return realSize; }
  void MatchContentSizeToRealSize();
  const std::string& GetString() const { return text; }

  void setColor(const engine::Color3B& value) override;
  const engine::Color3B& getColor() const override { return color; }
  void setOpacity(uint8_t value) override;
  uint8_t getOpacity() const override { return opacity; }
  // Opacity never tints the glyphs' colour.
  virtual void setIsOpacityModifyRGB(bool) {}
  virtual bool getIsOpacityModifyRGB() const { return false; }

  engine::SpriteBatchNode* GetBatch() const { return batch; }
  // The font's table this node draws with; null before a successful Load.
  const GlyphTable* GetGlyphTable() const { return table.get(); }
  float GetFontScale() const { return fontScale; }
  const FontGenCfg& GetGenCfg() const { return genCfg; }

 private:
  void Clear();
  void FinishLine(std::vector<TextLine>& lines, std::vector<TextLineChar> chars, const TextLineChar& terminator,
                  float& widest) const;
  std::vector<TextLine> BreakLines(float& widest) const;
  // Every line wider than `width` that has a space is broken in two where the wider half is
  // narrowest.
  void SplitWideLines(std::vector<TextLine>& lines, float& widest) const;
  template <typename CodeAt>
  int WidthOf(size_t count, CodeAt codeAt) const;
  // The table is shared with every node of the key: this node edits its own copy.
  template <typename Edit>
  void EditOwnGlyphs(Edit edit);
  void PrintCodes(const std::u16string& printed, vec2<int> pen, bool lineFeedsBreak);

  engine::SpriteBatchNode* batch = nullptr;
  std::shared_ptr<const GlyphTable> table;
  // The table's, narrowed for the "main" key.
  int spaceWidth = 0;
  int align = 0;
  int width = 0;
  bool shrinkToWidth = false;
  int height = 0;
  int lineSpacing = 0;
  std::string text;
  std::u16string codes;
  float fontScale = 0;
  engine::Size realSize;
  engine::Color3B color;
  uint8_t opacity = 0;
  std::string fontKey;
  FontGenCfg genCfg;
};

// UTF-8 to UTF-16 code units, one per code point; code points above U+FFFF and broken
// sequences become 0xFFFF, which no font has.
std::u16string Utf8ToUtf16(const char* text);
// Code points up to the first NUL, or in the first `byteLimit` bytes when it is not negative.
int Utf8Length(const char* text, int byteLimit = -1);
// The code point at a lead byte; 0xFFFF when broken or above U+FFFF. `length` receives the
// bytes read (never past a NUL).
uint16_t Utf8DecodeChar(const char* text, int* length = nullptr);
// Zero-terminated code arrays; null reads as empty.
std::u16string Utf16Duplicate(const char16_t* codes);
int Utf16Length(const char16_t* codes);
std::vector<uint16_t> Utf16ToVector(const char16_t* codes);
int FindCharInLine(const std::vector<TextLineChar>& line, uint16_t code);
bool IsUnicodeSpace(uint16_t code);
