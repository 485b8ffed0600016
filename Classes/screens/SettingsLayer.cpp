#include "screens/SettingsLayer.h"

#include <algorithm>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelSharedSettings.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "host/HostMethods.h"
#include "screens/LangButton.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/SelectLangDialog.h"
#include "screens/ThemesSelectLayer.h"

#ifndef ZIBBON_DUMP_KEY
#error "ZIBBON_DUMP_KEY is set by the build"
#endif

const unsigned char SettingsLayer::kDumpKey = static_cast<unsigned char>(ZIBBON_DUMP_KEY);

namespace {

constexpr int kBackKey = 6;
constexpr int kBackdropDepth = -1;
constexpr float kLineGap = 10;

}  // namespace

SettingsLayer* SettingsLayer::create() { return engine::createAutoreleased<SettingsLayer>(); }

bool SettingsLayer::init() {
  if (!engine::Layer::init()) return false;
  // The scene hides its background while the settings are open: the settings draw it under
  // their backdrop, so that they dim to the colour every other covering layer dims to.
  if (engine::Sprite* backdrop = MainScene::CreateBackground()) addChild(backdrop, kBackdropDepth);
  layout = QelLayout::create();
  layout->Parse("settings");
  layout->SetExclude("butons");
  layout->Render();
  const engine::Vec2 scale = QelSharedSettings::posScale;
  layout->RepositionForResolution("GROUP_CENTER", scale);
  layout->RescaleForResolution("PIC_BG", std::max(scale.x, scale.y));
  layout->SnapToCenter("GROUP_CENTER");
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  addChild(layout);

  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  auto* touches = engine::EventListenerTouchOneByOne::createFor(this, &SettingsLayer::OnTouchBegan, &SettingsLayer::OnTouchMoved,
                                                                &SettingsLayer::OnTouchEnded, &SettingsLayer::OnTouchCancelled);
  dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

  layout->SetButtonCallback("BUTTON_CLOSE", this, &SettingsLayer::CloseButtonClicked);
  layout->SetButtonCallback("BUTTON_FEEDBACK", this, &SettingsLayer::FeedbcakButtonClicked);
  layout->SetButtonCallback("MUTE_BUTTON", this, &SettingsLayer::MuteButtonClicked);
  layout->SetButtonCallback("BUTTON_PRIVACY", this, &SettingsLayer::PrivacyButtonClicked);

  BuildGrid();
  ShowMuteText();
  UpdateButtons();

  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* e) { OnKeyReleased(key, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void SettingsLayer::BuildGrid() {
  engine::Node* group = layout->GetLayoutItem("GROUP_LANG");
  if (!group) {
    engine::log("settings: no GROUP_LANG; no language buttons");
    return;
  }
  LangManager* lang = LangManager::GetInstance();
  const float window = engine::Director::getInstance()->getWinSizeInPixels().width;
  const int columnWidth = static_cast<int>(window / kColumns);
  const int rows = (static_cast<int>(lang->langCodes.size()) - 1) / kColumns + 1;
  const float top = group->convertToWorldSpace(engine::Vec2(0, 0)).y;
  float bottom = top - static_cast<float>(rows * kMaxRowHeight);
  if (engine::Node* mute = layout->GetLayoutItem("MUTE_BUTTON")) {
    bottom = mute->convertToWorldSpace(engine::Vec2(0, mute->getContentSize().height)).y;
  } else {
    engine::log("settings: no MUTE_BUTTON; rows of the largest height");
  }
  rowHeight = std::min(static_cast<int>((top - bottom) / static_cast<float>(rows)), kMaxRowHeight);

  int index = 0;
  for (const std::string& code : lang->langCodes) {
    LangButton* button = LangButton::create();
    if (!button) continue;
    button->Init(code);
    button->setScale(SelectLangDialog::ButtonScale(static_cast<float>(columnWidth), button->getContentSize().width));
    const int column = index % kColumns;
    const int row = index / kColumns;
    button->setPosition(columnWidth * 0.5f + static_cast<float>(column * columnWidth) - window * 0.5f +
                            group->getContentSize().width * 0.5f,
                        -static_cast<float>(row * rowHeight));
    group->addChild(button);
    if (code == LangManager::currentLang) button->SetSelected();
    langButtons.push_back(button);
    ++index;
  }
  LangButton::ShareLabelHeight(langButtons);
}

void SettingsLayer::ShowMuteText() {
  if (engine::Node* text = layout->GetLayoutItem("MUTE_TEXT")) {
    text->setVisible(!Profile::GetInstance()->GetMuted());
  } else {
    engine::log("settings: no MUTE_TEXT");
  }
}

void SettingsLayer::UpdateButtons() {
  auto* feedback = dynamic_cast<QelFont*>(layout->GetLayoutItem("TEXT_FEEDBACK"));
  auto* english = dynamic_cast<QelFont*>(layout->GetLayoutItem("TEXT_INENGLISH"));
  auto* button = dynamic_cast<QelLayoutButton*>(layout->GetLayoutItem("BUTTON_FEEDBACK"));
  if (!feedback || !english || !button) {
    engine::log("settings: the feedback button or one of its labels is missing");
    return;
  }
  const engine::Size a = feedback->GetSize();
  const engine::Size b = english->GetSize();
  const float w = std::max(a.width, b.width) + 60;
  const float h = a.height + b.height + 60;
  button->SetSize(w, h);
  if (engine::Node* arrows = layout->GetLayoutItem("GROUP_FEEDBACKARR")) {
    arrows->setContentSize(engine::Size(2, 2));
    arrows->setPosition(w * 0.5f, h * 0.5f + 10);
  }
  for (QelFont* label : {feedback, english}) {
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->MatchContentSizeToRealSize();
  }
  feedback->setPosition(a.width / 2, a.height - 10);
  // Lowered by a gap of its own: at these font sizes the two lines' accents and descenders
  // would touch.
  english->setPosition(b.width / 2, -0.2f * b.height - kLineGap);
}

bool SettingsLayer::OnTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!enabled) return false;
  layout->OnTouchBegan(touch->getLocation());
  for (LangButton* button : langButtons) {
    const engine::Vec2 local = button->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = button->getContentSize();
    if (local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height) {
      SelectLang(button->langCode);
      SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
      break;
    }
  }
  return true;
}

void SettingsLayer::OnTouchMoved(engine::Touch* touch, engine::Event*) {
  if (enabled) layout->OnTouchMoved(touch->getLocation());
}

void SettingsLayer::OnTouchEnded(engine::Touch* touch, engine::Event*) {
  if (enabled) layout->OnTouchEnded(touch->getLocation());
}

void SettingsLayer::OnTouchCancelled(engine::Touch*, engine::Event*) { layout->OnTouchCancelled(); }

void SettingsLayer::SelectLang(const std::string& code) {
  LangManager::currentLang = code;
  LangManager::GetInstance()->Load();
  engine::log("Lang %s", code.c_str());
  layout->UpdateStrings();
  UpdateButtons();
  if (MainScene* scene = MainScene::instance) {
    if (MainMenu* menu = scene->GetMainMenu()) menu->UpdateLang();
    if (ThemesSelectLayer* list = scene->GetStudySelectLayer()) list->UpdateLang();
  }
  for (LangButton* button : langButtons) {
    if (button->langCode == code) {
      button->SetSelected();
    } else {
      button->SetDeselected();
    }
    button->UpdateString();
  }
  LangButton::ShareLabelHeight(langButtons);
}

void SettingsLayer::CloseButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->CloseSettingsLayer();
}

void SettingsLayer::OnKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
  const int code = static_cast<int>(key);
  engine::log("key code %d", code);
  if (enabled && code == kBackKey) CloseButtonClicked(nullptr);
}

void SettingsLayer::MuteButtonClicked(engine::Ref*) {
  // Clicks with the old setting: muting clicks, unmuting is silent.
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  Profile* profile = Profile::GetInstance();
  profile->SetMuted(!profile->GetMuted());
  ShowMuteText();
}

void SettingsLayer::PrivacyButtonClicked(engine::Ref*) { host::HostMethods::OpenPrivacyURL(); }

std::string SettingsLayer::Scramble(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ kDumpKey);
  return out;
}

void SettingsLayer::FeedbcakButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  const std::string text =
      host::HostMethods::GetHeaderForFeedbackDump() + "\n\n" + Profile::GetInstance()->GetSaveString() + "\n\n";
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->getWritablePath() + kDumpName;
  // The host sends only a whole dump.
  if (!files->writeStringToFile(Scramble(text), path)) {
    engine::log("settings: the feedback dump could not be written; nothing is sent");
    return;
  }
  host::HostMethods::SendFeedback(path);
}
