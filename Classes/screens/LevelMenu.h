#pragma once

#include "screens/GenericDialog.h"

// The in-level menu. Its sound button closes it like the close button.
class LevelMenu : public GenericDialog {
 public:
  static LevelMenu* create();
  bool init() override;

  void ReplayButtonClicked(engine::Ref* sender);
  void SoundButtonClicked(engine::Ref* sender);
  void MenuButtonClicked(engine::Ref* sender);
  void CloseButtonClicked(engine::Ref* sender);
};
