/*
 * Lets the player pick the language to study from a grid of buttons, one per interface language
 * except the current one. BuildGrid sizes the rows to the room on the card and marks the language
 * stored in the profile, if it has a button. A touch goes through SelectLang, which keeps
 * chosenLang and the button marks in step; Confirm writes the choice to the profile and closes the
 * dialog. While chosenLang is empty, nothing is stored and the continue button stays hidden.
 */
#include "screens/SelectLangDialog.h"

#include <algorithm>

#include "QeLayout/QelLayout.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "screens/LangButton.h"
#include "screens/MainScene.h"
#include "screens/ThemesSelectLayer.h"

namespace {

// Share of a column a button may take, leaving a gap between neighbours and, for the outer
// columns, the card's frame clear.
constexpr float kColumnShare = 0.82f;

}  // namespace

SelectLangDialog* SelectLangDialog::create() { return engine::createAutoreleased<SelectLangDialog>(); }

bool SelectLangDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"selectLang", true, true, true, true, true, false});
  // Emptied before BuildGrid, which fills it if the stored study language has a button; the test
  // below relies on that.
  chosenLang.clear();
  BuildGrid();
  if (chosenLang.empty()) {
    SetButtonShown("BUTTON_CONTINUE", false);
    if (engine::Node* shadow = layout->GetLayoutItem("PIC_SHADOW")) shadow->setVisible(false);
  }
  layout->SetButtonCallback("BUTTON_CLOSE", this, &SelectLangDialog::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_CONTINUE", this, &SelectLangDialog::ContinueButtonClicked);
  Enable();
  dialogMode = 1;
  return true;
}

// Shrinks a button to its share of the column but does not enlarge it: a column of 200 and a
// button of 328 give 0.82 * 200 / 328 = 0.5. A width of 0 would divide by zero, so it gives 1.
float SelectLangDialog::ButtonScale(float columnWidth, float buttonWidth) {
  if (buttonWidth <= 0) return 1;
  return std::min(1.0f, kColumnShare * columnWidth / buttonWidth);
}

void SelectLangDialog::BuildGrid() {
  engine::Node* group = layout->GetLayoutItem("GROUP_LANG");
  if (!group) {
    engine::log("Language picker: the layout has no GROUP_LANG; no languages to pick");
    return;
  }
  LangManager* lang = LangManager::GetInstance();
  const float window = engine::Director::getInstance()->getWinSizeInPixels().width;
  const int columnWidth = static_cast<int>(window / kColumns);
  const float top = group->convertToWorldSpace(engine::Vec2(0, 0)).y;
  // Rounds up over the whole list, the current language included although it gets no button. With
  // 10 codes and three columns this would be 4 rows.
  const int rows = (static_cast<int>(lang->langCodes.size()) - 1) / kColumns + 1;
  // Without the shadow to measure against, this bottom makes the height below come out at
  // kMaxRowHeight.
  float bottom = top - static_cast<float>(rows * kMaxRowHeight);
  if (engine::Node* shadow = layout->GetLayoutItem("PIC_SHADOW")) {
    bottom = shadow->convertToWorldSpace(engine::Vec2(0, shadow->getContentSize().height)).y;
  } else {
    engine::log("Language picker: the layout has no PIC_SHADOW; rows of the largest height");
  }
  rowHeight = std::min(static_cast<int>((top - bottom) / static_cast<float>(rows)), kMaxRowHeight);

  const std::string studyLang = Profile::GetInstance()->GetStudyLang();
  int column = 0;
  int row = 0;
  for (const std::string& code : lang->langCodes) {
    if (code == LangManager::currentLang) continue;
    LangButton* button = LangButton::create();
    if (!button) continue;
    button->Init(code);
    button->setScale(ButtonScale(static_cast<float>(columnWidth), button->getContentSize().width));
    // Measures from the group's middle, taken to be the window's middle. In a window of 900 with
    // three columns and a group 600 wide, the first column is at 150 - 450 + 300 = 0 and the next
    // at 300.
    button->setPosition(columnWidth * 0.5f + static_cast<float>(column * columnWidth) - window * 0.5f +
                            group->getContentSize().width * 0.5f,
                        -static_cast<float>(row * rowHeight));
    group->addChild(button);
    // A study language equal to the current one was skipped above, so nothing is marked and the
    // player has to choose anew.
    if (code == studyLang) {
      button->SetSelected();
      chosenLang = code;
    }
    langButtons.push_back(button);
    if (++column == kColumns) {
      ++row;
      column = 0;
    }
  }
  // Comes after the loop because it needs the full set of buttons.
  LangButton::ShareLabelHeight(langButtons);
}

bool SelectLangDialog::OnTouchBeganInner(engine::Touch* touch, engine::Event* event) {
  // A covered or closing picker takes no choice.
  if (!GenericDialog::OnTouchBeganInner(touch, event)) return false;
  for (LangButton* button : langButtons) {
    // In the button's own space its scale is undone, so the unscaled content size is the right one
    // to compare with.
    const engine::Vec2 local = button->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = button->getContentSize();
    if (local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height) {
      SelectLang(button->langCode);
      break;
    }
  }
  return true;
}

void SelectLangDialog::SelectLang(const std::string& code) {
  // Read before chosenLang is overwritten; the pop-in plays for the first choice alone.
  const bool first = chosenLang.empty();
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  chosenLang = code;
  for (LangButton* button : langButtons) {
    if (button->langCode == code) {
      button->SetSelected();
    } else {
      button->SetDeselected();
    }
  }
  SetButtonShown("BUTTON_CONTINUE", true);
  if (!first) return;
  engine::Node* shadow = layout->GetLayoutItem("PIC_SHADOW");
  if (shadow) shadow->setVisible(true);
  PopIn(layout->GetLayoutItem("BUTTON_CONTINUE"));
  PopIn(shadow);
}

void SelectLangDialog::PopIn(engine::Node* node) {
  if (!node) return;
  // The scale must be read before it is set to 0, as the motion ends on it. From 0 the node grows
  // to 1.3 times that scale and settles back.
  const float sx = node->getScaleX();
  const float sy = node->getScaleY();
  node->setScale(0);
  node->runAction(
      engine::Sequence::create({engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.3f * sx, 1.3f * sy)),
                                engine::EaseSineIn::create(engine::ScaleTo::create(0.07f, sx, sy))}));
}

// Returns false, with the dialog still open, when nothing is chosen. Otherwise the profile is
// written first, so the theme list refreshes with the new language.
bool SelectLangDialog::Confirm() {
  if (chosenLang.empty()) return false;
  Profile::GetInstance()->SetStudyLang(chosenLang);
  MainScene* scene = MainScene::instance;
  if (!scene) return true;
  if (ThemesSelectLayer* list = scene->GetStudySelectLayer()) list->RefreshLangs();
  scene->CloseSelectLangDialog();
  return true;
}

// Closing keeps the choice as well; with none made, the dialog stays open.
void SelectLangDialog::CloseButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  Confirm();
}

void SelectLangDialog::ContinueButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // Goes on to the level just when a language was stored and the dialog is in mode 1, which init
  // sets.
  if (!Confirm() || dialogMode != 1) return;
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  scene->CloseStudySelect();
  scene->ShowLevel();
}
