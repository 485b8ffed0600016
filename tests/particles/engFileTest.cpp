/*
 * Checks the binary engFile and the line-based engTextFile against FakeParticleAPI, which holds
 * file contents in memory and counts open handles. Tests put content in api.files or write it
 * through the class, then compare return values, byte counts and handle counts. The API object is
 * declared before the files that use it, so it outlives them when they close on destruction.
 */
#include "QeLayout/particles/engFile.h"
#include "QeLayout/particles/engTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeParticleAPI.h"

namespace {

// Reads the whole content as GetS splits it, one entry per call. The guard ends the loop after 50
// calls if the end of file is never reported, so a broken reader yields a wrong list instead of a
// hang.
std::vector<std::string> lines(FakeParticleAPI& api, const std::string& content, int maximum) {
  api.files["t.txt"] = content;
  engTextFile file(&api);
  EXPECT_TRUE(file.Open("t.txt", engFile::READ));
  std::vector<std::string> out;
  BaseString<char> line;
  for (int guard = 0; guard < 50 && !file.IsEOF(); ++guard) {
    int n = file.GetS(&line, maximum);
    // The return value is the length of the text stored, so a blank line also gives 0 and cannot
    // be told from the end without IsEOF.
    EXPECT_EQ(n, line.GetSize());
    out.push_back(line.GetData());
  }
  return out;
}

using List = std::vector<std::string>;

}  // namespace

TEST(engFile, OpenModesAndClosedAnswers) {
  FakeParticleAPI api;
  api.unwritable.insert("locked.bin");
  engFile file(&api);
  EXPECT_TRUE(file.IsEOF());
  EXPECT_EQ(file.GetSize(), 0);
  EXPECT_FALSE(file.IsOpenRead());
  EXPECT_FALSE(file.IsOpenWrite());
  char byte;
  // The byte count pointer is optional; null is passed here.
  EXPECT_FALSE(file.Read(&byte, 1, nullptr));

  EXPECT_FALSE(file.Open("locked.bin", engFile::WRITE));
  // A failed open must not leave its path behind.
  EXPECT_STREQ(file.GetPath(), "");
  EXPECT_FALSE(file.Open("missing.bin", engFile::READ));
  EXPECT_FALSE(file.Open("any.bin", static_cast<engFile::OpenMode>(7)));

  ASSERT_TRUE(file.Open("out.bin", engFile::WRITE));
  EXPECT_TRUE(file.IsOpenWrite());
  EXPECT_FALSE(file.IsOpenRead());
  EXPECT_STREQ(file.GetPath(), "out.bin");
  unsigned int count = 0;
  EXPECT_TRUE(file.Write("abcd", 4, &count));
  EXPECT_EQ(count, 4u);

  // Opening again closes the first file.
  ASSERT_TRUE(file.Open("out.bin", engFile::READ));
  EXPECT_EQ(api.openFiles(), 1);
  EXPECT_TRUE(file.IsOpenRead());
  EXPECT_EQ(file.GetSize(), 4);
  file.Close();
  EXPECT_EQ(api.openFiles(), 0);
  EXPECT_STREQ(file.GetPath(), "");
}

TEST(engFile, ShortReadReportsWhatArrived) {
  FakeParticleAPI api;
  api.files["four.bin"] = "1234";
  {
    engFile file(&api);
    ASSERT_TRUE(file.Open("four.bin", engFile::READ));
    char buffer[10];
    unsigned int count = 0;
    // A short read returns false even though data arrived; count says how much of the buffer is
    // valid.
    EXPECT_FALSE(file.Read(buffer, 10, &count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::string(buffer, 4), "1234");
    EXPECT_TRUE(file.IsEOF());
  }
  EXPECT_EQ(api.openFiles(), 0) << "destruction closes the file";
}

TEST(engTextFile, LinesSkipCarriageReturns) {
  FakeParticleAPI api;
  api.files["t.txt"] = "a\r\nb";
  engTextFile file(&api);
  ASSERT_TRUE(file.Open("t.txt", engFile::READ));
  BaseString<char> line;
  EXPECT_EQ(file.GetS(&line, 0), 1);
  EXPECT_STREQ(line, "a");
  EXPECT_EQ(file.GetS(&line, 0), 1);
  EXPECT_STREQ(line, "b");
  // Reading at the end empties the line, whereas a closed file, below, leaves the caller's text
  // alone.
  EXPECT_EQ(file.GetS(&line, 0), 0);
  EXPECT_STREQ(line, "");

  engTextFile closed(&api);
  BaseString<char> kept("kept");
  EXPECT_EQ(closed.GetS(&kept, 0), 0);
  EXPECT_STREQ(kept, "kept");
}

TEST(engTextFile, LongLineContinuesInTheNextCall) {
  FakeParticleAPI api;
  // The character that meets a full buffer is kept for the next call, never dropped.
  EXPECT_EQ(lines(api, "abcdefghij\nxy", 4), (List{"abc", "def", "ghi", "j", "xy"}));
  // A maximum of 4 leaves room for three characters. Here the newline follows a full buffer and is
  // still consumed, so no blank line appears between abc and d.
  EXPECT_EQ(lines(api, "abc\nd", 4), (List{"abc", "d"}));
  // Reading b stops at its newline before the end has been noticed, so one more call returns an
  // empty line.
  EXPECT_EQ(lines(api, "a\r\r\nb\n", 4), (List{"a", "b", ""}));

  std::string longLine(600, 'x');
  // A maximum of 0 selects the built-in limit of 511 characters: 600 splits into 511 and 89. The
  // larger maximum of 1000 below is held to the same limit.
  List cut = lines(api, longLine, 0);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), 511u);
  EXPECT_EQ(cut[1].size(), 89u);
  EXPECT_EQ(lines(api, longLine, 1000)[0].size(), 511u);
}

TEST(engTextFile, WriteText) {
  FakeParticleAPI api;
  engTextFile file(&api);
  ASSERT_TRUE(file.Open("w.txt", engFile::WRITE));
  EXPECT_TRUE(file.Write("line\n"));
  EXPECT_TRUE(file.Write("two"));
  file.Close();
  EXPECT_EQ(api.files["w.txt"], "line\ntwo");
}
