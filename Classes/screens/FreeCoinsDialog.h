#pragma once

#include "screens/GenericDialog.h"

// Free coins: a rewarded video, paid by the host when it has been watched. The offer walls
// and the survey have buttons in the layout but are never offered.
class FreeCoinsDialog : public GenericDialog {
 public:
  static FreeCoinsDialog* create();
  bool init() override;

  void VideoButtonClicked(engine::Ref* sender);
  void TJButtonClicked(engine::Ref* sender);
  void SSButtonClicked(engine::Ref* sender);
  void PfButtonClicked(engine::Ref* sender);
  void CloseButtonClicked(engine::Ref* sender);

  // The video button shows while the host has a video to offer.
  void UpdateButtons();
};
