#pragma once

#include "screens/GenericDialog.h"

// Asks whether adverts may follow the player's interests; the answer is kept in the profile.
class AppodealDialog : public GenericDialog {
 public:
  static AppodealDialog* create();
  bool init() override;

  void YesButtonClicked(engine::Ref* sender);
  void NoButtonClicked(engine::Ref* sender);
};
