/*
 * Checks the string, number and random helpers at their edges: short buffers, sizes of zero or
 * less, unusual bases and text that cannot be converted. Buffers are often filled with a marker
 * first, so that a missing terminator or a write past the given size shows up. The random float
 * tests recompute the generator's steps beside it and reset its global state around each test.
 */
#include "QeLayout/particles/Platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

class RandFloatTest : public ::testing::Test {
 protected:
  // The state is global, so it is reset on both sides: earlier draws cannot shift these tests, and
  // these tests cannot shift later ones.
  void SetUp() override { Platform::rand_float_reset(); }
  void TearDown() override { Platform::rand_float_reset(); }
};

}  // namespace

TEST(PlatformItoa, DigitsSignsAndBases) {
  struct Case {
    int value;
    int base;
    int size;
    const char* text;
  };
  // Bases 1 and 17 give an empty string yet still return true. Size 3 keeps two digits and the
  // terminator. INT_MIN has no positive int counterpart, so simply negating it would overflow.
  const Case cases[] = {
      {255, 16, 32, "ff"},      {-255, 16, 32, "-ff"},   {0, 10, 32, "0"},
      {10, 17, 32, ""},         {10, 1, 32, ""},         {12345, 10, 3, "12"},
      {-5, 2, 32, "-101"},      {INT_MIN, 10, 32, "-2147483648"},
      {INT_MIN, 16, 32, "-80000000"},
  };
  for (const auto& c : cases) {
    char narrow[32];
    std::memset(narrow, 'x', sizeof(narrow));
    EXPECT_TRUE(Platform::string_itoa(c.value, narrow, c.size, c.base));
    EXPECT_STREQ(narrow, c.text) << c.value << " base " << c.base;

    wchar_t wide[32];
    Platform::string_itoa(c.value, wide, c.size, c.base);
    std::wstring expected(c.text, c.text + std::strlen(c.text));
    EXPECT_EQ(std::wstring(wide), expected);
  }
}

TEST(PlatformCopy, CutsPadsAndTerminates) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  // The size counts the terminator, so 4 leaves room for three characters.
  Platform::string_copy(buffer, 4, "0123456789");
  EXPECT_STREQ(buffer, "012");
  EXPECT_EQ(buffer[4], 'x') << "nothing past the given size";

  std::memset(buffer, 'x', sizeof(buffer));
  Platform::string_copy(buffer, 6, "ab");
  // The rest of the given size is filled with zeros, not just the one byte after the text.
  for (int i = 2; i < 6; ++i) EXPECT_EQ(buffer[i], 0) << i;

  std::memset(buffer, 'x', sizeof(buffer));
  Platform::string_ncopy(buffer, 8, "abc", 4);
  EXPECT_STREQ(buffer, "abc");
  // With a count of 3 no terminator is copied from the source, so the function has to add it.
  Platform::string_ncopy(buffer, 8, "abcdef", 3);
  EXPECT_STREQ(buffer, "abc");

  wchar_t wide[4];
  Platform::string_copy(wide, 4, L"wxyz");
  EXPECT_STREQ(wide, L"wxy");
}

TEST(PlatformCopy, SizeZeroOrNegativeWritesNothing) {
  char guard[4] = {'a', 'b', 'c', 'd'};
  for (int size : {0, -1, -100}) {
    // The target starts in the middle of the array, so a stray write just before it, such as at
    // index size - 1 for size 0, is caught as well.
    Platform::string_copy(guard + 2, size, "zz");
    Platform::string_ncopy(guard + 2, size, "zz", 3);
  }
  EXPECT_EQ(std::string(guard, 4), "abcd");
}

TEST(PlatformCompare, NarrowAndWideRules) {
  EXPECT_EQ(Platform::string_compare("Abc", "abc", false), 0);
  EXPECT_NE(Platform::string_compare("Abc", "abc", true), 0);
  // Wide strings follow other rules than narrow ones: a length difference gives -1 or 1, and case
  // still matters when the flag is false.
  EXPECT_EQ(Platform::string_compare(L"ab", L"abc", false), -1);
  EXPECT_EQ(Platform::string_compare(L"abcd", L"abc", false), 1);
  EXPECT_NE(Platform::string_compare(L"Abc", L"abc", false), 0);
  EXPECT_EQ(Platform::string_compare(L"abc", L"abc", false), 0);
  EXPECT_LT(Platform::string_compare(L"abc", L"abd", true), 0);
}

TEST(PlatformNumbers, WideConversionIsBoundedAndFailsToZero) {
  EXPECT_EQ(Platform::string_atoi(L"  42abc"), 42);
  EXPECT_FLOAT_EQ(Platform::string_atof(L"-1.5e1"), -15.0f);
  // Longer than the 31 bytes kept: the number is cut, never read past the buffer.
  std::wstring longText = std::wstring(30, L'0') + L"15";
  // The 30 zeros and the 1 fill the 31 places, so the 5 is dropped and the result is 1, not 15.
  EXPECT_EQ(Platform::string_atoi(longText.c_str()), 1);
  // Not representable in the C locale: the conversion fails and reads as 0.
  EXPECT_EQ(Platform::string_atoi(L"\x20AC" L"12"), 0);
  // The literal is in two pieces because a hex escape takes in every hex digit that follows, so
  // the 1 would become part of the character.
  EXPECT_EQ(Platform::string_atof(L"\x20AC" L"1.5"), 0.0f);
}

TEST(PlatformNumbers, FtoaAndFormat) {
  char buffer[16];
  Platform::string_ftoa(0.25f, buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "0.250000");
  Platform::string_ftoa(1234.5f, buffer, 5);
  EXPECT_STREQ(buffer, "1234");
  wchar_t wide[16];
  Platform::string_ftoa(0.5f, wide, 16);
  EXPECT_STREQ(wide, L"0.500000");
  Platform::string_ftoa(123456.0f, wide, 4);
  // Only the terminator at the last place is checked for this cut wide result, not the digits
  // before it.
  EXPECT_EQ(wide[3], L'\0');

  Platform::string_format(buffer, 6, "%d-%s", 12, "abcdef");
  EXPECT_STREQ(buffer, "12-ab");
  Platform::string_format(wide, 4, L"%d", 123456);
  EXPECT_EQ(wide[3], L'\0');
}

TEST_F(RandFloatTest, SequenceFromTheFixedStartState) {
  uint32_t state = Platform::kRandFloatStart;
  for (int i = 0; i < 5; ++i) {
    state = state * 1664525u + 1013904223u;
    // The low 23 bits divided by 2^23 give a value from 0 up to but not including 1. A float holds
    // 23 bits exactly, so the comparison can be exact.
    float expected = static_cast<float>(state & 0x7FFFFFu) / 8388608.0f;
    float value = Platform::rand_float();
    EXPECT_EQ(value, expected) << i;
    EXPECT_GE(value, 0.0f);
    EXPECT_LT(value, 1.0f);
  }
}

TEST_F(RandFloatTest, FirstValueAndIndependenceFromTheCGenerator) {
  // 0x12345678 * 1664525 + 1013904223 mod 2^32 = 0x75432777; low 23 bits 0x432777.
  Platform::rand_seed(99);
  // Seeding the C generator with 99 leaves this sequence at its start state.
  EXPECT_EQ(Platform::rand_float(), static_cast<float>(0x432777) / 8388608.0f);
  Platform::rand_float_reset(0);
  // From state 0 the product vanishes, so the first value comes from the increment alone.
  EXPECT_EQ(Platform::rand_float(), static_cast<float>(1013904223u & 0x7FFFFFu) / 8388608.0f);
}
