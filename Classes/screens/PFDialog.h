#pragma once

#include "screens/GenericDialog.h"

// The survey offer. Every answer stamps the time, so the next offer waits a day.
class PFDialog : public GenericDialog {
 public:
  static PFDialog* create();
  bool init() override;

  void LaterButtonClicked(engine::Ref* sender);
  void NeverButtonClicked(engine::Ref* sender);
  void OkButtonClicked(engine::Ref* sender);
};
