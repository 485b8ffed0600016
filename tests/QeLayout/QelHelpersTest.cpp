/*
 * Pins the text helpers for splitting, replacing, decoding UTF-8, counting letters, and formatting
 * times and messages. Many cases concern odd input, which the decoders treat differently:
 * utf8_to_utf16 throws on malformed text, while StrlenUTF8 and LetterAt stop quietly before it.
 * The tests share no state, so their order does not matter.
 */
#include "QeLayout/QelHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using QelHelpers::LetterAt;
using QelHelpers::StrlenUTF8;

// A delimiter closes a piece, and what follows the last one counts only if there is some text. So
// ";" gives one empty piece, "a;;" gives a and an empty one, and an empty text gives none.
TEST(QelHelpersSplit, ListFormKeepsEmptyPiecesButNoTrailingOne) {
  struct Case {
    std::string text;
    char delimiter;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a;;b;", ';', {"a", "", "b"}},
      {";a", ';', {"", "a"}},
      {"", ';', {}},
      {"a\r\nb", '\n', {"a\r", "b"}},
      {";", ';', {""}},
      {"a;;", ';', {"a", ""}},
      {std::string("a\0b;c", 5), ';', {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> out;
    QelHelpers::SplitString(c.text, c.delimiter, &out);
    EXPECT_EQ(out, c.pieces) << c.text;
  }
}

TEST(QelHelpersSplit, ListFormAppends) {
  std::vector<std::string> out = {"x", "y"};
  QelHelpers::SplitString("a/b", '/', &out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "y", "a", "b"}));
}

// Slots without a piece keep their old value, here 7, so a caller must preset them. A piece that
// is no number reads as 0.
TEST(QelHelpersSplit, NumberFormStaysInsideItsRoom) {
  float values[5] = {7, 7, 7, 7, 7};
  QelHelpers::SplitString("1.5|-2", '|', values, 4);
  EXPECT_EQ(values[0], 1.5f);
  EXPECT_EQ(values[1], -2.0f);
  EXPECT_EQ(values[2], 7.0f);

  QelHelpers::SplitString("x|3", '|', values, 4);
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_EQ(values[1], 3.0f);

  float pair[3] = {0, 0, 9};
  QelHelpers::SplitString("1|2|3", '|', pair, 2);
  EXPECT_EQ(pair[0], 1.0f);
  EXPECT_EQ(pair[1], 2.0f);
  EXPECT_EQ(pair[2], 9.0f) << "a third piece must not be written past a room of two";
}

TEST(QelHelpersReplace, FirstOccurrenceOnly) {
  std::string text = "Hello %1 and %1";
  EXPECT_TRUE(QelHelpers::ReplaceString(text, "%1", "%s"));
  EXPECT_EQ(text, "Hello %s and %1");

  std::string plain = "nothing";
  EXPECT_FALSE(QelHelpers::ReplaceString(plain, "%1", "%s"));
  EXPECT_EQ(plain, "nothing");

  std::string front = "abc";
  // An empty pattern is found at position 0, so the replacement goes in front.
  EXPECT_TRUE(QelHelpers::ReplaceString(front, "", "X"));
  EXPECT_EQ(front, "Xabc");
}

TEST(QelHelpersUtf16, DecodesAndPairsSurrogates) {
  EXPECT_EQ(QelHelpers::utf8_to_utf16("\xC3\xA9"), std::wstring(1, 0xE9));
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00. Each wchar_t holds one UTF-16 unit, even where the type is wider.
  EXPECT_EQ(QelHelpers::utf8_to_utf16("\xF0\x9F\x98\x80"), (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
  std::wstring overlong = QelHelpers::utf8_to_utf16(std::string("\xC0\x80", 2));
  EXPECT_EQ(overlong, std::wstring(1, 0));
}

TEST(QelHelpersUtf16, MalformedTextThrows) {
  // In order: a lone continuation byte, a byte that starts no sequence, a cut sequence, the
  // surrogate U+D800, U+110000 beyond the last code point, and a lead byte followed by a letter.
  for (const char* bad : {"\x80", "\xF8", "a\xC3", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3\x41"}) {
    try {
      QelHelpers::utf8_to_utf16(bad);
      ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "not a UTF-8 string");
    }
  }
}

TEST(QelHelpersLetters, CountsAndIndexesCodePoints) {
  const std::string text = "a\xC3\xB1" "b";
  EXPECT_EQ(StrlenUTF8(""), 0);
  EXPECT_EQ(StrlenUTF8(text), 3);
  EXPECT_EQ(LetterAt(text, 1), "\xC3\xB1");
  EXPECT_EQ(LetterAt(text, 2), "b");
  EXPECT_EQ(LetterAt(text, 3), "");
  EXPECT_EQ(LetterAt(text, -1), "");
}

TEST(QelHelpersLetters, MalformedTextStopsAtTheBadSequence) {
  // A damaged save hands such words back; they must not throw.
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {
      {"ab\x80" "cd", 2},           // stray continuation byte
      {"ab\xC3", 2},                // truncated sequence
      {"a\xF4\x90\x80\x80" "b", 1},  // beyond U+10FFFF
      {std::string("ab\0cd", 5), 2},  // NUL ends the text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrlenUTF8(c.text), c.length);
    // Comparing with a single byte works because the letters before the bad spot are all ASCII, so
    // letter and byte indexes agree.
    EXPECT_EQ(LetterAt(c.text, c.length - 1), std::string(1, c.text[c.length - 1]));
    EXPECT_EQ(LetterAt(c.text, c.length), "");
  }
}

// Hours are neither padded nor wrapped at a day, and the fraction is dropped: 3725.9 is 3600 + 2 *
// 60 + 5.
TEST(QelHelpersTime, FormatsHoursMinutesSeconds) {
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(3725.9f), "1:02:05");
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(59.0f), "0:00:59");
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(90000.0f), "25:00:00");
}

TEST(QelHelpersTime, OutOfRangeSecondsAreClamped) {
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(std::nanf("")), "0:00:00");
  // The upper limit is the largest 32-bit int: 2147483647 seconds are 596523 hours and 847
  // seconds, which is 14 minutes and 7 seconds.
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(1e30f), "596523:14:07");
  EXPECT_EQ(QelHelpers::SecondsToFullTimeString(std::numeric_limits<float>::infinity()), "596523:14:07");
}

TEST(QelHelpersTime, TimestampIsWholeSeconds) {
  double now = QelHelpers::GetTimestamp();
  EXPECT_GT(now, 1.6e9);
  EXPECT_EQ(now, std::floor(now));
}

// A placeholder without an argument stays as written, surplus arguments are dropped, and a doubled
// percent sign becomes one.
TEST(QelHelpersFormat, FillsOnlyTheExpectedPlaceholders) {
  struct Case {
    std::string format;
    std::vector<std::string> arguments;
    std::string result;
  };
  const Case cases[] = {
      {"Level %d", {"7"}, "Level 7"},
      {"Level %s of %s", {"3", "10"}, "Level 3 of 10"},
      {"100%% sure", {}, "100% sure"},
      // Conversions that would read memory or write through a pointer stay literal.
      {"%n%x%p%.9999f %", {"a"}, "%n%x%p%.9999f %"},
      {"%s and %s", {"one"}, "one and %s"},
      {"%d", {"1", "2"}, "1"},
      {"50% %s", {"off"}, "50% off"},
      {"%", {}, "%"},
      {"%s", {"%d %s"}, "%d %s"},  // arguments are never read as formats
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QelHelpers::FormatString(c.format, c.arguments), c.result) << c.format;
  }
  EXPECT_EQ(QelHelpers::Format("Words: %s, level %d", "3/8", 12), "Words: 3/8, level 12");
  EXPECT_EQ(QelHelpers::Format("%d%%", -5L), "-5%");
}
