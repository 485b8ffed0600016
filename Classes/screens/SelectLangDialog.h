#pragma once

#include <string>
#include <vector>

#include "screens/GenericDialog.h"

namespace engine {
class Ref;
}

class LangButton;

// The study-language picker: a grid of every interface language but the current one. In mode
// 1 its continue button also leaves the theme list and starts the theme the player tapped; in
// mode 2 it only closes.
class SelectLangDialog : public GenericDialog {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kMaxRowHeight = 110;

  static SelectLangDialog* create();
  bool init() override;

  void SetMode(int mode) { dialogMode = mode; }
  void SelectLang(const std::string& code);
  void CloseButtonClicked(engine::Ref* sender);
  void ContinueButtonClicked(engine::Ref* sender);

  bool OnTouchBeganInner(engine::Touch* touch, engine::Event* event) override;

  // The scale at which a language button fills most of its column.
  static float ButtonScale(float columnWidth, float buttonWidth);

  std::vector<LangButton*> langButtons;
  std::string chosenLang;
  int dialogMode = 1;
  // The grid's row height in pixels.
  int rowHeight = 0;

 private:
  void BuildGrid();
  // Stores the choice, refreshes the theme list's labels and closes; false without a choice.
  bool Confirm();
  static void PopIn(engine::Node* node);
};
