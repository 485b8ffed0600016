#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FileUtils::getInstance()->getSearchPaths(); }
  void TearDown() override { FileUtils::getInstance()->setSearchPaths(saved_); }
  std::vector<std::string> saved_;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
  TempDir first, second;
  second.write("data/a.txt", "from second");
  second.write("data/b.txt", "b");
  first.write("data/a.txt", "from first");
  auto* fu = FileUtils::getInstance();
  fu->setSearchPaths({first.path(), second.path()});

  EXPECT_EQ(fu->getStringFromFile("data/a.txt"), "from first");
  EXPECT_EQ(fu->fullPathForFilename("data/b.txt"), second.path() + "data/b.txt");
  EXPECT_EQ(fu->fullPathForFilename("data/missing.txt"), "");
  EXPECT_EQ(fu->getStringFromFile("data/missing.txt"), "");
  EXPECT_FALSE(fu->isFileExist("data"));  // a folder is not a file
  EXPECT_EQ(fu->getStringFromFile(first.path() + "data/a.txt"), "from first");
}

TEST_F(FileUtilsTest, WritesWholeFilesThroughARename) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  std::string path = dir.path() + "save.txt";
  dir.write("save.txt", "old content that is longer");
  ASSERT_TRUE(fu->writeStringToFile("new", path));
  EXPECT_EQ(dir.read("save.txt"), "new");
  EXPECT_FALSE(dir.exists("save.txt.tmp"));
  EXPECT_FALSE(fu->writeStringToFile("x", dir.path() + "no/such/folder/file.txt"));
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndExists) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  std::string before = fu->getWritablePath();
  fu->setWritablePath(dir.path() + "nested/data");
  EXPECT_EQ(fu->getWritablePath(), dir.path() + "nested/data/");
  EXPECT_TRUE(dir.exists("nested/data"));
  fu->setWritablePath(before);
}
