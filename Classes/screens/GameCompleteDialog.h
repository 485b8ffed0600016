#pragma once

#include "screens/GenericDialog.h"

// Every puzzle of the pack is solved.
class GameCompleteDialog : public GenericDialog {
 public:
  static GameCompleteDialog* create();
  bool init() override;

  void CloseButtonClicked(engine::Ref* sender);
};
