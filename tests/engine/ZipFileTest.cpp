/*
 * Writes small archives into a temporary directory, opens them with ZipFile::open and compares
 * what getFileData returns with the text that went in. The result is an optional: an entry comes
 * back whole, or as nullopt when it is absent, damaged or larger than the limit passed in. Two
 * tests read a finished archive back as raw bytes, patch it and write it again before opening it.
 * Where a report is expected, a LogCapture is created before the call that should log.
 */
#include "engine/zip/ZipFile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ZipWriter.h"

using engine::ZipFile;

namespace {

// Far above every entry of these tests.
constexpr size_t kRoom = 1 << 20;

// Goes by the string's length, so zero bytes inside the text are copied too.
std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes an archive with the given entries, stored uncompressed unless deflated.
void makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
             bool deflated = false) {
  // ASSERT macros need a function that returns void. A failure here leaves makeZip, not the test
  // that called it.
  ASSERT_TRUE(WriteZip(path, entries, deflated)) << path;
}

}  // namespace

TEST(ZipFileTest, ReadsNamedEntriesWhole) {
  TempDir dir;
  // The explicit length of 8 keeps the bytes from the first zero on; without it the string would
  // end after "\x89PNG".
  const std::string binary("\x89PNG\0\0\x01\xff", 8);
  const std::string large(200 * 1024 + 17, 'x');  // spans several read chunks
  makeZip(dir.path() + "pack.zip", {{"pack.xml", "<root/>"},
                                    {"_pic.png", binary},
                                    {"sub/large.txt", large},
                                    {"empty.txt", ""}});
  auto zip = ZipFile::open(dir.path() + "pack.zip");
  ASSERT_NE(zip, nullptr);

  struct Case {
    const char* name;
    // nullopt stands for no such entry, an empty vector for an entry of no bytes.
    std::optional<std::vector<unsigned char>> expected;
  };
  const Case cases[] = {
      {"pack.xml", bytes("<root/>")},
      {"_pic.png", bytes(binary)},
      {"sub/large.txt", bytes(large)},
      {"empty.txt", std::vector<unsigned char>{}},  // present but empty is not missing
      {"missing.xml", std::nullopt},
      {"PACK.XML", std::nullopt},  // names match exactly
      {"large.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zip->getFileData(c.name, kRoom), c.expected) << c.name;
  }
}

TEST(ZipFileTest, MissingOrBrokenArchivesDoNotOpen) {
  TempDir dir;
  dir.write("notazip.zip", "this is plain text, not an archive");
  LogCapture log;
  EXPECT_EQ(ZipFile::open(dir.path() + "missing.zip"), nullptr);
  EXPECT_EQ(ZipFile::open(dir.path() + "notazip.zip"), nullptr);
  EXPECT_TRUE(log.contains("missing.zip"));
  EXPECT_TRUE(log.contains("notazip.zip"));
}

TEST(ZipFileTest, CorruptedEntryIsNotHandedOut) {
  TempDir dir;
  const std::string content = "CONTENT-OF-THE-ENTRY-TO-DAMAGE";
  makeZip(dir.path() + "bad.zip", {{"bad.txt", content}, {"good.txt", "fine"}});
  std::string raw = dir.read("bad.zip");
  size_t at = raw.find(content);
  ASSERT_NE(at, std::string::npos);
  // Turns the first 'T' (0x54) into 't' (0x74). The length and the headers still fit, so the
  // entry's check sum is what gives the damage away.
  raw[at + 3] ^= 0x20;
  dir.write("bad.zip", raw);

  LogCapture log;
  auto zip = ZipFile::open(dir.path() + "bad.zip");
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(zip->getFileData("bad.txt", kRoom), std::nullopt);
  EXPECT_TRUE(log.contains("bad.txt"));
  EXPECT_EQ(zip->getFileData("good.txt", kRoom), bytes("fine"));
}

TEST(ZipFileTest, AnEntryLargerThanTheLimitIsRefused) {
  TempDir dir;
  const std::string text(100000, 'z');
  makeZip(dir.path() + "big.zip", {{"big.txt", text}});
  auto zip = ZipFile::open(dir.path() + "big.zip");
  ASSERT_NE(zip, nullptr);
  LogCapture log;
  // The limit is inclusive: 100000 bytes pass a limit of 100000 and are refused at 99999.
  EXPECT_EQ(zip->getFileData("big.txt", text.size()), bytes(text));
  EXPECT_FALSE(log.contains("Refusing"));
  EXPECT_EQ(zip->getFileData("big.txt", text.size() - 1), std::nullopt);
  EXPECT_TRUE(log.contains("Refusing big.txt"));
  EXPECT_TRUE(zip->hasFile("big.txt"));
  EXPECT_FALSE(zip->hasFile("small.txt"));
}

// An archive may state a small size for an entry that unpacks to far more: what is read
// stops at the limit, whatever the headers say.
TEST(ZipFileTest, AnEntryWhoseHeadersUnderstateItsSizeIsRefusedAtTheLimit) {
  TempDir dir;
  const std::string text(300000, 'q');
  // Deflated, so that the compressed size differs from 300000. In a stored entry both size fields
  // would hold that number and the search below would match four times.
  makeZip(dir.path() + "lying.zip", {{"lying.txt", text}}, true);
  std::string raw = dir.read("lying.zip");
  // The uncompressed size, 300000 (0x000493E0), in the local and the central header.
  const std::string stated("\xE0\x93\x04\x00", 4);
  size_t patched = 0;
  for (size_t at = raw.find(stated); at != std::string::npos; at = raw.find(stated, at + 4)) {
    raw.replace(at, 4, std::string("\x10\x00\x00\x00", 4));
    ++patched;
  }
  // Two matches mean both headers now state 16 bytes and no compressed data was hit by chance.
  ASSERT_EQ(patched, 2u);
  dir.write("lying.zip", raw);

  auto zip = ZipFile::open(dir.path() + "lying.zip");
  ASSERT_NE(zip, nullptr);
  LogCapture log;
  // The limit of 1000 lies between the stated 16 and the real 300000, so a check of the stated
  // size alone would let the entry through.
  EXPECT_EQ(zip->getFileData("lying.txt", 1000), std::nullopt);
  EXPECT_TRUE(log.contains("Refusing lying.txt"));
}
