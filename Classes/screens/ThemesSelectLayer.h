#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "puzzle/RiddleManager.h"
#include "screens/LayersStackChild.h"

namespace engine {
class Event;
class Ref;
class Touch;
}  // namespace engine

class MainMenuItem;
class MainScene;
class QelLayout;

// The screen of study mode: a scrolling column with one row per study theme under a header
// with the back and language buttons. Built once and kept for the whole run; it scrolls by
// itself, counting its inertia and spring-back in whole frames.
class ThemesSelectLayer : public engine::Layer, public LayersStackChild {
 public:
  // A touch ending this close to the window's top edge never starts a theme.
  static constexpr float kHeaderZone = 100;
  // A touch whose vertical moves add up to less than this is still a tap.
  static constexpr float kTapDistance = 10;
  static constexpr float kRowSpacing = 1.05f;
  static constexpr float kSpringStep = 30;

  static ThemesSelectLayer* create();
  bool init() override;
  void update(float dt) override;

  void SetMode(GameMode mode) { listMode = mode; }
  void Init();

  bool OnTouchBegan(engine::Touch* touch, engine::Event* event);
  void OnTouchMoved(engine::Touch* touch, engine::Event* event);
  void OnTouchEnded(engine::Touch* touch, engine::Event* event);
  // A cancelled touch ends the press and the drag; it starts no theme.
  void OnTouchCancelled(engine::Touch* touch, engine::Event* event);

  // Scrolls the rows by dy, at half speed past either end unless forced; step receives 1.5
  // times the part of the move that stayed in range. False when there are no rows.
  bool MoveBy(float dy, float* step, bool force);
  void MoveToActive();
  void RefreshItems();
  void RefreshItem(int index);
  void RefreshLangs();
  void UpdateLang();
  void PlayCompletedTransition(int index);
  void PlayUnlockTransition(int index);

  void BackButtonClicked(engine::Ref* sender);
  void LangButtonClicked(engine::Ref* sender);
  // Kept for a reordering of the rows and a swap button that the list does not offer: both do
  // nothing.
  void ReorderItems();
  void SwapButtonClicked(engine::Ref* sender);

  // The first row's y inside the rows' group: 0 at the top of the list.
  float ScrollPosition() const;

  QelLayout* layout = nullptr;
  std::vector<MainMenuItem*> items;
  GameMode listMode = kGameModeStudy;
  engine::Node* currentEffect = nullptr;
  float scrollVelocity = 0;
  unsigned int scrollSamples = 0;
  float maxScroll = 0;
  float minScroll = 0;
  bool dragging = false;
  bool moved = false;
  float dragDistance = 0;
  bool touchActive = false;

 private:
  void EndTouch();
  // Starts the theme of a startable row under the point, as a tap on it does.
  void TapAt(const engine::Vec2& point);
  void BuildRows();
  // The picker in the mode that only closes: the player picks another study language.
  static void OpenPicker(MainScene* scene);
};
