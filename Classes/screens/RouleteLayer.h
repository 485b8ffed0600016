#pragma once

#include <vector>

#include "engine/event/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class QelLayout;

// The prize wheel: one free spin every eight hours, a rewarded video takes two hours off the
// wait. The zone that stops under the pointer pays its coins when the motion ends.
class RouleteLayer : public engine::Layer, public LayersStackChild {
 public:
  static constexpr double kSpinWait = 28800;
  static constexpr double kVideoTimeOff = 7200;
  static constexpr float kSpinTime = 5;
  static constexpr int kZones = 11;

  static RouleteLayer* create();
  ~RouleteLayer() override;
  bool init() override;
  void update(float dt) override;
  // A wheel taken away mid-spin pays at once: the reward is never lost.
  void onExit() override;

  // While the wheel turns it stays disabled, whoever asks; the reward enables it again.
  void Enable() override;
  // A close asked for mid-spin waits for the motion to end and pay.
  bool IncCloseTimer(float dt) override;

  bool IsRouletteAvailable() const;
  void UpdateButtons();
  void VideoAdShown();

  void SpinButtonClicked(engine::Ref* sender);
  void CloseButtonClicked(engine::Ref* sender);
  void VideoButtonClicked(engine::Ref* sender);
  void SpinCompleted();

  bool OnTouchBegan(engine::Touch* touch, engine::Event* event);
  void OnTouchMoved(engine::Touch* touch, engine::Event* event);
  void OnTouchEnded(engine::Touch* touch, engine::Event* event);
  void OnTouchCancelled(engine::Touch* touch, engine::Event* event);
  void OnKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

  bool IsSpinning() const { return spinning; }
  // A spin under way stops where it would have stopped and pays now: the app going to the
  // background saves the spin's time, and must save its coins with it.
  void FinishSpin();

  // Whole degrees 0 to 359 for a rotation that is not negative.
  static int LandingAngle(float rotation);
  static int ZoneOf(int landingAngle);
  static int ZoneCoins(int zone);
  // The turn that keeps the wheel from stopping within 5 degrees of a boundary.
  static float CorrectedAngle(const std::vector<int>& bounds, float startRotation, float angle);

  QelLayout* layout = nullptr;
  std::vector<int> zoneBounds;
  engine::Node* wheel = nullptr;
  float lastRotation = 0;
  engine::Node* pointer = nullptr;
  float refreshTimer = 0;

 private:
  // The item of that key, or null (the set-up logs the ones missing).
  engine::Node* Item(const char* key) const;
  void SetShown(const char* key, bool shown);
  void ShowRewardNumber(int coins);

  bool spinning = false;
  float spinEnd = 0;
};
