#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

class QelFont;

// A language to pick: its flag and its name in the interface language on a button picture,
// with a selection picture once chosen. Used by the study-language picker and the settings.
class LangButton : public engine::Sprite {
 public:
  // The name never shrinks below this height, even when it cannot fit.
  static constexpr int kMinLabelHeight = 20;
  static constexpr int kLabelHeight = 50;

  static LangButton* create();

  void Init(const std::string& code);
  void SetSelected();
  void SetDeselected();
  void UpdateString();
  bool IsSelected() const;
  // The buttons of one grid show their names at one height: the smallest any of them needs.
  static void ShareLabelHeight(const std::vector<LangButton*>& grid);

  std::string langCode;
  engine::Sprite* highlight = nullptr;
  QelFont* label = nullptr;

 private:
  // Smaller by 2 pixels of height at a time until the name takes at most 60 % of the width.
  void FitLabel(const std::string& name);
};
