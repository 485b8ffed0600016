#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "puzzle/RiddleManager.h"

namespace engine {
class Touch;
}

class QelLayout;
class QelLayoutLabel;

// One row of the study theme list: its own copy of the row template "MenuItem" of
// "Menu_Puzzle", with the theme's title, its word counter and the current, completed or
// locked look.
class MainMenuItem : public engine::Node {
 public:
  enum Status { kStatusNone = 0, kStatusCurrent = 1, kStatusCompleted = 2, kStatusLocked = 3 };

  static MainMenuItem* create();

  void Init(int index, GameMode mode);
  void Refresh();
  void SetCurrent();
  void SetCompleted();
  void SetLocked();
  int GetStatus() const { return rowStatus; }
  bool AllowedToStart() const { return rowStatus == kStatusCurrent || rowStatus == kStatusCompleted; }
  bool IsTouchInside(engine::Touch* touch) const;
  bool IsPointInside(const engine::Vec2& world) const;
  void HideRecentBadge();
  void PlayCompletedTransition(float delay);
  void PlayUnlockTransition(float delay);
  void PlaySoundComplete();

  // The counter's horizontal place in the current and locked looks, and in the completed
  // look (room for the stamp).
  static constexpr float kCounterX = 370;
  static constexpr float kCompletedCounterX = 290;

  QelLayout* layout = nullptr;
  GameMode rowMode = kGameModeStudy;
  int rowStatus = kStatusNone;
  int themeIndex = 0;
  engine::Node* picOk = nullptr;
  QelLayoutLabel* textLevel = nullptr;
  engine::Node* picActive = nullptr;
  engine::Node* picCompleted = nullptr;
  engine::Node* picLocked = nullptr;
  engine::Node* picLock = nullptr;

 private:
  struct Look {
    Status status;
    bool active, completed, ok, locked, counter;
    float counterX;
    uint8_t opacity;
  };
  void ApplyLook(const Look& look);
  void FitTitle();
  std::string CounterText() const;
};
