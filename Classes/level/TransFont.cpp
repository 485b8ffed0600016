/*
 * Shows a translation label and plays its reward when the word is solved. Init makes the label the
 * other methods work on; before it the width is 0 and SetSolved does nothing. With or without the
 * effect, SetSolved leaves the label at the same dimmed opacity.
 */
#include "level/TransFont.h"

#include "QeLayout/QelFont.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"

namespace {

constexpr const char* kFont = "main1";
constexpr const char* kSparkleEffect = "awarding1";
constexpr int kTextHeight = 60;
constexpr int kLabelDepth = 4;
constexpr uint8_t kSolvedOpacity = 100;
// One wobble step and its angle; a phase is four steps.
constexpr float kStep = 0.12f;
constexpr float kWobble = 15;
// A phase lasts 0.48 s, so growing and settling together take 0.96 s.
constexpr float kPhase = 4 * kStep;
constexpr float kGrownScale = 1.8f;
constexpr float kSparkleSeconds = 2.0f;

engine::FiniteTimeAction* Eased(engine::ActionInterval* action) { return engine::EaseSineOut::create(action); }

// Right, back, left, back: the turns sum to zero, so the label ends upright.
engine::FiniteTimeAction* Wobble() {
  return engine::Sequence::create({Eased(engine::RotateBy::create(kStep, kWobble)),
                                   Eased(engine::RotateBy::create(kStep, -kWobble)),
                                   Eased(engine::RotateBy::create(kStep, -kWobble)),
                                   Eased(engine::RotateBy::create(kStep, kWobble))});
}

}  // namespace

TransFont* TransFont::create() { return engine::createAutoreleased<TransFont>(); }

// Call it once: a second call would add another label on top of the first.
void TransFont::Init(const std::string& text, int id) {
  wordId = id;
  label = QelFont::create();
  label->Load(kFont);
  label->SetVAlign(1);
  label->SetHAlign(1);
  label->SetHeight(kTextHeight);
  label->SetString(text.c_str(), false);
  label->setPosition(0, 0);
  addChild(label, kLabelDepth);
}

// The result changes while the effect runs: a text 50 wide is reported as 90 at the full scale of
// 1.8.
float TransFont::GetWidth() const { return label ? label->GetSize().width * label->getScale() : 0; }

void TransFont::SetSolved(bool withEffect) {
  if (!label) return;
  if (!withEffect) {
    label->setOpacity(kSolvedOpacity);
    return;
  }
  SoundManager::GetInstance()->PlaySound(eSoundTranslationSolved);
  // The three actions all last one phase, so the label is green, fully grown and upright when
  // settling starts.
  engine::FiniteTimeAction* grow = engine::Spawn::create(
      {engine::TintTo::create(kPhase, 154, 226, 0), Eased(engine::ScaleTo::create(kPhase, kGrownScale)), Wobble()});
  engine::FiniteTimeAction* settle =
      engine::Spawn::create({Eased(engine::ScaleTo::create(kPhase, 1.0f)), engine::TintTo::create(kPhase, 255, 255, 255),
                             engine::FadeTo::create(kPhase, kSolvedOpacity), Wobble()});
  label->runAction(engine::Sequence::create({grow, settle}));

  // The node has no size of its own, so this is just below the label's centre.
  EngParticlesNode* sparkle = EngParticlesNode::initWithFileName(kSparkleEffect);
  sparkle->setPosition(getContentSize().width / 2, getContentSize().height - 5);
  sparkle->setScale(0.5f);
  addChild(sparkle, -1);
  // The sparkle outlasts the label's 0.96 s and then removes itself, so no pointer to it is kept.
  sparkle->runAction(engine::Sequence::create({engine::DelayTime::create(kSparkleSeconds), engine::RemoveSelf::create()}));
}

void TransFont::SetSolvedWithEffect() { SetSolved(true); }
