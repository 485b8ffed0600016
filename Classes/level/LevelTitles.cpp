#include <string>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/ThemeDef.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"

namespace {

QelLayoutLabel* Title(QelLayout* layout, const char* key) {
  return layout ? dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem(key)) : nullptr;
}

void Show(QelLayoutLabel* label, bool shown) {
  if (label) label->setVisible(shown);
}

// The label's interface string is a format with one placeholder; the content may hold any
// text, so it goes through the safe formatter.
template <typename Value>
void Fill(QelLayoutLabel* label, const Value& value) {
  if (!label) return;
  const std::string format = QelLayout::LabelText(label->stringId);
  label->SetString(QelHelpers::Format(format, value).c_str(), false);
}

}  // namespace

void LevelLayer::UpdateTitles() {
  QelLayoutLabel* clue = Title(mainLayout, "TEXT_CLUE");
  QelLayoutLabel* number = Title(mainLayout, "TEXT_LEVELNUM");
  QelLayoutLabel* topic = Title(mainLayout, "TEXT_TOPIC");
  QelLayoutLabel* topicWords = Title(mainLayout, "TEXT_TOPICWORDS");
  InfoManager* info = InfoManager::GetInstance();

  if (RiddleManager::gameMode == kGameModeStudy) {
    ThemeDef* theme = info->GetStudyThemeDef(packId);
    Show(clue, false);
    Show(number, false);
    Show(topic, true);
    Fill(topic, theme ? theme->names[LangManager::currentLang] : std::string());
    int used = 0;
    const int all = theme ? theme->GetWordsCount(&used) : 0;
    Fill(topicWords, std::to_string(used) + "/" + std::to_string(all));
    Show(topicWords, true);
    return;
  }

  PackDef* pack = info->GetPackDef(packId);
  Show(clue, true);
  Show(topic, false);
  Show(topicWords, false);
  std::string title;
  if (pack->iterator >= 0 && pack->iterator < static_cast<int>(pack->puzzles.size())) {
    title = pack->puzzles[pack->iterator].names[LangManager::currentLang];
  }
  Fill(clue, title);
  Fill(number, pack->iterator + 1);
  Show(number, true);
  if (clue) clue->UpdateLines();
}
