#pragma once

#include "engine/base/Ref.h"

// Asks the game's server for the start-up settings. For now it asks nothing.
class StartupSettingsLoader : public engine::Ref {
 public:
  static StartupSettingsLoader* create() { return engine::createAutoreleased<StartupSettingsLoader>(); }
  bool init() { return true; }

  void LoadSettings();
};
