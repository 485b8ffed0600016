#include "content/Profile.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"
#include "host/JavaHost.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const char* const kProfileKeys[] = {"coins",          "lang",          "iterator",      "muted",
                                    "prevRouleteTime", "incomeVideo",  "fbClicked",     "launchesNum",
                                    "advCounter",     "studyLang",     "pfLastTime",    "pfCompleted",
                                    "pfDisabled",     "puzzleTutorial", "studyTutorial", "ssAvailable",
                                    "interstNum",     "firstLaunchTime", "appodealDialogResult"};

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(dir_.path());
    savedLang_ = LangManager::currentLang;
    LangManager::currentLang = "en";
    QelHelpers::SetTimestampSource([this] { return now_; });
  }
  void TearDown() override {
    QelHelpers::SetTimestampSource(nullptr);
    LangManager::currentLang = savedLang_;
    engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
  }

  void WriteMain(const std::string& text) { dir_.write("com.brevala.zibbon.txt", text); }
  void WriteBackup(const std::string& text) { dir_.write("com.brevala.zibbon_bak.txt", text); }
  std::string Main() const { return dir_.read("com.brevala.zibbon.txt"); }
  std::string Backup() const { return dir_.read("com.brevala.zibbon_bak.txt"); }
  bool HasMain() const { return dir_.exists("com.brevala.zibbon.txt"); }
  bool HasBackup() const { return dir_.exists("com.brevala.zibbon_bak.txt"); }

  static rapidjson::Document Parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
  }
  static int CountMembers(const rapidjson::Value& object, const char* name) {
    int count = 0;
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
      if (std::string(it->name.GetString()) == name) ++count;
    }
    return count;
  }

  TempDir dir_;
  double now_ = 1700000000;
  std::string savedWritable_;
  std::string savedLang_;
};

TEST_F(ProfileTest, FirstLaunchStartsANewPlayer) {
  Profile profile;
  now_ += 50;
  EXPECT_TRUE(profile.Load(false));
  EXPECT_TRUE(profile.loaded);
  EXPECT_EQ(profile.GetCoins(), 100);
  EXPECT_FALSE(profile.GetMuted());
  EXPECT_EQ(profile.firstLaunchTime, 1700000000);  // from construction
  ASSERT_TRUE(profile.GetSaveDocument()->IsObject());
  EXPECT_EQ(profile.GetSaveDocument()->MemberCount(), 0u);
  EXPECT_TRUE(profile.studyThemesProgress.empty());
  EXPECT_FALSE(HasMain());
  EXPECT_FALSE(HasBackup());

  profile.Save();
  rapidjson::Document saved = Parse(Main());
  ASSERT_TRUE(saved.IsObject());
  for (const char* key : kProfileKeys) EXPECT_EQ(CountMembers(saved, key), 1) << key;
  EXPECT_EQ(saved.MemberCount(), 19u);
  EXPECT_EQ(saved["coins"].GetInt64(), 100);
  EXPECT_STREQ(saved["lang"].GetString(), "en");
  EXPECT_EQ(saved["firstLaunchTime"].GetInt64(), 1700000000);
  EXPECT_FALSE(HasBackup());
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"com.brevala.zibbon.txt"}) << "no temporary file is left";
}

TEST_F(ProfileTest, BrokenMainFileFallsBackToTheBackup) {
  const char* broken[] = {"", "{", "[1,2]", "42", "\"text\"", "null", "{\"coins\":5"};
  for (const char* main : broken) {
    WriteMain(main);
    WriteBackup("{\"coins\":57,\"muted\":true}");
    Profile profile;
    EXPECT_TRUE(profile.Load(false));
    EXPECT_EQ(profile.GetCoins(), 57) << main;
    EXPECT_TRUE(profile.GetMuted()) << main;
    EXPECT_EQ(Main(), main);  // left until the next save
    EXPECT_EQ(Backup(), "{\"coins\":57,\"muted\":true}");
  }
}

// The new player's first save would overwrite the damaged file: it is moved aside first, so it
// can be recovered by hand. A second damaged file wrote over the first one kept: each is kept,
// the latest as number 1, up to five.
TEST_F(ProfileTest, BothFilesBrokenGiveANewPlayerAndKeepTheDamagedFilesAside) {
  auto copy = [](int number) { return "com.brevala.zibbon_damaged_" + std::to_string(number) + ".txt"; };
  dir_.write("com.brevala.zibbon_damaged.txt", "an older version's copy");
  const std::vector<std::string> mains = {"[]", "{\"coins\":7", "{\"coins\":", "[1]", "null", "{\"a\"", "{{"};
  for (size_t round = 0; round < mains.size(); ++round) {
    SCOPED_TRACE(round);
    WriteMain(mains[round]);
    WriteBackup("{");
    Profile profile;
    profile.muted = true;
    LogCapture log;
    EXPECT_TRUE(profile.Load(false));
    EXPECT_EQ(profile.GetCoins(), 100);
    EXPECT_FALSE(profile.GetMuted());
    EXPECT_TRUE(profile.GetSaveDocument()->IsObject());
    EXPECT_TRUE(log.contains(dir_.path() + copy(1))) << "the log says where";
    EXPECT_EQ(Backup(), "{");
    profile.Save();
    EXPECT_EQ(Parse(Main())["coins"].GetInt64(), 100);
    // The latest first, then the ones before it, newest to oldest.
    for (int number = 1; number <= 6; ++number) {
      const int from = static_cast<int>(round) + 1 - number;
      if (number <= 5 && from >= 0) {
        EXPECT_EQ(dir_.read(copy(number)), mains[from]) << number;
      } else {
        EXPECT_FALSE(dir_.exists(copy(number))) << number;
      }
    }
  }
  EXPECT_EQ(dir_.read("com.brevala.zibbon_damaged.txt"), "an older version's copy");
  // A missing main file leaves nothing to keep, and moves no copy.
  std::remove((dir_.path() + "com.brevala.zibbon.txt").c_str());
  Profile fresh;
  fresh.Load(false);
  EXPECT_EQ(dir_.read(copy(1)), mains.back());
  EXPECT_FALSE(dir_.exists(copy(6)));
}

// Found by review: a save nested 100,000 deep loaded, was copied to the backup and crashed the
// writer at every later launch; 1,000,000 deep crashed the reader. Invalid text was written
// back as it came. All of these are damaged: the backup is used and stays as it is.
TEST_F(ProfileTest, DeepOrInvalidFilesAreDamagedAndNeverCopiedToTheBackup) {
  auto nested = [](size_t depth) { return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; };
  const std::string damaged[] = {
      nested(256),  // 257 with the root object: one too deep
      nested(100000),
      nested(1000000),
      "{\"s\":\"\xff\"}",
      "{\"s\":\"\xc3\"}",
      "{\"s\":\"\xed\xa0\x80\"}",  // a surrogate spelt in bytes
      "{\"s\":\"\\udc00\"}",         // a lone surrogate spelt as an escape
  };
  const std::string backup = "{\"coins\":57}";
  for (const std::string& main : damaged) {
    WriteMain(main);
    WriteBackup(backup);
    Profile profile;
    profile.Load(false);
    EXPECT_EQ(profile.GetCoins(), 57) << main.substr(0, 20);
    EXPECT_TRUE(Backup() == backup) << main.substr(0, 20);
    profile.Save();
    Profile next;
    next.Load(false);
    EXPECT_EQ(next.GetCoins(), 57);
    EXPECT_EQ(Backup(), Main());
  }
}

TEST_F(ProfileTest, NestingUpToTheLimitAndBracketsInStringsLoad) {
  const std::string loads[] = {
      "{\"a\":" + std::string(255, '[') + std::string(255, ']') + ",\"coins\":3}",  // 256 deep
      "{\"s\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\",\"coins\":3}",
      "{\"s\":\"\xc3\xa9\\ud83d\\ude00\",\"coins\":3}",
  };
  for (const std::string& main : loads) {
    WriteMain(main);
    Profile profile;
    profile.Load(false);
    EXPECT_EQ(profile.GetCoins(), 3) << main.substr(0, 20);
    EXPECT_TRUE(Backup() == main) << main.substr(0, 20);
    profile.Save();
    Profile next;
    next.Load(false);
    EXPECT_EQ(next.GetCoins(), 3);
  }
}

TEST_F(ProfileTest, AGoodMainFileIsCopiedToTheBackupByteForByte) {
  const std::string text = "{ \"coins\" : 12,\n\"other\":[1, 2.50, \"\\u00e9\"] }";
  WriteMain(text);
  WriteBackup("{\"coins\":1}");
  Profile profile;
  profile.Load(false);
  EXPECT_EQ(profile.GetCoins(), 12);
  EXPECT_EQ(Backup(), text);
  EXPECT_EQ(profile.GetSaveString(), text);
}

// A write that fails (here with a folder in the file's place) is counted with its reason, so the
// program can end the run in failure rather than in silence.
TEST_F(ProfileTest, FailedWritesAreCountedWithTheirReason) {
  WriteMain("{\"coins\":9}");
  dir_.write("com.brevala.zibbon_bak.txt/keep", "");
  Profile profile;
  profile.Load(false);
  EXPECT_EQ(profile.GetFailedWrites(), 1) << "the backup";
  EXPECT_EQ(profile.GetWriteFailure(), dir_.path() + "com.brevala.zibbon_bak.txt: " + std::strerror(EISDIR));
  profile.coins = 10;
  profile.Save();
  EXPECT_EQ(profile.GetFailedWrites(), 1) << "the save file was written";
  EXPECT_EQ(Parse(Main())["coins"].GetInt64(), 10);

  std::remove((dir_.path() + "com.brevala.zibbon.txt").c_str());
  dir_.write("com.brevala.zibbon.txt/keep", "");
  profile.coins = 11;
  profile.Save();
  profile.Save();
  EXPECT_EQ(profile.GetFailedWrites(), 3);
  EXPECT_EQ(profile.GetWriteFailure(), dir_.path() + "com.brevala.zibbon.txt: " + std::strerror(EISDIR));
}

TEST_F(ProfileTest, SaveBeforeLoadWritesNothing) {
  Profile profile;
  profile.AddCoins(5);
  profile.Save();
  EXPECT_FALSE(HasMain());
  EXPECT_EQ(profile.GetSaveString(), "");
}

TEST_F(ProfileTest, UnknownMembersSurviveAndKeysAppearOnce) {
  WriteMain("{\"future\":{\"a\":[1,2]},\"coins\":3,\"puzzleLevels\":{\"1\":{\"iterator\":2}},\"coins\":4}");
  Profile profile;
  profile.Load(false);
  EXPECT_EQ(profile.GetCoins(), 3);  // the first member of a name counts
  profile.AddCoins(54.0);
  profile.Save();
  profile.Save();

  rapidjson::Document saved = Parse(Main());
  ASSERT_TRUE(saved.IsObject());
  for (const char* key : kProfileKeys) EXPECT_EQ(CountMembers(saved, key), 1) << key;
  EXPECT_EQ(saved.MemberCount(), 21u);
  EXPECT_EQ(saved["future"]["a"][1].GetInt(), 2);
  EXPECT_EQ(saved["puzzleLevels"]["1"]["iterator"].GetInt(), 2);
  EXPECT_NE(Main().find("\"coins\":57"), std::string::npos);
  EXPECT_EQ(Main().find(' '), std::string::npos);
}

// Found by fuzzing: a save moved the last member into the place of each key it rewrote, so the
// file changed at every save and of two equal keys the later one came to be read first.
TEST_F(ProfileTest, SavingKeepsTheOrderOfTheOtherMembers) {
  WriteMain("{\"coins\":5,\"puzzleLevels\":{\"1\":{\"iterator\":2}},\"muted\":true,\"puzzleLevels\":{\"1\":{\"iterator\":7}}}");
  Profile profile;
  profile.Load(false);
  profile.Save();
  const std::string first = Main();
  EXPECT_EQ(Parse(first)["puzzleLevels"]["1"]["iterator"].GetInt(), 2);
  EXPECT_LT(first.find("\"iterator\":2"), first.find("\"iterator\":7"));

  Profile next;
  next.Load(false);
  next.Save();
  EXPECT_EQ(Main(), first);
}

// Found by the soak bench: the document's pool kept every level record a save had replaced,
// some 80 KB a level, so a long game grew without end.
TEST_F(ProfileTest, ALongGameOfSavesKeepsTheDocumentsMemoryBoundedAndItsContentWhole) {
  WriteMain("{\"future\":{\"a\":[1,2.5,\"b\"]},\"coins\":3}");
  Profile profile;
  profile.Load(false);
  rapidjson::Document& doc = *profile.GetSaveDocument();
  const std::string record(8 * 1024, 'x');  // about a level record's size
  for (int i = 0; i < 1000; ++i) {
    doc.RemoveMember("record");
    // The allocator is fetched anew: a save may have moved the document to a fresh pool.
    rapidjson::Value text(record.c_str(), static_cast<rapidjson::SizeType>(record.size()), doc.GetAllocator());
    doc.AddMember("record", text, doc.GetAllocator());
    profile.Save();
  }
  EXPECT_LT(doc.GetAllocator().Size(), 1u << 20);

  const std::string saved = Main();
  profile.Save();
  EXPECT_EQ(Main(), saved);
  rapidjson::Document read = Parse(saved);
  ASSERT_TRUE(read.IsObject());
  EXPECT_EQ(read["record"].GetString(), record);
  EXPECT_EQ(read["future"]["a"][1].GetDouble(), 2.5);
  EXPECT_STREQ(doc["future"]["a"][2].GetString(), "b");
  EXPECT_EQ(read["coins"].GetInt(), 3);
}

// Found by fuzzing: a long number parsed to a neighbour of the double it was written from, so
// it changed at every launch.
TEST_F(ProfileTest, NumbersReadBackAsTheDoublesTheyWereWrittenFrom) {
  WriteMain("{\"incomeVideo\":0.30000000000000004,\"studyLevels\":{\"2\":{\"themeId\":" + std::string(104, '6') + "}}}");
  Profile profile;
  profile.Load(false);
  EXPECT_EQ(profile.incomeVideo, 0.1 + 0.2);
  profile.Save();
  const std::string first = Main();

  Profile next;
  next.Load(false);
  EXPECT_EQ(next.incomeVideo, 0.1 + 0.2);
  next.Save();
  EXPECT_EQ(Main(), first);
}

// Found by fuzzing: the exact number reading of RapidJSON passes zero to clz (undefined) for
// a zero with a far exponent; such a file is read the fast way and its zeros stay zeros.
TEST_F(ProfileTest, ZerosWithFarExponentsReadAsZero) {
  // A sign that starts a second number right after a far zero does not hide the zero (the
  // file is damaged all the same).
  WriteMain("{\"x\":[0.0000000000000000000000000-1]}");
  Profile broken;
  broken.Load(false);
  EXPECT_FALSE(broken.GetSaveDocument()->HasMember("x"));
  WriteMain("{\"incomeVideo\":0e308,\"x\":[-0.0000000000000000000000000,0E-400],\"s\":\"0e308\"}");
  Profile profile;
  ASSERT_TRUE(profile.Load(false));
  EXPECT_EQ(profile.incomeVideo, 0);
  const rapidjson::Value& x = (*profile.GetSaveDocument())["x"];
  EXPECT_EQ(x[0].GetDouble(), 0);
  EXPECT_EQ(x[1].GetDouble(), 0);
  // A string that looks like such a number keeps the exact reading.
  WriteMain("{\"incomeVideo\":0.30000000000000004,\"s\":\"0e308\"}");
  Profile next;
  next.Load(false);
  EXPECT_EQ(next.incomeVideo, 0.1 + 0.2);
}

// Also found by fuzzing: beyond DBL_MAX or below the smallest denormal the exact reading indexes
// past its table of powers of ten (garbage of either sign, NaN, or a crash). Such a file is read
// the fast way; the ends of the range a save can hold still read exactly.
TEST_F(ProfileTest, NumbersBeyondTheRangeOfADoubleReadAsInfinityOrZero) {
  const std::string sevens(88, '7');
  const std::string zeros(330, '0');
  const std::pair<std::string, double> cases[] = {
      {"1" + sevens + "e308", std::numeric_limits<double>::infinity()},
      {"1.8e308", std::numeric_limits<double>::infinity()},
      {"-1777777777777777777777777777777e280", -std::numeric_limits<double>::infinity()},
      {"0." + zeros + "1", 0},
      {"1" + sevens + "e-420", 0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"-1.7976931348623157e308", -std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
  };
  for (const auto& [number, value] : cases) {
    WriteMain("{\"coins\":5,\"x\":[" + number + "]}");
    Profile profile;
    profile.Load(false);
    const rapidjson::Document& document = *profile.GetSaveDocument();
    if (std::isinf(value)) {
      // Infinity cannot be written back: the file counts as damaged, as one holding NaN, and
      // a new player starts.
      EXPECT_EQ(profile.coins, 100) << number;
      EXPECT_FALSE(document.HasMember("x")) << number;
      continue;
    }
    EXPECT_EQ(profile.coins, 5) << number;
    ASSERT_TRUE(document.HasMember("x") && document["x"].IsArray()) << number;
    EXPECT_EQ(document["x"][0].GetDouble(), value) << number;
  }
}

TEST_F(ProfileTest, EveryKeyRoundTrips) {
  Profile first;
  first.Load(false);
  first.coins = 321.9;  // written truncated
  LangManager::currentLang = "ro";
  first.iterator = 4;
  first.muted = true;
  first.prevRouleteTime = 1600000000.5;
  first.incomeVideo = 2.25;
  first.fbClicked = true;
  first.launchesNum = 17;
  first.advCounter = 3;
  first.studyLang = "de";
  first.pfLastTime = 1650000000;
  first.pfCompleted = 2;
  first.pfDisabled = true;
  first.puzzleTutorial = true;
  first.studyTutorial = true;
  first.ssAvailable = false;
  first.interstNum = 9000000000LL;
  first.firstLaunchTime = 1500000000;
  first.appodealDialogResult = -1;
  first.pfSurveysNum = 5;        // not saved
  first.videoAdsAvailable = true;  // not saved
  first.Save();

  LangManager::currentLang = "en";
  Profile second;
  second.Load(false);
  EXPECT_EQ(second.coins, 321);
  EXPECT_EQ(LangManager::currentLang, "ro");
  EXPECT_EQ(second.iterator, 4);
  EXPECT_TRUE(second.muted);
  EXPECT_EQ(second.prevRouleteTime, 1600000000);
  EXPECT_EQ(second.incomeVideo, 2.25);
  EXPECT_TRUE(second.fbClicked);
  EXPECT_EQ(second.launchesNum, 17);
  EXPECT_EQ(second.advCounter, 3);
  EXPECT_EQ(second.studyLang, "de");
  EXPECT_EQ(second.pfLastTime, 1650000000);
  EXPECT_EQ(second.pfCompleted, 2);
  EXPECT_TRUE(second.pfDisabled);
  EXPECT_TRUE(second.puzzleTutorial);
  EXPECT_TRUE(second.studyTutorial);
  EXPECT_FALSE(second.ssAvailable);
  EXPECT_EQ(second.interstNum, 9000000000LL);
  EXPECT_EQ(second.firstLaunchTime, 1500000000);
  EXPECT_EQ(second.appodealDialogResult, -1);
  EXPECT_EQ(second.pfSurveysNum, 0);
  EXPECT_FALSE(second.videoAdsAvailable);
  EXPECT_EQ(Backup(), Main());
}

TEST_F(ProfileTest, KeysOfTheWrongTypeAndUnknownLanguagesAreIgnored) {
  WriteMain(
      "{\"coins\":\"lots\",\"lang\":\"xx\",\"iterator\":2.5,\"muted\":1,\"incomeVideo\":3,"
      "\"studyLang\":7,\"interstNum\":[],\"firstLaunchTime\":\"old\",\"appodealDialogResult\":5000000000}");
  LangManager::currentLang = "de";
  Profile profile;
  now_ += 100;
  profile.Load(false);
  EXPECT_EQ(profile.coins, 0);
  EXPECT_EQ(LangManager::currentLang, "de");
  EXPECT_EQ(profile.iterator, 0);
  EXPECT_FALSE(profile.muted);
  EXPECT_EQ(profile.incomeVideo, 3);  // an integer is a real number too
  EXPECT_EQ(profile.studyLang, "");
  EXPECT_EQ(profile.interstNum, 0);
  EXPECT_EQ(profile.firstLaunchTime, now_);  // as when absent
  EXPECT_EQ(profile.appodealDialogResult, 0);

  WriteMain("{\"lang\":\"hu\"}");
  Profile again;
  again.Load(false);
  EXPECT_EQ(LangManager::currentLang, "hu");
}

TEST_F(ProfileTest, NumbersBeyondTheIntegerRangeAreSavedClamped) {
  Profile profile;
  profile.Load(false);
  profile.coins = 1e300;
  profile.launchesNum = -1e300;
  profile.advCounter = std::nan("");
  profile.Save();
  rapidjson::Document saved = Parse(Main());
  EXPECT_EQ(saved["coins"].GetInt64(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(saved["launchesNum"].GetInt64(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(saved["advCounter"].GetInt64(), 0);
}

// Found by review: one NaN or infinity anywhere in the document made every later save fail.
TEST_F(ProfileTest, NumbersJsonCannotHoldAreSavedAsZero) {
  Profile profile;
  profile.Load(false);
  rapidjson::Document* doc = profile.GetSaveDocument();
  auto& alloc = doc->GetAllocator();
  rapidjson::Value progress(rapidjson::kObjectType);
  rapidjson::Value cells(rapidjson::kArrayType);
  cells.PushBack(1.5, alloc).PushBack(std::numeric_limits<double>::quiet_NaN(), alloc);
  progress.AddMember("cells", cells, alloc);
  progress.AddMember("zoom", -std::numeric_limits<double>::infinity(), alloc);
  doc->AddMember("progress", progress, alloc);
  profile.incomeVideo = std::numeric_limits<double>::infinity();
  LogCapture log;
  profile.AddCoins(1);
  profile.Save();
  rapidjson::Document saved = Parse(Main());
  ASSERT_TRUE(saved.IsObject());
  EXPECT_EQ(saved["coins"].GetInt64(), 101);
  EXPECT_EQ(saved["progress"]["cells"][0].GetDouble(), 1.5);
  EXPECT_EQ(saved["progress"]["cells"][1].GetDouble(), 0);
  EXPECT_EQ(saved["progress"]["zoom"].GetDouble(), 0);
  EXPECT_EQ(saved["incomeVideo"].GetDouble(), 0);
  EXPECT_TRUE(log.contains("3 number(s)"));
  profile.AddCoins(1);
  profile.Save();
  EXPECT_EQ(Parse(Main())["coins"].GetInt64(), 102);
}

TEST_F(ProfileTest, ApplySettingsAfterTenHours) {
  Profile profile;
  now_ += 36000;
  EXPECT_FALSE(profile.IsApplySettings());
  now_ += 1;
  EXPECT_TRUE(profile.IsApplySettings());
}

TEST_F(ProfileTest, InitAdvSdkCallsTheHostWhenItHasTheMethod) {
  auto* host = host::JavaHost::getInstance();
  int calls = 0;
  Profile profile;
  profile.InitAdvSDK();  // missing: skipped
  host->registerStaticMethod("com/brevala/Plorvantix/Zibbon", "InitAdvSDK", "()V", [&](const auto&) {
    ++calls;
    return host::Value{};
  });
  profile.InitAdvSDK();
  host->clear();
  EXPECT_EQ(calls, 1);
}

}  // namespace
