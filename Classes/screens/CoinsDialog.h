#pragma once

#include "screens/GenericDialog.h"

// The coin tip shown after some adverts: later, or on to the coin shop.
class CoinsDialog : public GenericDialog {
 public:
  static CoinsDialog* create();
  bool init() override;

  void LaterButtonClicked(engine::Ref* sender);
  void BuyButtonClicked(engine::Ref* sender);
};
