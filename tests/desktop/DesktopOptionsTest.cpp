#include <gtest/gtest.h>

#include "DesktopOptions.h"

namespace {

DesktopOptions ParseOk(const std::vector<std::string>& args) {
  DesktopOptions options;
  std::string error;
  EXPECT_TRUE(DesktopOptions::Parse(args, &options, &error)) << error;
  return options;
}

std::string ParseError(const std::vector<std::string>& args) {
  DesktopOptions options;
  std::string error;
  EXPECT_FALSE(DesktopOptions::Parse(args, &options, &error));
  return error;
}

}  // namespace

TEST(DesktopOptionsTest, ReadsEveryOption) {
  DesktopOptions o = ParseOk({"--assets", "/a", "--data-dir", "/d", "--lang", "DE", "--headless", "--frames", "120",
                              "--screenshot", "menu.png", "--input", "in.txt", "--seed", "4294967295",
                              "--launch-times"});
  EXPECT_EQ(o.assetDir, "/a");
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.lang, "de");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, "menu.png");
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.launchTimes);

  DesktopOptions defaults = ParseOk({});
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_TRUE(defaults.lang.empty());
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_EQ(ParseOk({"--seed", "0"}).seed, 0u);  // a seed of its own, not "no seed"
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUse) {
  EXPECT_NE(ParseError({"--frames"}).find("--frames needs a value"), std::string::npos);
  // An empty value is no value: it would quietly stand for the default.
  for (const char* option : {"--data-dir", "--assets", "--lang", "--seed", "--frames", "--input"}) {
    EXPECT_EQ(ParseError({"--headless", option, ""}), std::string(option) + " needs a value");
  }
  EXPECT_NE(ParseError({"--headless", "--frames", "-3"}).find("whole number"), std::string::npos);
  EXPECT_NE(ParseError({"--headless", "--frames", "12x"}).find("whole number"), std::string::npos);
  EXPECT_NE(ParseError({"--headless", "--frames", "99999999999"}).find("whole number"), std::string::npos);
  for (const char* seed : {"-1", "4294967296", "7x", " 7"}) {
    EXPECT_NE(ParseError({"--seed", seed}).find("--seed takes a whole number"), std::string::npos) << seed;
  }
  EXPECT_NE(ParseError({"--lang", "deu"}).find("two-letter"), std::string::npos);
  EXPECT_NE(ParseError({"--lang", "../"}).find("two-letter"), std::string::npos);
  EXPECT_NE(ParseError({"--screenshot", "a.png"}).find("need --headless"), std::string::npos);
  EXPECT_NE(ParseError({"--launch-times"}).find("need --headless"), std::string::npos);
  EXPECT_NE(ParseError({"--fullscreen"}).find("unknown argument"), std::string::npos);
}
