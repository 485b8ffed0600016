/*
 * Builds a button from a background, an optional flag and a fitted name, and toggles a highlight
 * on it. Init has to run before a name can be shown, as it creates the label; UpdateString then
 * rereads the name and fits it again. Each button fits itself alone, so ShareLabelHeight comes
 * after that to even out a grid, and again after a later UpdateString, which starts over from full
 * height.
 */
#include "screens/LangButton.h"

#include <algorithm>

#include "QeLayout/QelFont.h"
#include "content/LangManager.h"
#include "engine/base/Log.h"

namespace {

constexpr int kChildDepth = 2;
constexpr float kFlagScale = 0.6f;
constexpr float kLabelShare = 0.6f;
// Where the name starts when the flag picture is missing.
constexpr float kBareLabelX = 20;
// The names are brown on the light button, as the list's titles are.
const engine::Color3B kLabelColor(90, 51, 33);

}  // namespace

LangButton* LangButton::create() { return engine::createAutoreleased<LangButton>(); }

void LangButton::Init(const std::string& code) {
  langCode = code;
  if (!initWithFile("gfx/Buttons/lang_button.png")) engine::log("Language button %s has no picture", code.c_str());
  const engine::Size size = getContentSize();

  float labelX = kBareLabelX;
  engine::Sprite* flag = engine::Sprite::create("gfx/flags/" + code + ".png");
  if (flag) {
    flag->setScale(kFlagScale);
    const float flagWidth = flag->getContentSize().width * kFlagScale;
    flag->setPosition(flagWidth - 10, size.height * 0.5f);
    addChild(flag, kChildDepth);
    // With a flag 100 wide the scaled width is 60, the flag sits at x 50 and the name at 50 + 60 -
    // 25 = 85.
    labelX = flag->getPositionX() + flagWidth - 25;
  }

  label = QelFont::create();
  label->Load("main1");
  label->SetVAlign(1);
  label->SetHAlign(0);
  label->setColor(kLabelColor);
  label->setPosition(labelX, size.height / 2 + 8);
  addChild(label, kChildDepth);
  UpdateString();
}

void LangButton::UpdateString() {
  if (!label) return;
  const std::string name = LangManager::GetInstance()->GetLangRepr(langCode);
  // FitLabel only shrinks, so the height goes back to 50 first; otherwise a shorter name could not
  // grow again.
  label->SetHeight(kLabelHeight);
  label->SetString(name.c_str(), true);
  FitLabel(name);
}

void LangButton::FitLabel(const std::string& name) {
  const float room = kLabelShare * getContentSize().width;
  // Bounded by the height: without a picture, or with a name too long, nothing ever fits.
  while (label->GetSize().width > room && label->GetHeight() - 2 >= kMinLabelHeight) {
    label->SetHeight(label->GetHeight() - 2);
    label->SetString(name.c_str(), true);
  }
}

// Takes the minimum first, then applies it: heights of 50, 38 and 44 all become 38. Buttons
// without a label are skipped in both passes.
void LangButton::ShareLabelHeight(const std::vector<LangButton*>& grid) {
  int height = kLabelHeight;
  for (const LangButton* button : grid) {
    if (button->label) height = std::min(height, button->label->GetHeight());
  }
  for (LangButton* button : grid) {
    if (!button->label || button->label->GetHeight() == height) continue;
    button->label->SetHeight(height);
    button->label->UpdateLines();
  }
}

void LangButton::SetSelected() {
  if (highlight) {
    highlight->setVisible(true);
    return;
  }
  highlight = engine::Sprite::create("gfx/Buttons/lang_button_s.png");
  // Without the picture highlight stays null, so IsSelected keeps returning false.
  if (!highlight) return;
  const engine::Size size = getContentSize();
  highlight->setPosition(size.width / 2, size.height / 2);
  addChild(highlight);
}

void LangButton::SetDeselected() {
  if (highlight) highlight->setVisible(false);
}

bool LangButton::IsSelected() const { return highlight && highlight->isVisible(); }
