// The game's folders are layered from the top down; an include may only run down the list,
// except for the few calls the design makes upwards, each marked at its include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Lower rank is higher up; the screens and the level are one layer.
int Rank(const std::string& path) {
  static const std::map<std::string, int> ranks = {
      {"app", 0},     {"promo", 1},   {"screens", 2},  {"level", 2}, {"services", 3},
      {"puzzle", 4},  {"content", 5}, {"QeLayout", 6}, {"QeLayout/particles", 7}};
  std::string folder = path.compare(0, 19, "QeLayout/particles/") == 0
                           ? "QeLayout/particles"
                           : path.substr(0, path.find('/'));
  auto it = ranks.find(folder);
  return it == ranks.end() ? -1 : it->second;
}

TEST(IncludeOrderTest, IncludesRunDownTheFoldersButForTheMarkedExceptions) {
  const std::set<std::pair<std::string, std::string>> exceptions = {
      {"QeLayout/QelLayout.cpp", "content/LangManager.h"},
      {"screens/MainMenu.cpp", "promo/AdvWrapper.h"},
      {"screens/MainMenu.cpp", "promo/CrosspromoLayer.h"}};
  const fs::path classes = fs::path(ASSET_SOURCE_DIR) / ".." / "Classes";
  std::set<std::pair<std::string, std::string>> found;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(classes)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = fs::relative(entry.path(), classes).generic_string();
    const int from = Rank(file);
    ASSERT_GE(from, 0) << file << " lies in no known folder";
    ++files;
    std::ifstream in(entry.path());
    std::string line, marked;
    while (std::getline(in, line)) {
      if (line.rfind("// Up the folder order:", 0) == 0) marked = line;
      if (line.rfind("#include \"", 0) != 0) {
        if (line.rfind("//", 0) != 0) marked.clear();
        continue;
      }
      const std::string header = line.substr(10, line.find('"', 10) - 10);
      const int to = Rank(header);
      if (to < 0 || to >= from) continue;
      EXPECT_TRUE(exceptions.count({file, header})) << file << " includes " << header << " above it";
      EXPECT_FALSE(marked.empty()) << file << ": " << header << " has no comment saying why";
      found.insert({file, header});
    }
  }
  EXPECT_GT(files, 100);
  EXPECT_EQ(found, exceptions) << "an exception is listed that no longer exists";
}

}  // namespace
