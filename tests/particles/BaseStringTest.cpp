/*
 * Pins down how BaseString copies, compares, searches, splits, trims and converts text, in its
 * char form and briefly in its wchar_t form. Split appends to a StringArray that the caller owns,
 * and the parts helper turns that array into a vector which can be compared in one check. The
 * tests share no state, so each can be read alone.
 */
#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/StringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using S = BaseString<char>;

namespace {

std::vector<std::string> parts(const StringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].GetData());
  return out;
}

using List = std::vector<std::string>;

}  // namespace

TEST(BaseString, CopiesStopAtTheFirstNul) {
  // The explicit length keeps all five bytes, the NUL among them. Copying, assigning and joining
  // measure the text up to the NUL, so 5 becomes 2, and "x" plus the rest gives 3.
  S withNul(std::string("ab\0cd", 5));
  EXPECT_EQ(withNul.GetSize(), 5);
  S copy(withNul);
  EXPECT_EQ(copy.GetSize(), 2);
  S assigned;
  assigned = withNul;
  EXPECT_EQ(assigned.GetSize(), 2);
  EXPECT_EQ((S("x") + withNul).GetSize(), 3);
  EXPECT_EQ(S(static_cast<const char*>(nullptr)).GetSize(), 0);
}

TEST(BaseString, OperatorsAndOrdering) {
  S s("ab");
  s += "cd";
  s += 'e';
  EXPECT_STREQ(s, "abcde");
  EXPECT_STREQ("<" + s, "<abcde");
  EXPECT_EQ(s.Last(), 'e');
  EXPECT_EQ(S().Last(), 0);
  EXPECT_TRUE(S().IsEmpty());

  EXPECT_TRUE(S("ab") < S("abc"));
  EXPECT_FALSE(S("abc") < S("ab"));
  // 'z' is 0x7A and the other text starts with 0xC3, which as a signed char would be negative and
  // sort first.
  EXPECT_TRUE(S("z") < S("\xC3\xA9")) << "bytes compare unsigned";
  EXPECT_FALSE(S("a") < S("a"));
}

TEST(BaseString, FindAndFindR) {
  const S text("abcabc");
  struct Case {
    const char* pattern;
    int start;
    int found;
  };
  // An empty pattern is found at the start position itself, even at 6, the end of the text. A
  // start outside 0 to 6 finds nothing.
  const Case cases[] = {{"bc", 0, 1}, {"bc", 2, 4}, {"bc", 5, -1}, {"", 3, 3},
                        {"a", 7, -1}, {"a", -1, -1}, {"", 6, 6},  {"abc", 1, 3}};
  for (const auto& c : cases) EXPECT_EQ(text.Find(c.pattern, c.start), c.found) << c.pattern << " " << c.start;
  EXPECT_EQ(text.FindR("bc"), 4);
  EXPECT_EQ(text.FindR(""), 6);
  EXPECT_EQ(text.FindR("x"), -1);
}

TEST(BaseString, ReplaceNeverRescansInsertedText) {
  S s("a-b-c");
  // The inserted text contains the pattern, so a search that resumed inside it would find new
  // matches without end.
  EXPECT_EQ(s.Replace("-", "--"), 2);
  EXPECT_STREQ(s, "a--b--c");
  EXPECT_EQ(s.Replace("x", "y"), 0);
  EXPECT_STREQ(s, "a--b--c");
  S t("aaa");
  EXPECT_EQ(t.Replace("a", "aa"), 3);
  EXPECT_STREQ(t, "aaaaaa");
}

TEST(BaseString, PlaceholdersFillLowestFirst) {
  // One call fills every copy of the lowest number present: first both %1, and on the next call
  // %2.
  S s("%2 %1 %1");
  s.ReplaceArg("A");
  EXPECT_STREQ(s, "%2 A A");
  s.ReplaceArg("B");
  EXPECT_STREQ(s, "B A A");

  S chained = S("%1|%2").arg(3).arg(0.5f);
  EXPECT_STREQ(chained, "3|0.500000");
  // A placeholder has a single digit, so %10 is %1 followed by a plain 0. %8 still counts as one,
  // while %9 stays as text.
  EXPECT_STREQ(S("%10").arg(7), "70");
  EXPECT_STREQ(S("%9").arg(7), "%9");
  EXPECT_STREQ(S("%8 %3").arg(1).arg(2), "2 1");
  EXPECT_STREQ(S("%1").arg(-2.0f), "-2");
}

TEST(BaseString, SplitTable) {
  struct Case {
    const char* text;
    signed char keepEmpty;
    List parts;
  };
  // With the flag at 0 empty parts are dropped, so an empty text gives no part. With 1 there is
  // always one part more than there are separators.
  const Case cases[] = {
      {"a||b", 0, {"a", "b"}}, {"a||b", 1, {"a", "", "b"}}, {"a|", 1, {"a", ""}}, {"a|", 0, {"a"}},
      {"", 0, {}},             {"", 1, {""}},               {"|a", 0, {"a"}},     {"|", 1, {"", ""}},
      {"abc", 0, {"abc"}},
  };
  for (const auto& c : cases) {
    StringArray out;
    int n = S(c.text).Split('|', out, 5, c.keepEmpty);
    EXPECT_EQ(parts(out), c.parts) << '"' << c.text << "\" flag " << int(c.keepEmpty);
    EXPECT_EQ(n, static_cast<int>(c.parts.size()));
  }
}

TEST(BaseString, SplitAppendsAfterWhatTheArrayHolds) {
  StringArray out;
  out << "first";
  // The result counts the parts added by this call, not the three that the array then holds.
  EXPECT_EQ(S("x,y").Split(',', out, 0, 0), 2);
  EXPECT_EQ(parts(out), (List{"first", "x", "y"}));
}

TEST(BaseString, Trims) {
  S s("xxaxx");
  s.Trim('x');
  EXPECT_STREQ(s, "a");
  S all("xxx");
  all.Trim('x');
  EXPECT_STREQ(all, "");
  S spaces("  \ta\n  ");
  // Only the space character is trimmed; the tab and the line break stop it.
  spaces.TrimSpaces();
  EXPECT_STREQ(spaces, "\ta\n");

  S abc("abc");
  // A count beyond the length empties the string.
  abc.TrimLeft(10);
  EXPECT_STREQ(abc, "");
  S word("abcdef");
  word.TrimLeft(2);
  word.TrimRight(1);
  EXPECT_STREQ(word, "cde");
  // The argument is the length to keep, not the number of characters to cut: "cde" becomes "c".
  word.TrimRightAt(1);
  EXPECT_STREQ(word, "c");

  S file("fire.xml");
  EXPECT_TRUE(file.TrimRightAtFind(".xml"));
  EXPECT_STREQ(file, "fire");
  EXPECT_FALSE(file.TrimRightAtFind(".xml"));
  EXPECT_STREQ(file, "fire");
}

TEST(BaseString, NumberConversions) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole values are written without decimals and others with six. 1e10 is whole too, but it does
  // not fit a 32-bit int and takes the long form.
  for (const Case& c : {Case{3.0f, "3"}, Case{-2.0f, "-2"}, Case{0.5f, "0.500000"}, Case{0.25f, "0.250000"},
                        Case{-0.0f, "0"}, Case{1e10f, "10000000000.000000"}}) {
    EXPECT_STREQ(S::FromFloat(c.value), c.text) << c.value;
  }
  EXPECT_STREQ(S::FromInt(255, 16), "ff");
  // A negative number is written as a minus sign and its magnitude, not in two's complement. Base
  // 1 below gives an empty string.
  EXPECT_STREQ(S::FromInt(-5, 2), "-101");
  EXPECT_STREQ(S::FromInt(0, 10), "0");
  EXPECT_STREQ(S::FromInt(12, 1), "");
  EXPECT_EQ(S("12abc").ToInt(), 12);
  EXPECT_EQ(S("abc").ToInt(), 0);
  EXPECT_EQ(S(" -7").ToInt(), -7);
  EXPECT_FLOAT_EQ(S("2.5e1x").ToFloat(), 25.0f);
}

TEST(BaseString, WideForm) {
  BaseString<wchar_t> w(L"a|b||c");
  StringuArray out;
  EXPECT_EQ(w.Split(L'|', out, 5, 0), 3);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_STREQ(out[2], L"c");
  w = L"x";
  w += L"yz";
  EXPECT_EQ(w.GetSize(), 3);
  EXPECT_STREQ(w.GetData(), L"xyz");
}
