/*
 * Drives the promo singleton through its two entry points: AdvRequestCompleted merges a JSON list
 * into the companies, and AdvLoaded unpacks a company's zip that already lies in its folder. Each
 * test then looks at the companies in memory, the files in the temp folder, the saved adv.xml and
 * the uids asked for through the callback. The table-driven tests reuse one temp folder for all
 * their rounds, so they reset the company list and the leftovers that matter between rounds. Where
 * nothing may change, a snapshot from Files is compared before and after.
 */
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "support/ZipWriter.h"

namespace {

using AdvUpdatesTest = AdvTest;

std::vector<int> Uids(const std::vector<AdvCompanySettings>& companies) {
  std::vector<int> uids;
  for (const AdvCompanySettings& company : companies) uids.push_back(company.uid);
  return uids;
}

// Every file under the folder by its relative path, with its bytes.
std::map<std::string, std::string> Files(const TempDir& dir) {
  // The map sorts by path, so two snapshots compare equal whatever order the directory is walked
  // in. Folders themselves are left out, so an empty one makes no difference.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (entry.is_directory()) continue;
    std::string relative = std::filesystem::relative(entry.path(), dir.path()).string();
    // A link is recorded by a marker instead of its target's bytes, which lets a test look for
    // links by value.
    files[relative] = entry.is_symlink() ? "<symlink>" : dir.read(relative);
  }
  return files;
}

// All values are JSON strings, uid and version included, because the merge skips an entry that
// gives them as numbers. The name serves as the folder too.
std::string Entry(const char* uid, const char* name, const char* version = "1") {
  return std::string("{\"uid\":\"") + uid + "\",\"name\":\"" + name + "\",\"folder\":\"" + name +
         "\",\"link\":\"https://example.org/\",\"screen\":\"1\",\"checkStr\":\"x\",\"version\":\"" + version + "\"}";
}

}  // namespace

TEST_F(AdvUpdatesTest, AListReplacesTheCompaniesKeepingCountersAndAsksForTheFirstMissingPackage) {
  AdvCompanySettings five = Company(5, "promo");
  five.viewLoaded = true;
  five.shows = 4;
  five.clicks = 2;
  AdvCompanySettings six = Company(6, "six");
  six.viewLoaded = true;
  adv()->companies = {five, six};

  // Company 6 is not in the list and drops out. Company 5 goes from version 1 to 2, so its
  // unpacked package no longer counts and is asked for again, while shows and clicks carry over.
  adv()->AdvRequestCompleted(1, "{\"comp\":[" + Entry("5", "promo", "2") + "]}");
  ASSERT_EQ(Uids(adv()->companies), (std::vector<int>{5}));
  const AdvCompanySettings& kept = adv()->companies[0];
  EXPECT_EQ(kept.version, 2);
  EXPECT_FALSE(kept.viewLoaded);
  EXPECT_EQ(kept.shows, 4);
  EXPECT_EQ(kept.clicks, 2);
  EXPECT_EQ(requested_, (std::vector<int>{5}));
  EXPECT_NE(data_.read("adv.xml").find("uid=\"5\" version=\"2\" viewLoaded=\"0\""), std::string::npos);

  // Same version: the package stays; a new company is appended and its package asked for.
  adv()->companies[0].viewLoaded = true;
  // Without this the 5 from the first list would still be recorded beside the 9.
  requested_.clear();
  adv()->AdvRequestCompleted(2, "{\"comp\":[" + Entry("5", "promo", "2") + "," + Entry("9", "nine") + "]}");
  ASSERT_EQ(Uids(adv()->companies), (std::vector<int>{5, 9}));
  EXPECT_TRUE(adv()->companies[0].viewLoaded);
  EXPECT_EQ(requested_, (std::vector<int>{9}));
}

TEST_F(AdvUpdatesTest, TheCheckedInListMergesWhole) {
  adv()->AdvRequestCompleted(1, Fixture("list.json"));
  ASSERT_EQ(Uids(adv()->companies), (std::vector<int>{5, 9}));
  EXPECT_EQ(adv()->companies[1].screen, "11");
  EXPECT_EQ(adv()->companies[0].checkExistsString, "org.example.promo");
  // Neither company has its package yet, but only the first is asked for: requests go out one at a
  // time, and the next follows once a package has loaded.
  EXPECT_EQ(requested_, (std::vector<int>{5}));
}

TEST_F(AdvUpdatesTest, AListOfTheWrongShapeChangesAndSavesNothing) {
  // Nesting this deep could exhaust the stack of a parser that recurses for each bracket.
  std::string deep(100000, '[');
  // Pairs of status and text. The first two carry a well-formed list, so only the status can turn
  // them down; statuses 1 and 2 are the ones accepted above. The rest have status 1 and fail by
  // their text.
  const std::pair<int, std::string> cases[] = {
      {0, "{\"comp\":[" + Entry("5", "promo", "2") + "]}"},
      {3, "{\"comp\":[" + Entry("5", "promo", "2") + "]}"},
      {1, "not json"},
      {1, "{\"comp\":["},
      {1, "[]"},
      {1, "{}"},
      {1, "{\"list\":[]}"},
      {1, "{\"comp\":{}}"},
      {1, "{\"comp\":\"5\"}"},
      {1, "{\"comp\":" + deep},
  };
  AdvCompanySettings five = Company(5, "promo");
  five.viewLoaded = true;
  for (const auto& [status, text] : cases) {
    adv()->companies = {five};
    adv()->AdvRequestCompleted(status, text);
    ASSERT_EQ(adv()->companies.size(), 1u) << status << " " << text.substr(0, 40);
    EXPECT_EQ(adv()->companies[0].version, 1) << text.substr(0, 40);
    // The folder is not emptied between rounds, so a save in one round would also fail the rounds
    // after it.
    EXPECT_FALSE(data_.exists("adv.xml")) << text.substr(0, 40);
  }
  EXPECT_TRUE(requested_.empty());
}

TEST_F(AdvUpdatesTest, MalformedEntriesAreSkippedAndTheRestMerges) {
  // In order: values that are not objects, a uid or version given as a number, a missing checkStr,
  // a link that is an array, a uid that is no number, a uid and a version beyond 32 bits, names
  // that climb out, are absolute or empty, a name with an embedded NUL, which C string functions
  // would cut to "a", a folder that climbs out, and a link with a lone 0xE6 byte, which is not
  // valid UTF-8.
  const std::string bad[] = {
      "1",
      "\"5\"",
      "null",
      R"({"uid":5,"name":"a","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"a","folder":"a","link":"","screen":"1","checkStr":"","version":1})",
      R"({"uid":"5","name":"a","folder":"a","link":"","screen":"1","version":"1"})",
      R"({"uid":"5","name":"a","folder":"a","link":[],"screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"five","name":"a","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"99999999999","name":"a","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"a","folder":"a","link":"","screen":"1","checkStr":"","version":"-99999999999"})",
      R"({"uid":"5","name":"../a","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"/tmp/a","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"a\u0000b","folder":"a","link":"","screen":"1","checkStr":"","version":"1"})",
      R"({"uid":"5","name":"a","folder":"x/../..","link":"","screen":"1","checkStr":"","version":"1"})",
      "{\"uid\":\"5\",\"name\":\"a\",\"folder\":\"a\",\"link\":\"\xE6\",\"screen\":\"1\",\"checkStr\":\"\","
      "\"version\":\"1\"}",
  };
  for (const std::string& entry : bad) {
    adv()->companies.clear();
    // The bad entry goes first, so finding company 8 proves that the merge carries on past it.
    adv()->AdvRequestCompleted(1, "{\"comp\":[" + entry + "," + Entry("8", "fine") + "]}");
    EXPECT_EQ(Uids(adv()->companies), (std::vector<int>{8})) << entry;
  }
}

TEST_F(AdvUpdatesTest, APackageUnpacksIntoItsFolderAndResetsTheCounters) {
  AdvCompanySettings five = Company(5, "promo");
  five.shows = 3;
  five.clicks = 1;
  five.runShows = 2;
  five.runClicks = 1;
  adv()->companies = {five, Company(6, "six")};
  // AdvLoaded reads the zip from the company's folder, so it has to be there before the call.
  CopyFixture("good.zip", "adv_promo/promo.zip");

  adv()->AdvLoaded(5, "promo", "");
  const AdvCompanySettings& company = adv()->companies[0];
  EXPECT_TRUE(company.viewLoaded);
  EXPECT_EQ(company.shows + company.clicks + company.runShows + company.runClicks, 0);
  ASSERT_EQ(company.views.size(), 2u);
  EXPECT_EQ(company.views[0].appearAnim, "appear");
  for (const char* file : {"promo.xml", "item.json", "item.atlas", "item.png"}) {
    EXPECT_EQ(data_.read(std::string("adv_promo/") + file), Fixture(std::string("package/") + file)) << file;
  }
  // The note must exist under its unds_ name, and not with a bare leading underscore.
  EXPECT_EQ(data_.read("adv_promo/unds_note.txt"), "underscored\n");
  EXPECT_FALSE(data_.exists("adv_promo/_note.txt"));
  EXPECT_FALSE(data_.exists("adv_promo/missing.txt"));  // named, but not in the package
  EXPECT_NE(data_.read("adv.xml").find("uid=\"5\" version=\"1\" viewLoaded=\"1\""), std::string::npos);
  // Once company 5 is loaded, company 6 is the next one lacking its package.
  EXPECT_EQ(requested_, (std::vector<int>{6}));
}

TEST_F(AdvUpdatesTest, AMissingOrBrokenPackageChangesNothing) {
  // nullptr stands for no zip at all, and the last case is an image stored under the zip's name.
  const char* cases[] = {nullptr, "truncated.zip", "nodescription.zip", "brokendescription.zip", "package/item.png"};
  for (const char* zip : cases) {
    // The folder already holds a good unpacked package with two views, so a broken zip that
    // overwrote even one file or view would show.
    AdvCompanySettings& company = UnpackedPromo();
    company.viewLoaded = false;
    company.shows = 3;
    // Removes the previous round's zip, which the shared folder would otherwise still hold.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(data_.path() + "adv_promo/promo.zip");
    if (zip) CopyFixture(zip, "adv_promo/promo.zip");
    // Taken after the zip is copied, so the comparison also requires that a failed load leaves the
    // zip in place and writes no adv.xml.
    std::map<std::string, std::string> before = Files(data_);

    adv()->AdvLoaded(5, "promo", "");
    const AdvCompanySettings& after = adv()->companies[0];
    std::string what = zip ? zip : "no zip";
    EXPECT_FALSE(after.viewLoaded) << what;
    EXPECT_EQ(after.shows, 3) << what;
    EXPECT_EQ(after.views.size(), 2u) << what;
    EXPECT_EQ(Files(data_), before) << what;
    EXPECT_TRUE(requested_.empty()) << what;
    adv()->companies.clear();
  }
}

TEST_F(AdvUpdatesTest, APackageBeyondTheSizeLimitsChangesNothing) {
  const size_t file = AdvWrapper::kMaxPackageFileBytes;
  // One settings element gives one view, which tells this package from the two views of the
  // fixture.
  const std::string settings = "<settings filesName=\"item\" w=\"20\" h=\"10\" idleAnim=\"idle\"/>";
  // The description naming that many files of the package, padded to size bytes.
  auto description = [&](int files, size_t size = 0) {
    std::string text = "<package>" + settings;
    for (int i = 0; i < files; ++i) text += "<filename name=\"f" + std::to_string(i) + ".bin\"/>";
    text += "<!--";
    // 13 is the length of "--></package>", the tail added below, so the text comes out at exactly
    // size bytes. With size 0 nothing is padded.
    if (text.size() + 13 < size) text += std::string(size - text.size() - 13, '-');
    return text + "--></package>";
  };
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> entries;
    bool unpacked;
  };
  // The per-file limit is inclusive: exactly file bytes unpack, one more is refused, and the
  // description counts as a file. In the last case each file is within its own limit and only
  // their sum is too large.
  const Case cases[] = {
      {"one file at the limit", {{"promo.xml", description(1)}, {"f0.bin", std::string(file, 'a')}}, true},
      {"one file past it", {{"promo.xml", description(1)}, {"f0.bin", std::string(file + 1, 'a')}}, false},
      {"a description past it", {{"promo.xml", description(0, file + 1)}}, false},
      {"files past the package's limit together",
       {{"promo.xml", description(3)},
        {"f0.bin", std::string(file, 'a')},
        {"f1.bin", std::string(file, 'b')},
        {"f2.bin", std::string(file, 'c')}},
       false},
  };
  // If the limits changed so that three full files fit in a package, the last case would no longer
  // reach the package limit; this stops the build instead.
  static_assert(3 * AdvWrapper::kMaxPackageFileBytes > AdvWrapper::kMaxPackageBytes);
  for (const Case& c : cases) {
    // Also restores the good promo.xml, which the first case replaces with its own description.
    AdvCompanySettings& company = UnpackedPromo();
    company.viewLoaded = false;
    company.shows = 3;
    ASSERT_TRUE(WriteZip(data_.path() + "adv_promo/promo.zip", c.entries, true)) << c.what;
    std::map<std::string, std::string> before = Files(data_);

    adv()->AdvLoaded(5, "promo", "");
    const AdvCompanySettings& after = adv()->companies[0];
    EXPECT_EQ(after.viewLoaded, c.unpacked) << c.what;
    if (c.unpacked) {
      EXPECT_EQ(after.views.size(), 1u) << c.what;
      EXPECT_EQ(data_.read("adv_promo/f0.bin").size(), file) << c.what;
    } else {
      EXPECT_EQ(after.shows, 3) << c.what;
      EXPECT_EQ(after.views.size(), 2u) << c.what;
      EXPECT_EQ(Files(data_), before) << c.what;
      EXPECT_TRUE(log_.contains("Crosspromo: refusing the package")) << c.what;
    }
    adv()->companies.clear();
    // Clears what the first case unpacked, so an f0.bin written in a later round would appear as a
    // new file.
    std::filesystem::remove(data_.path() + "adv_promo/f0.bin");
  }
}

TEST_F(AdvUpdatesTest, PackageNamesThatLeaveTheCompanyFolderAreRefused) {
  const char* outside = "/tmp/zibbon-promo-absolute.txt";
  const char* cases[] = {"dotdot.zip", "absolute.zip", "folder.zip", "symlink.zip"};
  for (const char* zip : cases) {
    std::filesystem::remove_all(data_.path() + "adv_promo");
    // A file left by an earlier run would look like one that this package wrote.
    std::filesystem::remove(outside);
    // Lies in the data root, one level above the company folder, and has to keep its content
    // whatever the package names.
    data_.write("com.brevala.zibbon.txt", "{\"coins\":100}");
    adv()->companies = {Company(5, "promo")};
    CopyFixture(zip, "adv_promo/promo.zip");
    // A fresh capture for each round, so one zip's refusal can't count for the next.
    LogCapture log;

    adv()->AdvLoaded(5, "promo", "");
    EXPECT_EQ(data_.read("com.brevala.zibbon.txt"), "{\"coins\":100}") << zip;
    EXPECT_FALSE(std::filesystem::exists(outside)) << zip;
    EXPECT_TRUE(log.contains("refusing")) << zip;
    for (const auto& [path, bytes] : Files(data_)) {
      // 10 is the length of "adv_promo/", so the second search looks for a further slash:
      // "adv_promo/item.json" passes and "adv_promo/sub/item.json" does not.
      bool inside = path.rfind("adv_promo/", 0) == 0 && path.find('/', 10) == std::string::npos;
      EXPECT_TRUE(inside || path == "adv.xml" || path == "com.brevala.zibbon.txt") << zip << ": " << path;
      EXPECT_NE(bytes, "<symlink>") << zip << ": " << path;
    }
    // What the package holds besides is still unpacked.
    EXPECT_TRUE(data_.exists("adv_promo/item.json")) << zip;
  }
  adv()->companies = {Company(5, "promo")};
  LogCapture log;
  // Company 5 is in the list, so it is the name argument itself that gets refused, and the company
  // stays unloaded.
  adv()->AdvLoaded(5, "../promo", "");
  EXPECT_TRUE(log.contains("refusing the package name"));
  EXPECT_FALSE(adv()->companies[0].viewLoaded);
}

TEST_F(AdvUpdatesTest, AnUnknownCompanyOnlyLogs) {
  // The list is empty after SetUp and the zip is a good one, so the absent company is the only
  // reason nothing is unpacked or saved.
  CopyFixture("good.zip", "adv_promo/promo.zip");
  adv()->AdvLoaded(5, "promo", "");
  EXPECT_TRUE(log_.contains("Crosspromo loaded"));
  EXPECT_FALSE(data_.exists("adv.xml"));
  EXPECT_FALSE(data_.exists("adv_promo/item.json"));
}
