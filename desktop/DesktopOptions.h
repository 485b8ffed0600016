#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game program's command line.
struct DesktopOptions {
  static constexpr int kMaxFrameSide = 4096;

  std::string assetDir;     // empty: the build's asset folder
  std::string dataDir;      // empty: the engine's default writable directory
  std::string lang;         // empty: the engine's, from the locale
  bool headless = false;
  int frames = -1;          // headless: frames to run; -1 runs to the end of the input script, or 1
  std::string screenshot;   // headless: the last frame as a PNG
  std::string inputFile;    // headless: timed input to replay
  std::optional<uint32_t> seed;  // seeds every random source; none: the clock seeds them
  bool launchTimes = false; // headless: the time of each launch step and of the first frame on stderr
  bool storeScreenshots = false;  // headless: the five store pictures of storeLang, then exit
  std::string storeLang = "bg";
  // Headless frame size in pixels; 0: 768 x 1024, or 1080 x 1920 for the store pictures.
  int frameWidth = 0;
  int frameHeight = 0;
  bool help = false;

  // False with a message for the user in error.
  static bool Parse(const std::vector<std::string>& args, DesktopOptions* options, std::string* error);
  static const char* Usage();
};
