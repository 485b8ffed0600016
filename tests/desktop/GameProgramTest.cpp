// The game program as a user starts it: its flags, its refusals and how it ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <rapidjson/document.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "support/TempDir.h"

namespace {

// The save without its time stamps, which follow the wall clock.
std::string Timeless(const std::string& save) {
  return std::regex_replace(save, std::regex("\"firstLaunchTime\":[0-9]+"), "\"firstLaunchTime\":T");
}

}  // namespace

TEST(GameProgramTest, ASeedMakesAScriptedRunTheSameAtEveryRun) {
  TempDir dir;
  // Fireflies drift over the menu from the first frame; a press on the prize wheel
  // button draws nothing random of its own.
  dir.write("script.txt", "20 down 0 634 150\n22 up 0 634 150\n90 screenshot " + dir.path() + "shot.png\n");
  struct Run {
    std::string picture;
    std::string save;
  };
  auto run = [&](const std::string& seed, const std::string& name) {
    const std::string data = dir.path() + name;
    std::string output;
    EXPECT_EQ(GameProgram::Run({"--headless", "--seed", seed, "--data-dir", data, "--input", dir.path() + "script.txt"},
                               &output),
              0)
        << output;
    Run r{dir.read("shot.png"), Timeless(dir.read(name + "/com.brevala.zibbon.txt"))};
    std::remove((dir.path() + "shot.png").c_str());
    return r;
  };
  const Run first = run("7", "a");
  const Run again = run("7", "b");
  const Run other = run("8", "c");
  ASSERT_GT(first.picture.size(), 1000u);
  ASSERT_NE(first.save.find("\"launchesNum\":1"), std::string::npos) << first.save;
  EXPECT_TRUE(first.picture == again.picture) << "the same seed drew a different frame";
  EXPECT_EQ(first.save, again.save);
  EXPECT_FALSE(first.picture == other.picture) << "another seed drew the same fireflies";
}

TEST(GameProgramTest, AScriptedRunSolvesWordsOfLevelOneByDragsAndSavesThem) {
  TempDir dir;
  // A player past the first-level tutorial, so that the level is scattered as any other.
  dir.write("data/com.brevala.zibbon.txt", R"({"coins":100,"puzzleTutorial":true})");
  std::string output;
  // Past the second coin's flight, which ends about 1.4 s after the drop.
  ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "5", "--data-dir", dir.path() + "data", "--frames", "330",
                              "--input", std::string(TEST_SOURCE_DIR) + "/scripts/level1_two_words.txt",
                              "--screenshot", dir.path() + "solved.png"},
                             &output),
            0)
      << output;
  EXPECT_TRUE(dir.exists("solved.png"));
  rapidjson::Document save;
  save.Parse(dir.read("data/com.brevala.zibbon.txt").c_str());
  ASSERT_TRUE(save.IsObject()) << output;
  EXPECT_EQ(save["coins"].GetDouble(), 102);
  ASSERT_TRUE(save.HasMember("puzzleLevels") && save["puzzleLevels"].HasMember("1"));
  const rapidjson::Value& entry = save["puzzleLevels"]["1"];
  ASSERT_TRUE(entry.HasMember("progress")) << "no level record in the save";
  const rapidjson::Value& record = entry["progress"];
  std::map<std::string, int> ids;
  for (const rapidjson::Value& word : record["levelWords"].GetArray()) ids[word["val"].GetString()] = word["uid"].GetInt();
  // The script's drags are made for level 1 of pack 1 as seed 5 lays it out.
  ASSERT_TRUE(ids.count("MELON") && ids.count("PEAR")) << "level 1 is not the one the script was made for";
  std::vector<int> solved;
  for (const rapidjson::Value& id : record["solvedWords"].GetArray()) solved.push_back(id.GetInt());
  EXPECT_EQ(solved, (std::vector<int>{ids["MELON"], ids["PEAR"]}));
}

TEST(GameProgramTest, AQuitSignalEndsAHeadlessRunPromptlyWithASave) {
  for (int signal : {SIGTERM, SIGINT}) {
    TempDir dir;
    // The first frame's picture says the frame loop is running.
    dir.write("script.txt", "1 screenshot " + dir.path() + "running.png\n");
    GameProgram game({"--headless", "--frames", "2147483647", "--data-dir", dir.path() + "data", "--input",
                      dir.path() + "script.txt"});
    for (int i = 0; i < 1500 && !dir.exists("running.png"); ++i) game.WaitForExit(0.02);
    ASSERT_TRUE(dir.exists("running.png")) << game.output();
    game.Signal(signal);
    ASSERT_TRUE(game.WaitForExit(10)) << "still running after signal " << signal;
    EXPECT_EQ(game.exitCode(), 1) << game.output();
    EXPECT_NE(game.output().find("asked to quit; stopped after frame"), std::string::npos) << game.output();
    EXPECT_TRUE(dir.exists("data/com.brevala.zibbon.txt")) << signal;
  }
}

TEST(GameProgramTest, RefusesADataFolderItCannotWriteIn) {
  TempDir dir;
  dir.write("locked/keep", "");
  chmod((dir.path() + "locked").c_str(), 0555);
  // Root writes through permission bits; a file system mounted read-only, like /proc, stops
  // everyone.
  struct Case {
    std::string folder;
    std::string message;
  };
  const Case cases[] = {
      {dir.path() + "locked", "cannot use the data folder " + dir.path() + "locked/"},
      {"/proc", "cannot use the data folder /proc/"},
      {"", "--data-dir needs a value"},
  };
  for (const Case& c : cases) {
    if (c.folder == dir.path() + "locked" && access(c.folder.c_str(), W_OK) == 0) continue;  // root
    std::string output;
    EXPECT_EQ(GameProgram::Run({"--headless", "--frames", "3", "--data-dir", c.folder}, &output), 2) << c.folder;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.folder << ": " << output;
  }
  EXPECT_FALSE(dir.exists("locked/com.brevala.zibbon.txt"));
  chmod((dir.path() + "locked").c_str(), 0755);
}

// Two games on one folder lost each other's words, prizes and settings: the last save won.
TEST(GameProgramTest, ASecondGameOnTheSameDataFolderIsRefused) {
  TempDir dir;
  dir.write("script.txt", "1 screenshot " + dir.path() + "running.png\n");
  dir.write("data/com.brevala.zibbon.txt", "{\"coins\":321}");
  ASSERT_EQ(symlink((dir.path() + "data").c_str(), (dir.path() + "link").c_str()), 0);
  {
    GameProgram first({"--headless", "--frames", "2147483647", "--data-dir", dir.path() + "data", "--input",
                       dir.path() + "script.txt"});
    for (int i = 0; i < 1500 && !dir.exists("running.png"); ++i) first.WaitForExit(0.02);
    ASSERT_TRUE(dir.exists("running.png")) << first.output();
    // The folder by its own name and by another.
    for (const std::string& folder : {dir.path() + "data", dir.path() + "link/"}) {
      std::string output;
      EXPECT_EQ(GameProgram::Run({"--headless", "--frames", "3", "--data-dir", folder}, &output), 2) << output;
      EXPECT_NE(output.find("cannot use the data folder " + folder), std::string::npos) << output;
      EXPECT_NE(output.find("another game is running on it"), std::string::npos) << output;
    }
    first.Signal(SIGTERM);
    ASSERT_TRUE(first.WaitForExit(10));
    EXPECT_EQ(first.exitCode(), 1) << first.output();
  }
  EXPECT_NE(dir.read("data/com.brevala.zibbon.txt").find("\"launchesNum\":1"), std::string::npos)
      << "only the first game saved";
  // Its lock ended with it.
  std::string output;
  EXPECT_EQ(GameProgram::Run({"--headless", "--frames", "3", "--data-dir", dir.path() + "data"}, &output), 0) << output;
  EXPECT_NE(dir.read("data/com.brevala.zibbon.txt").find("\"launchesNum\":2"), std::string::npos);
}

// A save file that could not be replaced was found only at the first save: the game played on,
// lost everything and exited 0.
TEST(GameProgramTest, RefusesASaveFileItCouldNotReplace) {
  struct Case {
    std::string what;
    std::string file;                 // the save or its backup
    std::string setUp, cleanUp;       // shell commands on the file, "" for none
    bool folder;                      // a folder in the file's place
    std::string reason;
  };
  const std::string save = "com.brevala.zibbon.txt", backup = "com.brevala.zibbon_bak.txt";
  const Case cases[] = {
      {"a folder as the save", save, "", "", true, "it is a folder"},
      {"a folder as the backup", backup, "", "", true, "it is a folder"},
      {"an immutable save", save, "chattr +i", "chattr -i", false, "it cannot be replaced: Operation not permitted"},
      {"an immutable backup", backup, "chattr +i", "chattr -i", false, "it cannot be replaced: Operation not permitted"},
      {"a read-only mount over the save", save, "mount --bind -o ro {} {}", "umount {}", false,
       "it cannot be replaced: Device or resource busy"},
      {"an unreadable save", save, "chmod 000", "chmod 644", false, "it cannot be read: Permission denied"},
  };
  auto command = [](std::string pattern, const std::string& path) {
    if (pattern.find("{}") == std::string::npos) pattern += " {}";
    for (size_t at; (at = pattern.find("{}")) != std::string::npos;) pattern.replace(at, 2, "'" + path + "'");
    return pattern + " 2>/dev/null";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.path() + c.file;
    const std::string text = "{\"coins\":55}";
    if (c.folder) {
      dir.write(c.file + "/keep", "");
    } else {
      dir.write(c.file, text);
    }
    if (!c.setUp.empty() && std::system(command(c.setUp, path).c_str()) != 0) {
      std::printf("%s: skipped, this machine cannot make it\n", c.what.c_str());
      continue;
    }
    const bool bypassed = c.what == "an unreadable save" && access(path.c_str(), R_OK) == 0;  // root
    std::string output;
    const int code = GameProgram::Run({"--headless", "--frames", "3", "--data-dir", dir.path()}, &output);
    if (!c.cleanUp.empty()) std::system(command(c.cleanUp, path).c_str());
    if (bypassed) continue;
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("cannot save to " + path + ": " + c.reason), std::string::npos) << output;
    if (!c.folder) {
      EXPECT_EQ(dir.read(c.file), text);
    }
  }
}

// A save that fails later (here past a file size limit, as on a full disk) keeps the file before
// it, and the run ends in failure saying why, so a script or a player notices.
TEST(GameProgramTest, ASaveThatFailsDuringTheRunEndsItInFailure) {
  TempDir dir;
  const std::string small = R"({"coins":100,"puzzleTutorial":true})";
  dir.write("data/com.brevala.zibbon.txt", small);
  // The puzzles button: the level built is saved with its record, some kilobytes.
  dir.write("script.txt", "20 down 0 384 492\n22 up 0 384 492\n");
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  limit.rlim_cur = 2048;
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  // The program is started with the limit and the signal ignored; this one gets them back at once.
  GameProgram game({"--headless", "--seed", "5", "--frames", "90", "--data-dir", dir.path() + "data", "--input",
                    dir.path() + "script.txt"});
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(game.WaitForExit(300));
  const std::string output = game.output();
  EXPECT_EQ(game.exitCode(), 1) << output;
  EXPECT_NE(output.find("save(s) could not be written, the latest " + dir.path() + "data/com.brevala.zibbon.txt: " +
                        std::strerror(EFBIG)),
            std::string::npos)
      << output;
  EXPECT_EQ(dir.read("data/com.brevala.zibbon.txt"), small);
}

TEST(GameProgramTest, RefusesAnAssetFolderWithoutTheGamesFilesNamingTheFirstMissing) {
  TempDir empty, partial, data;
  std::ifstream strings(std::string(ASSET_DIR) + "/Lang/strings.csv");
  partial.write("Lang/strings.csv", std::string(std::istreambuf_iterator<char>(strings), {}));
  partial.write("data/LettersRules.txt", "");
  const std::pair<std::string, std::string> cases[] = {
      {empty.path(), "has no Lang/strings.csv"},
      {partial.path(), "has no Fonts/font_018.fnt"},
  };
  for (const auto& [assets, message] : cases) {
    std::string output;
    EXPECT_EQ(GameProgram::Run({"--headless", "--assets", assets, "--data-dir", data.path()}, &output), 2) << assets;
    EXPECT_NE(output.find("the asset folder " + assets + " " + message), std::string::npos) << output;
  }
}

// Found before the launch (a layout, the word list) and by it (a font table, a picture that is
// no PNG): each refused by name, and nothing saved.
TEST(GameProgramTest, RefusesAnAssetFolderWithADamagedFileNamingIt) {
  struct Case {
    std::string file;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"Layouts/START.xml", "<root size=\"768|1024\"><obj class=\"button\"", "it is not well-formed XML"},
      {"data/Puzzles_.csv", "", "it is empty"},
      {"Fonts/font_007.fnt", "<font fontHeight=\"40\"/>", "it has no glyphs"},
      {"Fonts/font_021.png", "GIF89a" + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12), "it does not load as a picture"},
  };
  for (const Case& c : cases) {
    TempDir assets, data;
    const std::filesystem::path built(ASSET_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built)) {
      const std::filesystem::path target = assets.path() / std::filesystem::relative(entry.path(), built);
      if (entry.is_directory()) {
        std::filesystem::create_directories(target);
      } else {
        std::filesystem::create_symlink(entry.path(), target);
      }
    }
    std::filesystem::remove(assets.path() + c.file);
    assets.write(c.file, c.text);
    std::string output;
    EXPECT_EQ(GameProgram::Run({"--headless", "--assets", assets.path(), "--data-dir", data.path()}, &output), 2)
        << c.file << ": " << output;
    const std::string message = "the asset folder " + assets.path() + " has a damaged " + c.file + ": " + c.message;
    EXPECT_NE(output.find(message), std::string::npos) << output;
    EXPECT_FALSE(data.exists("com.brevala.zibbon.txt")) << c.file;
  }
}

TEST(GameProgramTest, WithoutADisplayAWindowedRunSaysSoAndEnds) {
  // SDL's fall-backs when it finds no display, whose windows open unseen, and an X11 run with no
  // X server named, where no window opens.
  const struct {
    std::vector<std::string> env;
    std::string message;
  } cases[] = {
      {{"SDL_VIDEODRIVER=offscreen"}, "no display was found (only SDL's offscreen video driver is available)"},
      {{"SDL_VIDEODRIVER=dummy"}, "no display was found (only SDL's dummy video driver is available)"},
      {{"SDL_VIDEODRIVER=x11", "DISPLAY"}, "no display was found"},
  };
  for (const auto& c : cases) {
    TempDir data;
    std::string output;
    EXPECT_EQ(GameProgram::Run({"--data-dir", data.path()}, &output, c.env, 20), 2) << c.env[0] << ": " << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.env[0] << ": " << output;
    EXPECT_FALSE(data.exists("com.brevala.zibbon.txt")) << c.env[0];
  }
}

// A relative data folder was looked up among the asset folders: the save was never read back
// and a new player overwrote it at every launch.
TEST(GameProgramTest, ARelaunchWithARelativeDataFolderKeepsTheSave) {
  TempDir dir;
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  struct Case {
    std::vector<std::string> args, env;
    std::string folder;  // where the save is, under the current directory
  };
  // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
  const Case cases[] = {
      {{"--data-dir", "fx"}, {}, "fx/"},
      {{}, {"XDG_DATA_HOME=xdg", "HOME=" + dir.path() + "home"}, "home/.local/share/zibbon/"},
  };
  for (const Case& c : cases) {
    dir.write(c.folder + "com.brevala.zibbon.txt", "{\"coins\":777}");
    std::vector<std::string> args{"--headless", "--frames", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (int launch = 1; launch <= 2; ++launch) {
      std::string output;
      EXPECT_EQ(GameProgram::Run(args, &output, c.env), 0) << output;
      const std::string save = dir.read(c.folder + "com.brevala.zibbon.txt");
      EXPECT_NE(save.find("\"coins\":777"), std::string::npos) << c.folder << " launch " << launch << ": " << save;
      EXPECT_NE(save.find("\"launchesNum\":" + std::to_string(launch)), std::string::npos) << c.folder << ": " << save;
    }
  }
  EXPECT_FALSE(dir.exists("xdg"));
  ASSERT_EQ(chdir(cwd), 0);
}

// Without HOME the saves went to the current folder in silence. A user with neither HOME nor a
// home in the password database (here one the database does not know, in a user namespace) is
// told so, and nothing is made.
TEST(GameProgramTest, WithNoHomeAnywhereTheGameAsksForADataFolder) {
  TempDir dir;
  const std::string run = "cd '" + dir.path() + "' && env -u HOME -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy " +
                          "unshare --user --map-user=54321 --map-group=54321 '" + GAME_PROGRAM +
                          "' --headless --frames 3 > '" + dir.path() + "output.txt' 2>&1";
  if (std::system("unshare --user --map-user=54321 true 2>/dev/null") != 0) {
    GTEST_SKIP() << "this machine cannot make a user namespace";
  }
  const int status = std::system(run.c_str());
  const std::string output = dir.read("output.txt");
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 2) << output;
  EXPECT_NE(output.find("no folder for the saves"), std::string::npos) << output;
  EXPECT_NE(output.find("user 54321; name one with --data-dir"), std::string::npos) << output;
  EXPECT_EQ(dir.names(), std::vector<std::string>{"output.txt"});
}

// The sound mixer and libcurl pull in dozens of libraries, which the launch would wait for:
// the game opens them when it first needs them.
TEST(GameProgramTest, TheProgramOpensTheMixerAndLibcurlOnlyWhenItNeedsThem) {
  FILE* ldd = popen(("ldd '" + std::string(GAME_PROGRAM) + "' 2>&1").c_str(), "r");
  ASSERT_NE(ldd, nullptr);
  std::string libraries;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, ldd)) libraries += buffer;
  ASSERT_EQ(pclose(ldd), 0) << libraries;
  EXPECT_NE(libraries.find("libSDL2-2.0"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libSDL2_mixer"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libcurl"), std::string::npos) << libraries;
}
