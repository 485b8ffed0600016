#pragma once

#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"

// The first screen: background and logos while the sounds preload, then the main menu.
class SplashLayer : public engine::Layer, public LayersStackChild {
 public:
  static constexpr float kShowTime = 0.3f;

  static SplashLayer* create();
  bool init() override;

  void ShowMenu();
};
