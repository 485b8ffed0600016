#pragma once

#include "screens/GenericDialog.h"

// The hints on sale over the level: the dialog checks the balance, the level places and charges
// the hint. A short balance opens the coin shop instead.
class HintsDialog : public GenericDialog {
 public:
  static HintsDialog* create();
  bool init() override;

  void Hint1ButtonClicked(engine::Ref* sender);
  void Hint2ButtonClicked(engine::Ref* sender);
  // Free: the level shares a picture of its board.
  void Hint3ButtonClicked(engine::Ref* sender);
  void CloseButtonClicked(engine::Ref* sender);

 private:
  void BuyHint(bool full, double price, const char* event);
};
