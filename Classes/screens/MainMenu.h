#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"
#include "screens/Levitator.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class CrosspromoLayer;
class QelLayout;

// The start screen: puzzles, study, settings and prize wheel buttons, the number of the next
// puzzle and the wait until the next free spin. Built once and kept for the whole run.
class MainMenu : public engine::Layer, public LayersStackChild {
 public:
  // The prize wheel's cool-down.
  static constexpr double kWheelCooldown = 28800;

  static MainMenu* create();
  bool init() override;
  void update(float dt) override;

  void Init();
  bool OnTouchBegan(engine::Touch* touch, engine::Event* event);
  void OnTouchMoved(engine::Touch* touch, engine::Event* event);
  void OnTouchEnded(engine::Touch* touch, engine::Event* event);
  // A cancelled touch ends the press without firing a button.
  void OnTouchCancelled(engine::Touch* touch, engine::Event* event);

  void PuzzlesButtonClicked(engine::Ref* sender);
  void StudyButtonClicked(engine::Ref* sender);
  void SettingsButtonClicked(engine::Ref* sender);
  void RouletcaButtonClicked(engine::Ref* sender);

  void UpdateLevel();
  void UpdateLang();
  // Shows the next promoted app on the menu, in turn, when one is ready.
  void ShowCrossPromoItem();
  bool IsCrosspromoOnScreen() const { return crosspromoItem != nullptr; }
  // Replaces the promoted item by the next company's for the menu screen; none when no
  // company has a view that loads.
  void ShowCrossPromoItemSelector();

  // "h:mm:ss" until the wheel is free again; empty once it is.
  static std::string WheelCountdown(double now, double prevSpinTime);

  QelLayout* GetLayout() const { return layout; }

  QelLayout* layout = nullptr;
  // Drifting decoration, stepped every frame; the menu itself adds none.
  std::vector<Levitator> levitators;
  float wheelTimer = 0;
  // Only ever an item that is on the menu, so a touch never reaches a freed one.
  CrosspromoLayer* crosspromoItem = nullptr;
};
