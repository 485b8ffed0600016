/*
 * Follows a TransFont label through its restored and its newly solved state. MakeLabel adds the
 * label to the scene, so its actions run when step advances the clock. The paths recorded by
 * audio_ and a search for a particle child show whether the effect has started. Both states end in
 * the same dimmed look, one at once and the other after 0.96 s.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "level/TransFont.h"
#include "screens/MainScene.h"

namespace {

constexpr const char* kSolvedSound = "sfxAndroid/translation_solved.ogg";

class TransFontTest : public LevelTest {
 protected:
  TransFont* MakeLabel() {
    TransFont* label = TransFont::create();
    label->Init("house", 7);
    scene()->addChild(label);
    return label;
  }
  // Returns the first particle node directly under the label, or null when no effect was started.
  static EngParticlesNode* Sparkle(TransFont* label) {
    for (engine::Node* child : label->getChildren()) {
      if (auto* sparkle = dynamic_cast<EngParticlesNode*>(child)) return sparkle;
    }
    return nullptr;
  }
  size_t SolvedSounds() const {
    const std::vector<std::string> played = audio_.playedPaths();
    return static_cast<size_t>(std::count(played.begin(), played.end(), kSolvedSound));
  }
};

}  // namespace

TEST_F(TransFontTest, ALabelIsItsTextInTheStripFont) {
  TransFont* label = MakeLabel();
  EXPECT_EQ(label->wordId, 7);
  ASSERT_NE(label->label, nullptr);
  EXPECT_EQ(label->label->getParent(), label);
  EXPECT_EQ(label->label->getLocalZOrder(), 4);
  EXPECT_EQ(label->label->GetString(), "house");
  EXPECT_EQ(label->label->GetHeight(), 60);
  EXPECT_EQ(label->label->GetHAlign(), 1);
  EXPECT_EQ(label->label->GetVAlign(), 1);
  const float width = label->label->GetSize().width;
  EXPECT_GT(width, 0);
  EXPECT_FLOAT_EQ(label->GetWidth(), width);
  // The scale is set on the inner text, and GetWidth of the outer label must take it into account.
  label->label->setScale(1.8f);
  EXPECT_FLOAT_EQ(label->GetWidth(), 1.8f * width);
}

TEST_F(TransFontTest, ARestoredLabelIsDimmedAtOnceWithoutSoundOrSparkle) {
  TransFont* label = MakeLabel();
  label->SetSolved(false);
  EXPECT_EQ(label->label->getOpacity(), 100);
  EXPECT_EQ(SolvedSounds(), 0u);
  EXPECT_EQ(Sparkle(label), nullptr);
}

TEST_F(TransFontTest, ASolvedLabelGrowsWobblesTurnsGreenAndEndsDimmed) {
  TransFont* label = MakeLabel();
  const float width = label->GetWidth();
  label->SetSolvedWithEffect();
  EXPECT_EQ(SolvedSounds(), 1u);
  EngParticlesNode* sparkle = Sparkle(label);
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->getPosition(), engine::Vec2(0, -5));
  EXPECT_FLOAT_EQ(sparkle->getScale(), 0.5f);
  EXPECT_EQ(sparkle->getLocalZOrder(), -1);
  // The extra hold keeps the node alive after the label drops it, so its parent can still be asked
  // for below; release gives the hold back.
  sparkle->retain();

  QelFont* text = label->label;
  // Steps of 0.01 s end exactly on the joints of the animation: 12 make 0.12 s, and 36 more make
  // 0.48 s.
  step(12, 0.01f);  // 0.12 s: the first turn
  EXPECT_NEAR(text->getRotation(), 15, 0.01f);
  step(36, 0.01f);  // 0.48 s: grown, green-yellow, upright again
  EXPECT_NEAR(text->getScale(), 1.8f, 0.001f);
  EXPECT_NEAR(label->GetWidth(), 1.8f * width, 0.01f);
  EXPECT_EQ(text->getColor(), engine::Color3B(154, 226, 0));
  EXPECT_NEAR(text->getRotation(), 0, 0.01f);
  EXPECT_EQ(text->getOpacity(), 255);
  // The second half wobbles like the first, with 15 degrees again 0.12 s after its start, while
  // the text returns to its plain look.
  step(12, 0.01f);
  EXPECT_NEAR(text->getRotation(), 15, 0.01f);
  step(36, 0.01f);  // 0.96 s: the look of a restored label
  EXPECT_NEAR(text->getScale(), 1, 0.001f);
  EXPECT_EQ(text->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(text->getOpacity(), 100);
  EXPECT_NEAR(text->getRotation(), 0, 0.01f);
  EXPECT_EQ(text->getNumberOfRunningActions(), 0u);

  EXPECT_EQ(sparkle->getParent(), label);
  // 96 steps have run, so 105 more make 2.01 s. The sparkle outlasts the text's actions and then
  // leaves the label by itself.
  step(105, 0.01f);  // 2.01 s
  EXPECT_EQ(sparkle->getParent(), nullptr);
  sparkle->release();
  EXPECT_EQ(SolvedSounds(), 1u);
}
