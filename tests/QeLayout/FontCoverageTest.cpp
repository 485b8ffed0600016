/*
 * Checks that four baked fonts can show the texts of the content tables. The language columns of
 * each table go through the letter rules first, since the replaced text is what a font has to
 * draw. The resulting code points are gathered in one set, and each font is then asked for a glyph
 * for every member that is not a space.
 */
#include <gtest/gtest.h>
#include <utf8.h>

#include <set>
#include <string>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelFontManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "support/ContentCheck.h"

namespace {

const char* const kLanguages[] = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                                  "pl", "el", "cs", "lt", "hu", "ro", "bg"};

struct BakedFont {
  const char* file;
  const char* key;
};
const BakedFont kFonts[] = {{"Fonts/font_018.fnt", "gold"},
                            {"Fonts/font_007.fnt", "main"},
                            {"Fonts/font_020.fnt", "PLORVANTIX"},
                            {"Fonts/font_021.fnt", "main1"}};

// The language columns of a content table (named by the header row), every row after it.
std::vector<std::string> LanguageFields(const std::string& text) {
  const auto table = ContentCheck::SplitTable(text);
  std::vector<std::string> fields;
  // Without this return, reading the header row below would index an empty table.
  if (table.empty()) return fields;
  std::vector<size_t> columns;
  for (size_t c = 0; c < table[0].size(); ++c) {
    for (const char* language : kLanguages) {
      if (table[0][c] == language) columns.push_back(c);
    }
  }
  // One column per entry of kLanguages. A header that lacks a language fails here, yet the fields
  // of the columns found are still returned.
  EXPECT_EQ(columns.size(), 15u);
  for (size_t r = 1; r < table.size(); ++r) {
    for (size_t c : columns) {
      // A row may be shorter than the header; its absent cells are passed over.
      if (c < table[r].size()) fields.push_back(table[r][c]);
    }
  }
  return fields;
}

class FontCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* files = engine::FileUtils::getInstance();
    saved_ = files->getSearchPaths();
    files->setSearchPaths({ASSET_DIR "/"});
    // Rules left in the shared manager by another test would change the texts, so they go before
    // the asset folder's own are loaded.
    QelFontManager::GetInstance()->ClearReplacementRules();
    QelFontManager::GetInstance()->LoadReplacementRules();
  }
  void TearDown() override {
    QelFontManager::GetInstance()->ClearReplacementRules();
    engine::Director::getInstance()->reset();
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }

 private:
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(FontCoverageTest, BakedFontsHoldEveryLetterOfTheContent) {
  // Required files first; the study themes' list joins the check once it exists.
  const std::pair<const char*, bool> sources[] = {
      {"Lang/strings.csv", true}, {"data/Puzzles_.csv", true}, {"data/LangPacks_.csv", false}};
  std::set<uint32_t> letters;
  for (const auto& [name, required] : sources) {
    const std::string text = ContentCheck::ReadFile(std::string(ASSET_DIR "/") + name);
    // Empty text is treated as an absent file, which fails the test only for a required one.
    if (text.empty()) {
      EXPECT_FALSE(required) << name << " is missing";
      continue;
    }
    for (const std::string& field : LanguageFields(text)) {
      const std::string shown = QelFontManager::GetInstance()->CheckAndReplace(field);
      // CheckAndReplace cuts malformed text at the first bad byte, so a shorter result gives it
      // away. This relies on the rules swapping letters for the same number of bytes.
      EXPECT_EQ(shown.size(), field.size()) << name << ": malformed " << field;
      for (auto it = shown.begin(); it != shown.end();) letters.insert(utf8::next(it, shown.end()));
    }
  }
  // With an empty or tiny set the font checks below would pass without proving much.
  ASSERT_GT(letters.size(), 200u);

  for (const BakedFont& baked : kFonts) {
    QelFontManager::GetInstance()->Load(baked.file, baked.key);
    QelFont* font = QelFont::create();
    ASSERT_TRUE(font->Load(baked.key)) << baked.file;
    std::string missing;
    for (uint32_t letter : letters) {
      if (letter <= 0xFFFF && IsUnicodeSpace(static_cast<uint16_t>(letter))) continue;
      // Glyphs are looked up by 16-bit code, so a larger code point counts as lacking; a plain
      // cast would turn 0x1F600 into 0xF600 and test another letter.
      if (letter > 0xFFFF || !font->GetCharByCode(static_cast<uint16_t>(letter))) {
        utf8::append(letter, std::back_inserter(missing));
        missing += ' ';
      }
    }
    EXPECT_EQ(missing, "") << baked.file << " lacks these letters";
  }
}
