#pragma once

#include <string>
#include <vector>

#include "engine/event/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"

namespace engine {
class Event;
class Ref;
class Touch;
}  // namespace engine

class LangButton;
class QelLayout;

// The settings screen: the interface language (switched in place on every open screen),
// mute, the feedback dump handed to the host, and the privacy page.
class SettingsLayer : public engine::Layer, public LayersStackChild {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kMaxRowHeight = 110;
  static constexpr const char* kDumpName = "Zibbon_Info.txt";
  // Shared with whoever reads the dump; set by the build.
  static const unsigned char kDumpKey;

  static SettingsLayer* create();
  bool init() override;

  bool OnTouchBegan(engine::Touch* touch, engine::Event* event);
  void OnTouchMoved(engine::Touch* touch, engine::Event* event);
  void OnTouchEnded(engine::Touch* touch, engine::Event* event);
  // A cancelled touch ends the press without firing a button.
  void OnTouchCancelled(engine::Touch* touch, engine::Event* event);
  void OnKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event);

  void SelectLang(const std::string& code);
  void UpdateButtons();

  void CloseButtonClicked(engine::Ref* sender);
  void FeedbcakButtonClicked(engine::Ref* sender);
  void MuteButtonClicked(engine::Ref* sender);
  void PrivacyButtonClicked(engine::Ref* sender);

  // The dump's text, scrambled byte by byte.
  static std::string Scramble(const std::string& text);

  QelLayout* layout = nullptr;
  std::vector<LangButton*> langButtons;
  // The grid's row height in pixels.
  int rowHeight = 0;

 private:
  void BuildGrid();
  void ShowMuteText();
};
