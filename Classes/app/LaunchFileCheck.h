#pragma once

#include <optional>
#include <string>

// Reads every file the launch cannot do without through the game's own readers before
// anything is built: a file that exists but does not read would otherwise load as nothing (a
// font without glyphs, a menu without buttons, a pack without puzzles) and pass in silence.
class LaunchFileCheck {
 public:
  struct Problem {
    std::string file;
    // Empty when the file is missing.
    std::string reason;
    // "has no F: is it the game's?", or "has a damaged F: reason", said of the asset folder.
    std::string Message() const;
  };

  // The first file, in the order the launch reads them, that the search paths do not hold or
  // that does not read; none when every one reads. The font tables are only found here: they
  // are the bulk of the launch's reading, so they are checked once loaded (LoadedFontProblem).
  static std::optional<Problem> FirstProblem();
  // The first of the game's fonts whose glyph table or picture the font manager could not use.
  static std::optional<Problem> LoadedFontProblem();
};
