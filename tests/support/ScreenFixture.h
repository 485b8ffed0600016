#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/RecordingAudioEngine.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

class MainScene;

// The real engine headless at 768 x 1024 on the built assets: interface strings, fonts and
// the screens' layouts loaded, a fresh profile in a temp folder, a fake host and a recording
// sound player, the clock at a fixed time.
class ScreenTest : public ::testing::Test {
 protected:
  static constexpr double kNow = 1.7e9;

  void SetUp() override;
  void TearDown() override;

  // The scene, running, with nothing on its stack.
  MainScene* scene();
  void step(int frames = 1, float dt = 1.0f / 60) { engine_->step(frames, dt); }
  // A new engine and an empty scene on a window of `frame` pixels fitted as a launch fits it,
  // with the interface strings of `lang` (unchanged when empty).
  void Reopen(engine::Size frame, const std::string& lang = "");
  // Keeps the drawn frame as NAME.png in the folder the environment variable `folderVariable`
  // names, when it is set: the pictures a looks test checked, for a person to see.
  void KeepFrame(const char* folderVariable, const std::string& name);

  std::unique_ptr<HeadlessEngine> engine_;
  RecordingHost host_;
  RecordingAudioEngine audio_;
  TempDir data_;
  double now_ = kNow;

 private:
  std::vector<std::string> savedPaths_;
  std::string savedWritable_;
};
