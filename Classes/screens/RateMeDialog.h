#pragma once

#include "screens/GenericDialog.h"

// The rating prompt. Each answer goes to the host; a host that lacks its method leaves the prompt open.
class RateMeDialog : public GenericDialog {
 public:
  static RateMeDialog* create();
  bool init() override;

  void LaterButtonClicked(engine::Ref* sender);
  void NeverButtonClicked(engine::Ref* sender);
  void OkButtonClicked(engine::Ref* sender);
};
