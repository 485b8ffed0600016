/*
 * Fills the level's captions and plays the flight from a solved word on the board to its
 * translation in the strip. UpdateTitles picks one of two caption sets by game mode and hides the
 * labels of the other. FlyToTranslation asks CentrizeTrans to scroll the strip and to foretell
 * where the label will stand, then sends a particle trail there, and the label turns solved when
 * the trail arrives.
 */
#include <string>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/ParticlesContainer.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/ThemeDef.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"

namespace {

constexpr int kTrailDepth = 15;
constexpr float kStripScrollTime = 0.1f;
constexpr float kTrailTime = 0.5f;

// Gives null for a missing layout, an unknown key or an item of another type; Show and Fill accept
// that null, so a layout may leave out a caption.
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
    // GetWordsCount also writes the first number of the caption through its pointer, so it has to
    // run before the text is joined. Without a theme the caption reads 0/0.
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
  // The iterator may stand outside the list, for example at 20 in a pack of 20 puzzles; the clue
  // is then filled with an empty title.
  if (pack->iterator >= 0 && pack->iterator < static_cast<int>(pack->puzzles.size())) {
    title = pack->puzzles[pack->iterator].names[LangManager::currentLang];
  }
  Fill(clue, title);
  // The iterator counts from 0 and the caption from 1.
  Fill(number, pack->iterator + 1);
  Show(number, true);
  if (clue) clue->UpdateLines();
}

// Scrolls the strip just far enough to bring the label into the window and returns the label's
// place in strip coordinates with that shift added. In a window 1000 wide, a left edge at -30
// gives a shift of 30 and a right edge at 1050 gives -50. If both edges stick out, the right one
// decides.
engine::Vec2 LevelLayer::CentrizeTrans(TransFont* label, float time) {
  const float width = label->GetWidth();
  const float left = label->convertToWorldSpace(engine::Vec2(-width / 2, 0)).x;
  const float right = label->convertToWorldSpace(engine::Vec2(width / 2, 0)).x;
  const float window = engine::Director::getInstance()->getWinSizeInPixels().width;
  float shift = 0;
  if (left < 0) shift = -left;
  if (right > window) shift = window - right;
  if (shift != 0 && transStrip) {
    const engine::Vec2 to(transStrip->getPositionX() + shift, transStrip->getPositionY());
    transStrip->runAction(engine::EaseSineOut::create(engine::MoveTo::create(time, to)));
  }
  return engine::Vec2(label->getPositionX() + shift, label->getPositionY());
}

void LevelLayer::FlyToTranslation(TransFont* label, const std::vector<CellSprite*>& run, bool horizontal) {
  if (!transStrip || !board || run.empty()) return;
  // Where the label will stand once the strip has scrolled it into view.
  const engine::Vec2 end = transStrip->convertToWorldSpace(CentrizeTrans(label, kStripScrollTime));
  engine::log("Fly to endPos %.0f %.0f", static_cast<double>(end.x), static_cast<double>(end.y));

  CellSprite* first = run.front();
  for (CellSprite* tile : run) {
    if ((horizontal ? tile->horLetterIndex : tile->verLetterIndex) == 0) first = tile;
  }
  // Half the word's length is added to the first tile's centre: 5 tiles of 60 give 150, to the
  // right for a horizontal word and downwards for a vertical one.
  const int half = static_cast<int>(run.size()) * cellSize / 2;
  const engine::Vec2 at = first->getPosition();
  const engine::Vec2 start = board->convertToWorldSpace(horizontal ? engine::Vec2(at.x + static_cast<float>(half), at.y)
                                                                   : engine::Vec2(at.x, at.y - static_cast<float>(half)));

  ParticlesContainer* trail = ParticlesContainer::create();
  if (!trail) return;
  trail->Init("coin_trail");
  trail->setPosition(convertToNodeSpace(start));
  if (trail->GetParticlesNode()) addChild(trail->GetParticlesNode(), kTrailDepth);
  addChild(trail, kTrailDepth);
  // The trail runs this sequence itself, so KillMe stands last; removing the trail sooner could
  // cut off the steps that follow.
  trail->runAction(engine::Sequence::create({engine::MoveTo::create(kTrailTime, convertToNodeSpace(end)),
                                             engine::CallFunc::create(label, &TransFont::SetSolvedWithEffect),
                                             engine::CallFunc::create(this, &LevelLayer::MoveToUnsolvedTranslation),
                                             engine::CallFunc::create(trail, &ParticlesContainer::KillMe)}));
}
