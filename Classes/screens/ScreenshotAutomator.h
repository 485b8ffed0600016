#pragma once

#include <string>

#include "engine/scene/Node.h"

// Makes the store pictures: stages two puzzle levels, the settings screen, a study level and
// the study theme list one after another, draws the whole scene at the device's frame size
// into an off-screen picture and saves it as "qz_<lang>_<w>x<h>_<shot>.png" in the writable
// folder. It drives itself with timed actions on itself; the game never starts it.
class ScreenshotAutomator : public engine::Node {
 public:
  static constexpr int kShots = 5;
  static constexpr const char* kFirstLang = "bg";
  static constexpr const char* kStopLang = "en";

  // Mirrors shotIndex for the level build, which stages its board by it.
  static int step;

  static ScreenshotAutomator* create();
  ~ScreenshotAutomator() override;

  // Whether a run is under way: the level build then stages its board for the picture.
  static bool IsRunning() { return running_ != nullptr; }
  // The file name of a picture; empty when it would not fit the name limit.
  static std::string PictureName(const std::string& lang, const engine::Size& frame, int shot);

  // Makes the five pictures of lang (one of the interface languages), then of each language
  // after it in the list, and ends when the next one would be stopLang, or after every
  // language. From "bg" it ends before the list wraps round to "en": bg's pictures only.
  void Run(const std::string& lang = kFirstLang, const std::string& stopLang = kStopLang);
  void RenderLevel();
  void RenderLevel2();
  void MakeScreenshot();
  void NextLang();

  // The picture being made in the current language, 0 to kShots (kShots: the language is done).
  int shotIndex = 0;
  // Language changes made in this run.
  int langIndex = 0;

 private:
  void After(float seconds, void (ScreenshotAutomator::*next)());
  void SwitchLang(const std::string& lang);
  void End();

  // The language whose turn ends the run.
  std::string stopLang;
  static ScreenshotAutomator* running_;
};
