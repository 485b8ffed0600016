/*
 * Lays text out in a bitmap font and keeps it on screen as glyph sprites in one batch. Load must
 * succeed first: it takes the shared glyph table and the texture from the font manager and creates
 * the batch. SetString then turns the UTF-8 text into codes, BreakLines cuts these into measured
 * lines, and MakeLines scales, aligns and hands them to DrawChar. Measuring and drawing both ask
 * GetCharAndOffset, so they agree on which codes are gaps and which have glyphs. Print takes a
 * shorter way and draws codes straight from a given pen.
 */
#include "QeLayout/QelFont.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "QeLayout/CharSprite.h"
#include "QeLayout/QelFontManager.h"
#include "QeLayout/particles/engXml.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

const engine::Color3B kWhite = engine::Color3B::white();
const engine::Color3B kGreen(0, 255, 0);
const std::u16string kSizeOn = u"<size>";
const std::u16string kSizeOff = u"</size>";
const std::u16string kGreenOn = u"<green>";
const std::u16string kGreenOff = u"</green>";

// Pen positions are clamped far inside the int range: glyph tables and sizes come from files,
// and no metric they hold may make the pen arithmetic overflow.
constexpr int kMaxPen = 1 << 30;

// Casting NaN or a float beyond the int range to int is undefined, so NaN becomes 0 and the rest
// is clamped first. The cast then cuts towards zero: 7.5 gives 7 and -7.5 gives -7.
int Pixels(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -static_cast<float>(kMaxPen), static_cast<float>(kMaxPen)));
}

// The sum is taken in long long, so adding two ints cannot overflow before the clamp brings the
// result back into pen range.
int Advanced(int pen, long long by) { return static_cast<int>(std::clamp<long long>(pen + by, -kMaxPen, kMaxPen)); }

// The pending line's last space before its last character, or -1.
int LastSpaceBeforeEnd(const std::vector<TextLineChar>& line) {
  // Starts at the second last character; with fewer than two characters the loop does not run.
  for (int k = static_cast<int>(line.size()) - 2; k >= 0; --k) {
    if (IsUnicodeSpace(line[k].code)) return k;
  }
  return -1;
}

}  // namespace

bool QelFont::allowBreaks = false;

QelFont* QelFont::create() { return engine::createAutoreleased<QelFont>(); }

bool QelFont::init() {
  if (!Node::init()) return false;
  lineSpacing = 0;
  width = 0;
  batch = nullptr;
  codes.clear();
  setOpacity(255);
  setColor(kWhite);
  return true;
}

void QelFont::Clear() {
  // Removing the batch takes its glyph sprites with it. Width, alignment and line spacing are not
  // touched, so they carry over to the next font.
  if (batch) {
    removeChild(batch);
    batch = nullptr;
  }
  table.reset();
  text.clear();
  codes.clear();
  realSize = engine::Size();
}

std::shared_ptr<const QelFont::GlyphTable> QelFont::ReadGlyphTable(const engXmlNode& root) {
  if (!root.Valid()) return nullptr;
  auto read = std::make_shared<GlyphTable>();
  for (int i = 0; i < 16; ++i) {
    const std::string name = "CharFlag" + std::to_string(i);
    root.Get(name.c_str(), &read->charFlags[i]);
  }
  root.Get("charBorderLeft", &read->charBorderLeft);
  root.Get("charBorderRight", &read->charBorderRight);
  root.Get("charBorderUp", &read->charBorderUp);
  root.Get("charBorderDown", &read->charBorderDown);
  root.Get("fontHeight", &read->fontHeight);
  root.Get("fontWidth", &read->fontWidth);
  root.Get("fontWeight", &read->fontWeight);
  root.Get("charDx", &read->charDx);
  root.Get("lineDy", &read->lineDy);
  root.Get("imgWidth", &read->imgWidth);
  root.Get("imgHeight", &read->imgHeight);

  Char glyph;
  for (engXmlNode node = root.Child("char"); node.Valid(); node = node.Next("char")) {
    node.Get("code", &glyph.code);
    node.Get("x", &glyph.x);
    node.Get("y", &glyph.y);
    node.Get("w", &glyph.w);
    node.Get("h", &glyph.h);
    node.Get("dx", &glyph.dx);
    node.Get("dy", &glyph.dy);
    node.Get("advx", &glyph.advx);
    // The index is noted before the push, so it equals the position the glyph is about to take.
    // Codes are cut to 16 bits, the range of the text codes they are matched with.
    read->glyphIndex[static_cast<uint16_t>(glyph.code)] = static_cast<int>(read->glyphs.size());
    read->glyphs.push_back(glyph);
  }
  KerningPair pair;
  for (engXmlNode node = root.Child("kerning"); node.Valid(); node = node.Next("kerning")) {
    node.Get("c1", &pair.c1);
    node.Get("c2", &pair.c2);
    node.Get("offset", &pair.offset);
    read->kerningPairs.push_back(pair);
  }
  root.Get("spaceWidth", &read->spaceWidth);
  return read;
}

bool QelFont::Load(const char* key) {
  // The key is stored even when loading then fails, so a later Reload asks for the same font
  // again.
  fontKey = key ? key : "";
  // Dropping the old font before the checks is what leaves the node empty when one of them fails.
  Clear();
  QelFontManager* manager = QelFontManager::GetInstance();
  std::shared_ptr<const GlyphTable> font = manager->GetGlyphTable(fontKey);
  engine::Texture2D* texture = manager->GetTexture(fontKey);
  // Without a line height no text can be sized.
  if (!font || !texture || font->glyphs.empty() || font->glyphs.front().h <= 0) return false;
  batch = engine::SpriteBatchNode::createWithTexture(texture, 29);
  if (!batch) return false;
  table = std::move(font);
  // The node keeps its own space width because the table is shared and must stay as read. A table
  // value of 24 becomes 14 for the "main" key and stays 24 for others.
  spaceWidth = table->spaceWidth;
  if (fontKey == "main") spaceWidth = Advanced(spaceWidth, -10);
  addChild(batch);
  // Starting at the font's own height makes CalcScale give 1. A height set before Load is
  // overwritten here, so SetHeight has to come after it.
  height = StringHeight();
  CalcScale();
  return true;
}

bool QelFont::Reload() {
  const std::string key = fontKey;
  // Load calls Clear, which empties these fields, so they are moved aside and put back only once
  // it succeeds. The text is then set while the batch is empty: UpdateLines or a forced SetString
  // draws it.
  std::string keptText = std::move(text);
  std::u16string keptCodes = std::move(codes);
  const engine::Size keptSize = realSize;
  if (!Load(key.c_str())) return false;
  text = std::move(keptText);
  codes = std::move(keptCodes);
  realSize = keptSize;
  return true;
}

void QelFont::LoadReplacementRules(const char*) {}

// Copies the whole table, edits the copy's glyphs and then swaps it in, so other nodes of the key
// see no change. Sprites already in the batch keep their old rectangles until the next lay-out.
template <typename Edit>
void QelFont::EditOwnGlyphs(Edit edit) {
  if (!table) return;
  auto own = std::make_shared<GlyphTable>(*table);
  for (Char& glyph : own->glyphs) edit(glyph);
  table = std::move(own);
}

void QelFont::Shift(int dx, int dy) {
  EditOwnGlyphs([&](Char& glyph) {
    glyph.x = Advanced(glyph.x, dx);
    glyph.y = Advanced(glyph.y, dy);
  });
}

void QelFont::Expand(int dw, int dh) {
  EditOwnGlyphs([&](Char& glyph) {
    glyph.w = Advanced(glyph.w, dw);
    glyph.h = Advanced(glyph.h, dh);
  });
}

void QelFont::SetHeight(int value) {
  if (value == height) return;
  height = value;
  CalcScale();
}

int QelFont::StringHeight() const { return table && !table->glyphs.empty() ? table->glyphs.front().h : 0; }

void QelFont::CalcScale() {
  // Without a line height the old scale stays, which avoids a division by zero. A height of 30 on
  // a font with 20 pixel lines gives 1.5.
  if (StringHeight() > 0) fontScale = static_cast<float>(height) / static_cast<float>(StringHeight());
}

// The result points into the table, so do not keep it across Load, Reload, Shift or Expand, which
// may free that table.
const QelFont::Char* QelFont::GetCharByCode(uint16_t code) const {
  if (!table) return nullptr;
  auto found = table->glyphIndex.find(code);
  return found == table->glyphIndex.end() ? nullptr : &table->glyphs[found->second];
}

bool QelFont::PairLess(const KerningPair& a, const KerningPair& b) {
  return a.c1 != b.c1 ? a.c1 < b.c1 : a.c2 < b.c2;
}

// Relies on the file listing its pairs in PairLess order, c1 first and then c2. With (1,2), (1,5),
// (3,1), a query for (1,5) hits at the first middle, while (2,0) goes right, then left, and ends
// with 0, meaning no kerning.
int QelFont::GetKerning(uint16_t c1, uint16_t c2) const {
  if (!table) return 0;
  const std::vector<KerningPair>& kerningPairs = table->kerningPairs;
  const KerningPair query{c1, c2, 0};
  int low = 0;
  int high = static_cast<int>(kerningPairs.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const KerningPair& pair = kerningPairs[middle];
    if (pair.c1 == c1 && pair.c2 == c2) return pair.offset;
    if (PairLess(query, pair)) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return 0;
}

// With `unscaled` set the pen counts font pixels, which WidthOf scales at the end; without it the
// pen is in node pixels and a plain space is scaled as it is added. A glyph does not move the pen
// here: the caller adds its advance.
const QelFont::Char* QelFont::GetCharAndOffset(uint16_t code, uint16_t next, vec2<int>& pen, bool unscaled,
                                               float scale) const {
  switch (code) {
    // Line feed, carriage return and the byte order mark draw nothing and take no room.
    case 10:
    case 13:
    case 0xFEFF:
      return nullptr;
    case 19:
      pen.x = Advanced(pen.x, spaceWidth >> 1);
      return nullptr;
    case 32: {
      long long advance = Pixels(spaceWidth * scale);
      // A next code of 0 marks the end of the line, where there is no pair to kern.
      if (next != 0) advance += GetKerning(32, next);
      if (unscaled) {
        pen.x = Advanced(pen.x, advance);
      } else {
        pen.x = Pixels(pen.x + advance * fontScale);
      }
      return nullptr;
    }
    case 0x3000:
      pen.x = Advanced(pen.x, spaceWidth);
      return nullptr;
    default:
      return GetCharByCode(code);
  }
}

// fontScale plays no part in this variant, so `scale` has to carry the whole enlargement. As in
// the integer one, the caller advances the pen past a glyph.
const QelFont::Char* QelFont::GetCharAndOffset(uint16_t code, uint16_t next, float direction, vec2<float>& pen,
                                               const vec2<float>& scale) const {
  switch (code) {
    case 10:
    case 13:
    case 0xFEFF:
      return nullptr;
    case 19:
      pen.x += direction * scale.x * static_cast<float>(spaceWidth / 2);
      return nullptr;
    case 32: {
      const long long advance = static_cast<long long>(spaceWidth) + (next != 0 ? GetKerning(32, next) : 0);
      pen.x += direction * scale.x * static_cast<float>(advance);
      return nullptr;
    }
    case 0x3000:
      pen.x += direction * 30;
      return nullptr;
    default:
      return GetCharByCode(code);
  }
}

void QelFont::DrawChar(uint16_t code, uint16_t next, vec2<int>& pen, float scale, const engine::Color3B& charColor) {
  const Char* glyph = GetCharAndOffset(code, next, pen, false, scale);
  if (!glyph) return;
  // The last glyph of a line counts only up to its visible right edge: with w 12 and dx 2 it is
  // drawn from pen - 2 to pen + 10, so it adds 10. Other glyphs use their advance plus kerning and
  // the table's extra spacing.
  const long long advance = next == 0 ? static_cast<long long>(glyph->w) - glyph->dx
                                      : static_cast<long long>(glyph->advx) + GetKerning(code, next) + table->charDx;
  CharSprite* sprite = CharSprite::create();
  if (sprite) {
    const float glyphScale = fontScale * scale;
    sprite->setTexture(batch->getTexture());
    sprite->setScale(glyphScale);
    sprite->setAnchorPoint(engine::Vec2(0, 1));
    sprite->setPosition(pen.x - glyph->dx * glyphScale, pen.y - glyph->dy * glyphScale);
    sprite->setTextureRect(engine::Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                        static_cast<float>(glyph->w), static_cast<float>(glyph->h)));
    // White stands for "no colour of its own" and takes the node's colour, so setColor also
    // governs untagged text drawn later.
    sprite->setColor(charColor == kWhite ? color : charColor);
    sprite->setOpacity(opacity);
    batch->addChild(sprite);
  }
  // The pen moves even when no sprite could be made, so the following glyphs keep their places. It
  // is cut to a whole pixel after each glyph: three advances of 10 at scale 0.75 give 7, 14, 21.
  pen.x = Pixels(pen.x + advance * fontScale * scale);
}

template <typename CodeAt>
int QelFont::WidthOf(size_t count, CodeAt codeAt) const {
  // This pen stays in font pixels and is scaled once at the end, so rounding does not add up:
  // three advances of 10 at scale 0.75 measure 22.
  vec2<int> pen;
  for (size_t k = 0; k < count; ++k) {
    const uint16_t code = codeAt(k);
    const uint16_t next = k + 1 < count ? codeAt(k + 1) : 0;
    const Char* glyph = GetCharAndOffset(code, next, pen, true, 1.0f);
    if (glyph) {
      pen.x = Advanced(pen.x, next != 0 ? static_cast<long long>(glyph->advx) + GetKerning(code, next) + table->charDx
                                        : static_cast<long long>(glyph->w) - glyph->dx);
    }
  }
  return Pixels(pen.x * fontScale);
}

int QelFont::StringWidth(const std::vector<TextLineChar>& chars) const {
  return WidthOf(chars.size(), [&](size_t k) { return chars[k].code; });
}

int QelFont::StringWidth(const std::vector<uint16_t>& codeList) const {
  return WidthOf(codeList.size(), [&](size_t k) { return codeList[k]; });
}

int QelFont::StringWidth(const char* measured) const {
  const std::u16string decoded = Utf8ToUtf16(measured);
  return WidthOf(decoded.size(), [&](size_t k) { return static_cast<uint16_t>(decoded[k]); });
}

int QelFont::StringWidth(const wchar_t* measured) const {
  const size_t count = measured ? std::char_traits<wchar_t>::length(measured) : 0;
  // As in UTF-8 texts, what needs more than 16 bits is a code no font has.
  return WidthOf(count, [&](size_t k) {
    // Where wchar_t has 32 bits, a bare cast to 16 would turn 0x1F600 into 0xF600, a code that a
    // font could hold.
    const auto code = static_cast<uint32_t>(measured[k]);
    return static_cast<uint16_t>(code > 0xFFFF ? 0xFFFF : code);
  });
}

vec2<int> QelFont::StringSize(const char* measured) const { return vec2<int>(StringWidth(measured), StringHeight()); }

vec2<int> QelFont::StringSize(const wchar_t* measured) const {
  return vec2<int>(StringWidth(measured), StringHeight());
}

void QelFont::PrintCodes(const std::u16string& printed, vec2<int> pen, bool lineFeedsBreak) {
  if (!batch) return;
  for (size_t k = 0; k < printed.size(); ++k) {
    const uint16_t code = printed[k];
    // The pen moves down before DrawChar sees the line feed, which itself draws nothing. It
    // returns to x 0, not to the starting x, which suits UpdateString's pen at the origin. With
    // the flag off a line feed has no effect.
    if (lineFeedsBreak && code == 10) {
      pen.x = 0;
      pen.y = Pixels(pen.y - (lineSpacing + fontScale * StringHeight()));
    }
    DrawChar(code, k + 1 < printed.size() ? printed[k + 1] : 0, pen, 1.0f, kWhite);
  }
}

void QelFont::Print(vec2<int> pen, const char* printed) { PrintToQuads(pen, printed); }

void QelFont::PrintToQuads(vec2<int> pen, const char* printed) { PrintCodes(Utf8ToUtf16(printed), pen, false); }

namespace {

// Where a run of the given size starts in a box along one axis: 0 start, 1 centre, 2 end; any
// other mode puts it at the origin.
float Aligned(int mode, float start, float box, float size) {
  switch (mode) {
    case 0:
      return start;
    case 1:
      return start + (box - size) / 2;
    case 2:
      return start + box - size;
    default:
      return 0;
  }
}

}  // namespace

void QelFont::PrintToQuads(float x, float y, float boxWidth, float boxHeight, int textAlign, const char* printed) {
  const auto textWidth = static_cast<float>(StringWidth(printed));
  const float lineHeight = static_cast<float>(StringHeight()) * fontScale;
  const vec2<float> at(Aligned(textAlign & 15, x, boxWidth, textWidth),
                       Aligned((textAlign >> 15) & 15, y, boxHeight, lineHeight));
  // Adding a half and taking the floor rounds to the nearest pixel, halves upwards, on both sides
  // of zero: 2.5 gives 3 and -2.5 gives -2.
  PrintToQuads(vec2<int>(Pixels(std::floor(at.x + 0.5f)), Pixels(std::floor(at.y + 0.5f))), printed);
}

void QelFont::UpdateString() { PrintCodes(codes, vec2<int>(), true); }

void QelFont::DrawCharToQuads(uint16_t, uint16_t, vec2<int>&, float, const engine::Color3B&) {}

void QelFont::SetString(const char* newText, bool force) {
  if (!batch) return;
  const std::string replaced = QelFontManager::GetInstance()->CheckAndReplace(newText ? newText : "");
  // The comparison is made after replacement, because `text` holds replaced text. After Reload the
  // kept text compares equal too, so setting it again without force draws nothing.
  if (replaced == text && !force) return;
  // This also removes whatever Print or UpdateString added, since they share the batch.
  batch->removeAllChildren();
  codes = Utf8ToUtf16(replaced.c_str());
  text = replaced;
  MakeLines();
}

void QelFont::UpdateLines() {
  if (!batch) return;
  batch->removeAllChildren();
  MakeLines();
}

void QelFont::MatchContentSizeToRealSize() {
  if (!batch) return;
  setContentSize(realSize);
  // SetString builds its replaced copy before it writes `text`, so it can be handed that string's
  // own buffer.
  SetString(text.c_str(), false);
}

// The terminator has code 0, so the last real character is measured as the end of a line. `widest`
// is a running maximum that the caller has to start at 0.
void QelFont::FinishLine(std::vector<TextLine>& lines, std::vector<TextLineChar> chars,
                         const TextLineChar& terminator, float& widest) const {
  TextLine line;
  line.chars = std::move(chars);
  line.chars.push_back(terminator);
  line.width = static_cast<float>(StringWidth(line.chars));
  widest = std::max(widest, line.width);
  lines.push_back(std::move(line));
}

std::vector<QelFont::TextLine> QelFont::BreakLines(float& widest) const {
  std::vector<TextLine> lines;
  std::vector<TextLineChar> pending;
  pending.reserve(codes.size());
  bool sizeOn = false;
  bool greenOn = false;
  TextLineChar current;  // code 0, white, full size: the terminator of a line finished now
  const int n = static_cast<int>(codes.size());
  // A text that shrinks to its width keeps its lines whole.
  const int wrapWidth = shrinkToWidth ? 0 : width;

  // `current` is captured by reference, so each terminator takes the colour and scale in force
  // when its line ends.
  auto finish = [&](std::vector<TextLineChar> chars) { FinishLine(lines, std::move(chars), current, widest); };
  auto endOfText = [&]() {
    const int m = LastSpaceBeforeEnd(pending);
    // Wrapping otherwise happens only when a space arrives, so a last word that runs over the
    // width has not been checked yet. One cut at the last space moves it to a line of its own.
    const bool split = wrapWidth > 0 && StringWidth(pending) > wrapWidth &&
                       (FindCharInLine(pending, 32) >= 0 || FindCharInLine(pending, 10) >= 0) && m >= 0;
    if (split) {
      finish(std::vector<TextLineChar>(pending.begin(), pending.begin() + m));
      finish(std::vector<TextLineChar>(pending.begin() + m + 1, pending.end()));
    } else {
      finish(pending);
    }
    pending.clear();
  };
  auto tagAt = [&](int i, const std::u16string& tag) { return codes.compare(i, tag.size(), tag) == 0; };

  for (int i = 0; i < n; ++i) {
    const uint16_t ch = codes[i];
    pending.push_back(current);
    // Only the copy in `pending` gets the code; `current` keeps code 0, as the terminators need.
    pending.back().code = ch;

    if (ch == '<') {
      // Only the tag that would change the present state is looked for. A second <size> while size
      // is on is therefore drawn as ordinary characters, and the two kinds of tag may overlap
      // freely.
      const std::u16string& sizeTag = sizeOn ? kSizeOff : kSizeOn;
      const std::u16string& greenTag = greenOn ? kGreenOff : kGreenOn;
      const std::u16string* tag = nullptr;
      if (tagAt(i, sizeTag)) {
        tag = &sizeTag;
        sizeOn = !sizeOn;
        current.scale = sizeOn ? 0.25f : 1.0f;
      } else if (tagAt(i, greenTag)) {
        tag = &greenTag;
        greenOn = !greenOn;
        current.color = greenOn ? kGreen : kWhite;
      }
      if (tag) {
        pending.pop_back();
        // The loop's own step adds the last one: <size> has 6 codes, so i moves by 5 here and by 1
        // there.
        i += static_cast<int>(tag->size()) - 1;
        // The `continue` skips the end check below, so a text that ends in a tag must be closed
        // here. With nothing pending, no empty line is added.
        if (i == n - 1 && !pending.empty()) endOfText();
        continue;
      }
    }

    if (ch == 10) {
      // The line feed itself is not kept. An empty line between two feeds still yields a line with
      // just its terminator, so it takes up height, while a feed at the very end adds no further
      // line.
      pending.pop_back();
      finish(pending);
      pending.clear();
    } else if (i == n - 1) {
      endOfText();
    }

    // The width measured includes the character just added, and a line may run up to 5 pixels over
    // before it is cut. After the end of the text `pending` is empty, so this cannot fire again.
    if ((IsUnicodeSpace(ch) || allowBreaks) && wrapWidth > 0 &&
        StringWidth(pending) > static_cast<long long>(wrapWidth) + 5) {
      // Cutting at the space before the one just read sends the overflowing word to the next line:
      // "aaa bbb " becomes the line "aaa", with "bbb " left pending. The space at the cut is in
      // neither.
      int b = LastSpaceBeforeEnd(pending);
      if (b < 0) b = static_cast<int>(pending.size()) - 1;
      finish(std::vector<TextLineChar>(pending.begin(), pending.begin() + b));
      pending.erase(pending.begin(), pending.begin() + b + 1);
    }
  }
  return lines;
}

void QelFont::SplitWideLines(std::vector<TextLine>& lines, float& widest) const {
  std::vector<TextLine> split;
  // Splitting can lower the maximum, so it is built anew from the resulting lines.
  widest = 0;
  for (TextLine& line : lines) {
    const std::vector<TextLineChar>& chars = line.chars;
    int best = -1;
    // Starting from the whole line's width accepts only a cut that makes the wider half narrower.
    // At 10 pixels a character, "aaaa bb cc" cut at its first space gives 40 and 50, at its second
    // 70 and 20, so the first wins.
    float bestWidth = line.width;
    if (line.width > static_cast<float>(width)) {
      // The last character is the terminator: a space before it leaves both halves something.
      for (size_t k = 1; k + 2 < chars.size(); ++k) {
        if (!IsUnicodeSpace(chars[k].code)) continue;
        std::vector<TextLineChar> left(chars.begin(), chars.begin() + static_cast<long>(k));
        // The terminator is added so that this half is measured just as FinishLine will measure
        // it.
        left.push_back(chars.back());
        const std::vector<TextLineChar> right(chars.begin() + static_cast<long>(k) + 1, chars.end());
        const float wider = static_cast<float>(std::max(StringWidth(left), StringWidth(right)));
        if (wider < bestWidth) {
          bestWidth = wider;
          best = static_cast<int>(k);
        }
      }
    }
    if (best < 0) {
      widest = std::max(widest, line.width);
      split.push_back(std::move(line));
      continue;
    }
    TextLineChar end = chars[static_cast<size_t>(best)];
    // The space at the cut becomes the first half's terminator, keeping the style of that place.
    // The old terminator is left out of the second range because FinishLine appends it again.
    end.code = 0;
    FinishLine(split, std::vector<TextLineChar>(chars.begin(), chars.begin() + best), end, widest);
    FinishLine(split, std::vector<TextLineChar>(chars.begin() + best + 1, chars.end() - 1), chars.back(), widest);
  }
  lines = std::move(split);
}

void QelFont::MakeLines() {
  if (!batch) return;
  // Each lay-out measures at the node's own height first: an earlier shrink is not kept.
  if (shrinkToWidth) CalcScale();
  float widest = 0;
  std::vector<TextLine> lines = BreakLines(widest);
  // One line would be drawn at width / widest of the height, and this asks whether that is below
  // the share. With width 100, a widest line of 200 gives 0.5 and splits; 150 gives 0.67 and stays
  // whole.
  if (shrinkToWidth && width > 0 && widest * kReadableShare > static_cast<float>(width)) {
    SplitWideLines(lines, widest);
  }
  if (shrinkToWidth && width > 0 && widest > static_cast<float>(width)) {
    fontScale *= static_cast<float>(width) / widest;
    // The lines were measured at the old scale and the alignment below needs their new widths, so
    // they are measured again.
    widest = 0;
    for (TextLine& line : lines) {
      line.width = static_cast<float>(StringWidth(line.chars));
      widest = std::max(widest, line.width);
    }
  }
  const int count = static_cast<int>(lines.size());
  const int lineHeight = StringHeight();
  // There is one spacing fewer than there are lines. Two lines of 20 at scale 1 with spacing 4
  // make 44.
  const float total = static_cast<float>(lineHeight) * count * fontScale + static_cast<float>(lineSpacing) * (count - 1);

  vec2<int> pen;
  switch (GetVAlign()) {
    case 0:
      // A batch exists only together with a table, so the check at the top covers this access too.
      pen.y = Advanced(0, -static_cast<long long>(table->fontWeight));
      break;
    case 1:
      // The pen starts at the top and goes down, so half the total centres the block on y 0: a
      // total of 44 starts at 22. Starting at the full total instead rests the block's lower edge
      // on y 0.
      pen.y = Pixels(total / 2);
      break;
    case 2:
      pen.y = Pixels(total);
      break;
    default:
      break;
  }
  realSize = engine::Size(widest, static_cast<float>(lineHeight) * count * fontScale);

  const float boxWidth = getContentSize().width;
  for (int k = 0; k < count; ++k) {
    const TextLine& line = lines[k];
    if (k > 0) pen.y = Pixels(pen.y - (lineHeight * fontScale + lineSpacing));
    switch (GetHAlign()) {
      case 0:
        // The content box is taken as centred on x 0, so its left edge is at minus half its width.
        // Centred lines need only their own width.
        pen.x = Pixels(-boxWidth / 2);
        break;
      case 1:
        pen.x = Pixels(-line.width / 2);
        break;
      case 2:
        pen.x = Pixels(boxWidth / 2 - line.width);
        break;
      default:
        pen.x = 0;
        break;
    }
    // The terminator is not drawn, but serves as the next code of the last real character.
    for (size_t j = 0; j + 1 < line.chars.size(); ++j) {
      const TextLineChar& c = line.chars[j];
      DrawChar(c.code, line.chars[j + 1].code, pen, c.scale, c.color);
    }
  }
}

void QelFont::setColor(const engine::Color3B& value) {
  if (value == color) return;
  color = value;
  if (!batch) return;
  // Reaches the sprites already in the batch; later ones take the colour in DrawChar.
  for (engine::Node* sprite : batch->getChildren()) sprite->setColor(value);
}

void QelFont::setOpacity(uint8_t value) {
  Node::setOpacity(value);
  opacity = value;
  if (!batch) return;
  for (engine::Node* sprite : batch->getChildren()) sprite->setOpacity(value);
}

namespace {

int SequenceLength(unsigned char lead) {
  // Covers ASCII and also stray continuation bytes, which the decoder rejects as it does 0xFE and
  // 0xFF below: one byte used, 0xFFFF returned.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

}  // namespace

uint16_t Utf8DecodeChar(const char* text, int* length) {
  static const unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  const int count = SequenceLength(lead);
  if (length) *length = 1;
  if (count == 1 && lead >= 0x80) return 0xFFFF;
  // The mask strips the length bits from the lead byte, then each following byte adds six bits. C3
  // A9 gives 3, then 3 * 64 + 41 = 233, which is 0xE9.
  uint32_t value = lead & kLeadMask[count];
  for (int k = 1; k < count; ++k) {
    const unsigned char follow = static_cast<unsigned char>(text[k]);
    // A NUL is no continuation byte, so reading stops at the end of the text.
    if ((follow & 0xC0) != 0x80) {
      // The offending byte is not consumed, so decoding resumes at it: E2 82 41 yields 0xFFFF for
      // two bytes and then a normal "A".
      if (length) *length = k;
      return 0xFFFF;
    }
    value = (value << 6) | (follow & 0x3F);
  }
  if (length) *length = count;
  return value > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(value);
}

int Utf8Length(const char* text, int byteLimit) {
  if (!text) return 0;
  int count = 0;
  // The limit is tested at lead bytes only, so a character that starts inside it counts even when
  // its last bytes lie beyond.
  for (int at = 0; text[at] && (byteLimit < 0 || at < byteLimit); ++count) {
    int length = 1;
    Utf8DecodeChar(text + at, &length);
    at += length;
  }
  return count;
}

std::u16string Utf8ToUtf16(const char* text) {
  std::u16string codes;
  if (!text) return codes;
  // Counting uses the same decoder as the loop, so the reserved size is exact.
  codes.reserve(Utf8Length(text));
  for (int at = 0; text[at];) {
    int length = 1;
    codes.push_back(Utf8DecodeChar(text + at, &length));
    at += length;
  }
  return codes;
}

std::u16string Utf16Duplicate(const char16_t* codes) { return codes ? std::u16string(codes) : std::u16string(); }

int Utf16Length(const char16_t* codes) {
  return codes ? static_cast<int>(std::char_traits<char16_t>::length(codes)) : 0;
}

std::vector<uint16_t> Utf16ToVector(const char16_t* codes) {
  const int count = Utf16Length(codes);
  // For null the count is 0 and the range is empty.
  return std::vector<uint16_t>(codes, codes + count);
}

int FindCharInLine(const std::vector<TextLineChar>& line, uint16_t code) {
  for (size_t k = 0; k < line.size(); ++k) {
    if (line[k].code == code) return static_cast<int>(k);
  }
  return -1;
}

bool IsUnicodeSpace(uint16_t code) {
  // The no-break spaces 0xA0 and 0x202F count as well, so lines may break at them. The half-space
  // code 19 does not, so lines do not break there.
  return (code >= 9 && code <= 13) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
         (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
         code == 0x205F || code == 0x3000;
}
