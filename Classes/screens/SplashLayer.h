#pragma once

#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"

// The first screen: background and logos while the sounds preload, then the main menu.
class SplashLayer : public engine::Layer, public LayersStackChild {
 public:
  static constexpr float kShowTime = 0.3f;

  static SplashLayer* create();
  // Asks for the splash's pictures, so they decode while the rest of the launch runs.
  static void RequestPictures();
  bool init() override;

  void ShowMenu();
};
