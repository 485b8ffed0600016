/*
 * Turns the command-line words into a filled DesktopOptions, or into a message for the user. Parse
 * walks the words once, left to right, and a shared lambda fetches the word after an option that
 * takes a value. Numbers and frame sizes go through two strict helpers, so a half-readable value
 * is refused and not cut short. Rules that involve several options are checked after the walk,
 * which makes the order of the options irrelevant to them.
 */
#include "DesktopOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "content/LangManager.h"

namespace {

// A whole number from 0 to max, digits only.
bool ParseWhole(const std::string& text, unsigned long long max, unsigned long long* value) {
  // The first character must be a digit because strtoull itself skips leading spaces and takes a
  // sign: "-1" would come back as a huge number and not as an error.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long n = std::strtoull(text.c_str(), &end, 10);
  // errno catches a number too big for the type, *end catches trailing text such as "12a", and max
  // is the caller's own limit. The output is written only when all three pass.
  if (errno != 0 || *end != '\0' || n > max) return false;
  *value = n;
  return true;
}

// "WxH", each side a whole number from 1 to max.
bool ParseFrameSize(const std::string& text, int max, int* width, int* height) {
  // Splits at the first 'x': "768x1024" gives "768" and "1024", while "10x20x30" leaves "20x30",
  // which ParseWhole refuses. Zero sides are refused too, since 0 in the options means that no
  // size was given.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  unsigned long long w = 0, h = 0;
  if (!ParseWhole(text.substr(0, x), static_cast<unsigned long long>(max), &w) ||
      !ParseWhole(text.substr(x + 1), static_cast<unsigned long long>(max), &h) || w == 0 || h == 0) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

const char* DesktopOptions::Usage() {
  // The limits in this text are written by hand, so a change to kMaxFrameSide or to the seed range
  // must be repeated here.
  return "usage: game [--assets DIR] [--data-dir DIR] [--lang CODE] [--seed N]\n"
         "            [--headless [--frames N] [--screenshot FILE] [--input FILE] [--launch-times]]\n"
         "            [--store-screenshots [LANG]] [--frame-size WxH]\n"
         "  --assets DIR       the asset folder (default: the build's assets)\n"
         "  --data-dir DIR     where saves are kept (default: $XDG_DATA_HOME/zibbon/)\n"
         "  --lang CODE        the device language, two letters (default: from the locale)\n"
         "  --seed N           seed every random source with N (0 to 4294967295): a scripted\n"
         "                     headless run is then the same at every run\n"
         "  --headless         no window: run frames of 1/60 s with a manual clock\n"
         "  --frames N         headless frames to run (default: to the end of the input script)\n"
         "  --screenshot FILE  save the last headless frame as a PNG\n"
         "  --input FILE       replay a script of timed input (see README.md)\n"
         "  --launch-times     print how long each launch step and the first frame took\n"
         "  --store-screenshots [LANG]\n"
         "                     headless: make the five store pictures of the interface language\n"
         "                     LANG (default: bg) in a data folder of its own, then exit\n"
         "  --frame-size WxH   headless frame size in pixels, each side 1 to 4096 (default:\n"
         "                     768x1024, or 1080x1920 for the store pictures)\n";
}

// Starts from defaults, so nothing from an earlier parse survives. On failure the options may be
// partly filled and only the message counts. When an option with a required value is repeated, the
// last one wins.
bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions* options, std::string* error) {
  *options = DesktopOptions();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // On success this moves i onto the value, so the loop's own ++i then steps past both words. On
    // failure it has already set the message, and the caller just returns false.
    auto value = [&](std::string* out) {
      // An empty value would quietly stand for the default.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        *error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--launch-times") {
      options->launchTimes = true;
    } else if (arg == "--store-screenshots") {
      options->storeScreenshots = true;
      // Implied here, so that --frame-size and --launch-times pass the headless check below
      // without a separate --headless.
      options->headless = true;
      // The language is optional: a following word that starts with '-' is left for the next turn
      // of the loop, and storeLang keeps its default. So "--store-screenshots --frame-size
      // 800x600" reads as two options.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        const std::string& lang = args[++i];
        if (!LangManager::GetInstance()->IsKnownLang(lang)) {
          *error = "--store-screenshots takes one of the interface languages (";
          for (const std::string& code : LangManager::GetInstance()->langCodes) {
            *error += code + (code == LangManager::GetInstance()->langCodes.back() ? "" : " ");
          }
          *error += "), not \"" + lang + "\"";
          return false;
        }
        options->storeLang = lang;
      }
    } else if (arg == "--frame-size") {
      std::string text;
      if (!value(&text)) return false;
      if (!ParseFrameSize(text, kMaxFrameSide, &options->frameWidth, &options->frameHeight)) {
        *error = "--frame-size takes WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxFrameSide) +
                 ", not \"" + text + "\"";
        return false;
      }
    } else if (arg == "--assets") {
      if (!value(&options->assetDir)) return false;
    } else if (arg == "--data-dir") {
      if (!value(&options->dataDir)) return false;
    } else if (arg == "--lang") {
      if (!value(&options->lang)) return false;
      // Only the form is checked here, not whether the game has the language. The casts matter
      // because isalpha is undefined for negative char values, which bytes outside ASCII can give.
      if (options->lang.size() != 2 || !std::isalpha(static_cast<unsigned char>(options->lang[0])) ||
          !std::isalpha(static_cast<unsigned char>(options->lang[1]))) {
        *error = "--lang takes a two-letter code, not \"" + options->lang + "\"";
        return false;
      }
      for (char& c : options->lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (arg == "--screenshot") {
      if (!value(&options->screenshot)) return false;
    } else if (arg == "--input") {
      if (!value(&options->inputFile)) return false;
    } else if (arg == "--seed") {
      std::string text;
      if (!value(&text)) return false;
      unsigned long long seed = 0;
      if (!ParseWhole(text, UINT32_MAX, &seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"";
        return false;
      }
      // The cast loses nothing, as ParseWhole has capped the value at UINT32_MAX. Storing into the
      // optional keeps "--seed 0" distinct from no seed at all.
      options->seed = static_cast<uint32_t>(seed);
    } else if (arg == "--frames") {
      std::string text;
      if (!value(&text)) return false;
      unsigned long long frames = 0;
      if (!ParseWhole(text, INT_MAX, &frames)) {
        *error = "--frames takes a whole number of frames, not \"" + text + "\"";
        return false;
      }
      // Zero is accepted and counts as given, since "not given" is -1.
      options->frames = static_cast<int>(frames);
    } else {
      *error = "unknown argument \"" + arg + "\"";
      return false;
    }
  }
  // frameWidth alone is enough to test, because ParseFrameSize sets both sides or neither.
  if (!options->headless && (options->frames >= 0 || !options->screenshot.empty() || !options->inputFile.empty() ||
                             options->launchTimes || options->frameWidth > 0)) {
    *error = "--frames, --screenshot, --input, --launch-times and --frame-size need --headless";
    return false;
  }
  // The store run ends by itself, when its pictures are made.
  if (options->storeScreenshots && (options->frames >= 0 || !options->screenshot.empty() || !options->inputFile.empty())) {
    *error = "--store-screenshots takes no --frames, --screenshot or --input";
    return false;
  }
  return true;
}
