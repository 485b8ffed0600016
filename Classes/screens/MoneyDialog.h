#pragma once

#include "screens/GenericDialog.h"

// The coin shop: a one-time reward for visiting the game's social page, and the way to the
// free-coins dialog.
class MoneyDialog : public GenericDialog {
 public:
  static constexpr double kSocialReward = 100;

  static MoneyDialog* create();
  bool init() override;

  void CloseButtonClicked(engine::Ref* sender);
  void FacebookButtonClicked(engine::Ref* sender);
  void FreeButtonClicked(engine::Ref* sender);

  // The host reports a visit of the social page: pays the reward, saved at once.
  void FacebookOk();
  // count coins burst from start (world point) within radius and fly off the top.
  void FlyCoins(const engine::Vec2& start, float coinScale, float radius, int count);
  // Takes a flying coin and its trail off the screen; any other node is left alone.
  void KillCoinEffect(engine::Node* node);

 private:
  void ShowSocialButton(bool shown);
};
