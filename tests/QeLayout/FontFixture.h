#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QeLayout/QelFont.h"
#include "support/TempDir.h"

// Fixture fonts of fonts/ on the search path: "tiny" is printable ASCII, every glyph 10 wide
// with an advance of 10, a space of 10, line height 20 and "fontWeight" 3; its glyph of code
// c lies at x = (c - 32) * 10 in the picture. Kerning: space+k -3, a+v -2, k+a -4.
class FontFixture : public ::testing::Test {
 public:
  // A new node loaded with the key (it lives until the end of the test).
  static QelFont* Font(const char* key = "tiny");

  // The drawn glyphs, one string per line from the top, a space for every 10-pixel gap
  // (for nodes of scale 1 on "tiny").
  static std::vector<std::string> DrawnLines(QelFont* font);

  // Writes "tall.fnt" (one glyph 'a', 15 x 30, on tiny's picture) into the folder and puts the
  // folder on the search path.
  static void WriteTallFont(TempDir& dir);

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::vector<std::string> searchPaths_;
};
