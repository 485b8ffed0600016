/*
 * Exercises the command-line parser on its own, with no game started: argument lists go straight
 * into DesktopOptions::Parse, and the tests look at the filled options or at the error text.
 * Argument lists that must be accepted go through ParseOk, refusals through ParseError. Both check
 * the outcome with non-fatal expectations, so after a wrong one the test goes on with whatever
 * came back. Most refusals are matched by a fragment of the message, so the words around it are
 * free to change.
 */
#include <gtest/gtest.h>

#include "DesktopOptions.h"

namespace {

// Each call starts from a fresh DesktopOptions, so no value carries over from an earlier parse. On
// a refusal the parser's own message is printed.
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
  // Given as "DE": the parser stores the code in lower case.
  EXPECT_EQ(o.lang, "de");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, "menu.png");
  EXPECT_EQ(o.inputFile, "in.txt");
  // The largest seed, 2^32 - 1; one more is refused in the next test.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.launchTimes);

  DesktopOptions defaults = ParseOk({});
  EXPECT_FALSE(defaults.headless);
  // -1 stands for no --frames given.
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_TRUE(defaults.lang.empty());
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_EQ(ParseOk({"--seed", "0"}).seed, 0u);  // a seed of its own, not "no seed"
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUse) {
  EXPECT_NE(ParseError({"--frames"}).find("--frames needs a value"), std::string::npos);
  // An empty value is no value: it would quietly stand for the default.
  for (const char* option : {"--data-dir", "--assets", "--lang", "--seed", "--frames", "--input"}) {
    // The whole message is compared here, so it must begin with the option's name.
    EXPECT_EQ(ParseError({"--headless", option, ""}), std::string(option) + " needs a value");
  }
  // With --headless present, its absence cannot be the reason for the refusal.
  EXPECT_NE(ParseError({"--headless", "--frames", "-3"}).find("whole number"), std::string::npos);
  EXPECT_NE(ParseError({"--headless", "--frames", "12x"}).find("whole number"), std::string::npos);
  EXPECT_NE(ParseError({"--headless", "--frames", "99999999999"}).find("whole number"), std::string::npos);
  // The C library's strtoul would take "-1" and skip the space in " 7"; the parser must refuse
  // both.
  for (const char* seed : {"-1", "4294967296", "7x", " 7"}) {
    EXPECT_NE(ParseError({"--seed", seed}).find("--seed takes a whole number"), std::string::npos) << seed;
  }
  EXPECT_NE(ParseError({"--lang", "deu"}).find("two-letter"), std::string::npos);
  EXPECT_NE(ParseError({"--lang", "../"}).find("two-letter"), std::string::npos);
  EXPECT_NE(ParseError({"--screenshot", "a.png"}).find("need --headless"), std::string::npos);
  EXPECT_NE(ParseError({"--launch-times"}).find("need --headless"), std::string::npos);
  EXPECT_NE(ParseError({"--fullscreen"}).find("unknown argument"), std::string::npos);
}

TEST(DesktopOptionsTest, StorePicturesTakeAnInterfaceLanguageAndAFrameSize) {
  DesktopOptions plain = ParseOk({"--store-screenshots"});
  EXPECT_TRUE(plain.storeScreenshots);
  // Nobody passed --headless here: --store-screenshots turns it on, which is why --frame-size
  // needs no --headless beside it below.
  EXPECT_TRUE(plain.headless);
  EXPECT_EQ(plain.storeLang, "bg");
  EXPECT_EQ(plain.frameWidth, 0);

  DesktopOptions greek = ParseOk({"--store-screenshots", "el", "--frame-size", "1080x1920", "--data-dir", "/d"});
  EXPECT_EQ(greek.storeLang, "el");
  EXPECT_EQ(greek.frameWidth, 1080);
  EXPECT_EQ(greek.frameHeight, 1920);
  // An option after it is not its language.
  EXPECT_EQ(ParseOk({"--store-screenshots", "--frame-size", "720x1280"}).storeLang, "bg");
  // The smallest and largest side allowed; 0 and 4097 are refused below.
  DesktopOptions edges = ParseOk({"--headless", "--frame-size", "1x4096"});
  EXPECT_EQ(edges.frameWidth, 1);
  EXPECT_EQ(edges.frameHeight, 4096);

  // "EN" fails although --lang accepts capitals, and "pt" because it is not listed. The message
  // spells out the list, so a new interface language changes this text too.
  for (const char* lang : {"xx", "EN", "pt", "e"}) {
    EXPECT_NE(ParseError({"--store-screenshots", lang})
                  .find("interface languages (en es de fr nl it ru fi pl el cs lt hu ro bg), not \"" + std::string(lang)),
              std::string::npos)
        << lang;
  }
  // Both sides must be plain digits around one small "x"; the last size has too many digits for a
  // 64-bit integer.
  for (const char* size : {"0x100", "100x0", "4097x100", "100x4097", "100", "x100", "100x", "-5x100", "1080X1920",
                           "1080x1920x3", " 1080x1920", "99999999999999999999x1"}) {
    EXPECT_NE(ParseError({"--store-screenshots", "--frame-size", size}).find("--frame-size takes WIDTHxHEIGHT"),
              std::string::npos)
        << size;
  }
  EXPECT_NE(ParseError({"--frame-size", "100x100"}).find("need --headless"), std::string::npos);
  EXPECT_NE(ParseError({"--store-screenshots", "--frames", "10"}).find("takes no --frames"), std::string::npos);
  EXPECT_NE(ParseError({"--store-screenshots", "--input", "in.txt"}).find("takes no"), std::string::npos);
}
