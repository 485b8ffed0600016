#include "engine/base/FileUtils.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

using engine::FileUtils;

namespace {

// Called with the path of every descriptor this program flushes, when a test sets it.
std::function<void(const std::string&)> g_onFsync;
// When set, fdopen fails with this errno.
int g_fdopenFailure = 0;

}  // namespace

// Stands in for the C library's fdopen in this program, to fail it as a lack of memory would.
extern "C" FILE* fdopen(int fd, const char* mode) {
  if (g_fdopenFailure != 0) {
    errno = g_fdopenFailure;
    return nullptr;
  }
  static auto* real = reinterpret_cast<FILE* (*)(int, const char*)>(::dlsym(RTLD_NEXT, "fdopen"));
  return real(fd, mode);
}

// Stands in for the C library's fsync in this program, to see what a write flushes and when.
extern "C" int fsync(int fd) {
  if (g_onFsync) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    g_onFsync(length > 0 ? std::string(target, static_cast<size_t>(length)) : "");
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

// When set, what the password database answers for this user's home ("" for no entry).
std::optional<std::string> g_passwordHome;

}  // namespace

// Stands in for the C library's lookup in this program, so a test decides what it finds.
extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
  if (!g_passwordHome) {
    using Lookup = int (*)(uid_t, passwd*, char*, size_t, passwd**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getpwuid_r"));
    return real(uid, entry, buffer, size, result);
  }
  *result = nullptr;
  if (g_passwordHome->empty()) return 0;
  if (g_passwordHome->size() >= size) return ERANGE;
  *entry = passwd{};
  std::memcpy(buffer, g_passwordHome->c_str(), g_passwordHome->size() + 1);
  entry->pw_dir = buffer;
  entry->pw_uid = uid;
  *result = entry;
  return 0;
}

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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

// Every byte, past the reader's blocks: a picture or a table is read whole, NULs and all.
TEST_F(FileUtilsTest, FilesAreReadWhole) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i * 7);
  dir.write("long.bin", bytes);
  auto* fu = FileUtils::getInstance();
  fu->setSearchPaths({dir.path()});
  EXPECT_EQ(fu->getStringFromFile("long.bin"), bytes);
  EXPECT_EQ(fu->getDataFromFile("long.bin"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// A found path is read again through the search paths: a relative folder must not make it
// relative to itself.
TEST_F(FileUtilsTest, ARelativeSearchPathFindsItsFilesTwice) {
  TempDir dir;
  dir.write("assets/Layouts/a.xml", "<a/>");
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  auto* fu = FileUtils::getInstance();
  fu->setSearchPaths({"assets"});
  const std::string full = fu->fullPathForFilename("Layouts/a.xml");
  EXPECT_EQ(full, dir.path() + "assets/Layouts/a.xml");
  EXPECT_EQ(fu->getStringFromFile(full), "<a/>");
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(FileUtilsTest, WritesWholeFilesThroughARename) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  std::string path = dir.path() + "save.txt";
  dir.write("save.txt", "old content that is longer");
  ASSERT_TRUE(fu->writeStringToFile("new", path));
  EXPECT_EQ(dir.read("save.txt"), "new");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"save.txt"});
  EXPECT_FALSE(fu->writeStringToFile("x", dir.path() + "no/such/folder/file.txt"));
  EXPECT_EQ(errno, ENOENT);

  // A write cut short half way (here by the file size limit, as by a full disk) leaves the old
  // file whole: a write straight to the final file would have lost it.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 16;
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = fu->writeStringToFile(std::string(4096, 'n'), path);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(errno, EFBIG) << "the reason is the step that failed";
  EXPECT_EQ(dir.read("save.txt"), "new");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"save.txt"});

  // A temporary file made but not opened for writing goes too.
  g_fdopenFailure = ENOMEM;
  written = fu->writeStringToFile("lost", path);
  g_fdopenFailure = 0;
  EXPECT_FALSE(written);
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_EQ(dir.read("save.txt"), "new");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"save.txt"});
}

// Two games on one folder each wrote through save + ".tmp": the second truncated the first's
// temporary file and renamed it away, and the first's write failed.
TEST_F(FileUtilsTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
  TempDir dir;
  auto* fu = FileUtils::getInstance();
  const std::string path = dir.path() + "save.txt";
  bool inner = false;
  bool innerWritten = false;
  // The second writer runs while the first is flushing its temporary file.
  g_onFsync = [&](const std::string& flushed) {
    if (inner || flushed.rfind(path, 0) != 0 || flushed == path) return;
    inner = true;
    innerWritten = fu->writeStringToFile("second", path);
  };
  const bool outerWritten = fu->writeStringToFile("first", path);
  g_onFsync = nullptr;
  ASSERT_TRUE(inner);
  EXPECT_TRUE(innerWritten);
  EXPECT_TRUE(outerWritten);
  EXPECT_EQ(dir.read("save.txt"), "first") << "the last rename wins, whole";
  EXPECT_EQ(dir.names(), std::vector<std::string>{"save.txt"});
}

// The rename is durable only once the folder is flushed, after the rename.
TEST_F(FileUtilsTest, TheFolderIsFlushedAfterTheRename) {
  TempDir dir;
  dir.write("save.txt", "old");
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  std::string folderSeesFile;
  g_onFsync = [&](const std::string& path) {
    if (path == folder) folderSeesFile = dir.read("save.txt");
  };
  const bool written = FileUtils::getInstance()->writeStringToFile("new", dir.path() + "save.txt");
  g_onFsync = nullptr;
  EXPECT_TRUE(written);
  EXPECT_EQ(folderSeesFile, "new");
}

TEST_F(FileUtilsTest, RenameReplacesTheTarget) {
  TempDir dir;
  dir.write("a.txt", "a");
  dir.write("b.txt", "b");
  auto* fu = FileUtils::getInstance();
  EXPECT_TRUE(fu->renameFile(dir.path() + "a.txt", dir.path() + "b.txt"));
  EXPECT_EQ(dir.read("b.txt"), "a");
  EXPECT_FALSE(dir.exists("a.txt"));
  EXPECT_FALSE(fu->renameFile(dir.path() + "a.txt", dir.path() + "c.txt"));
}

// A relative folder was looked up among the search paths, so nothing written there was read back.
// A relative XDG_DATA_HOME was taken relative to the current folder, and without HOME the saves
// went to the current folder: wherever the game was started from, a new player.
TEST_F(FileUtilsTest, TheWritableFolderIsAbsoluteAndFollowsTheBaseDirectoryRules) {
  TempDir dir;
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  auto* fu = FileUtils::getInstance();
  const std::string before = fu->getWritablePath();
  fu->setSearchPaths({"/nonexistent/"});
  const std::string root = dir.path();
  const struct {
    const char* dataDir;  // set by the program, "" for the default
    std::optional<std::string> xdg, home;
    std::string passwordHome;  // "" for no entry
    std::string expected;      // "" for no folder
  } cases[] = {
      {"fx", std::nullopt, std::nullopt, "", root + "fx/"},
      {"./a/../fy", std::nullopt, std::nullopt, "", root + "fy/"},
      {"", std::nullopt, std::string("home"), "", root + "home/.local/share/zibbon/"},
      {"", root + "xdg", root + "h", root + "pw", root + "xdg/zibbon/"},
      {"", std::string("xdg"), root + "h", root + "pw", root + "h/.local/share/zibbon/"},
      {"", std::string(""), root + "h", root + "pw", root + "h/.local/share/zibbon/"},
      {"", std::nullopt, std::nullopt, root + "pw", root + "pw/.local/share/zibbon/"},
      {"", std::string("xdg"), std::string(""), root + "pw", root + "pw/.local/share/zibbon/"},
      {"", std::nullopt, std::nullopt, "", ""},
      {"", std::string("xdg"), std::nullopt, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    g_passwordHome = c.passwordHome;
    fu->setWritablePath(c.dataDir);
    const std::string path = fu->getWritablePath();
    g_passwordHome.reset();
    EXPECT_EQ(path, c.expected);
    if (!path.empty()) {
      ASSERT_TRUE(fu->writeStringToFile("kept", path + "save.txt"));
      EXPECT_EQ(fu->getStringFromFile(path + "save.txt"), "kept");
    }
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"fx", "fy", "h", "home", "pw", "xdg"}))
      << "nothing else made in the current folder";
  fu->setWritablePath(before);
  ASSERT_EQ(chdir(cwd), 0);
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
