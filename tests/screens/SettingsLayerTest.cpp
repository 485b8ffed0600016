/*
 * Tests the settings screen as reached from the main menu: its language grid, switching language,
 * mute, the feedback dump, the back key and how it looks. Tests press buttons or inject taps and
 * keys, step the engine, then read labels, the profile, recorded sounds and recorded host calls.
 * Language and mute outlive a single screen, so the fixture puts them back after each test. Click
 * and host call records add up, so tests compare with an earlier count or clear the record first.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DialogFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "screens/LangButton.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/RouleteLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/ThemesSelectLayer.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"
#include "support/LooksFrames.h"

namespace {

// Binary mode keeps the bytes as they are on disk, which matters for a scrambled dump. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A missing item, or one that is not a label, gives a text such as "<no TEXT_TITLE>", so a failed
// comparison names the key instead of crashing on null.
std::string Label(QelLayout* layout, const char* key) {
  auto* label = dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem(key));
  return label ? label->GetString() : "<no " + std::string(key) + ">";
}

class SettingsLayerTest : public DialogTest {
 protected:
  // The strings are loaded after the code is set back, since Load is what brings the texts in line
  // with currentLang. The base fixture is torn down last.
  void TearDown() override {
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    Profile::GetInstance()->SetMuted(false);
    DialogTest::TearDown();
  }
  // Goes through the menu's own button, so the click it may make is already recorded by the time a
  // test first calls Clicks.
  SettingsLayer* Open() {
    scene()->ShowMainMenu();
    step(20);
    Press(scene()->GetMainMenu()->GetLayout(), "BUTTON_SETTINGS");
    step(2);
    return scene()->GetSEttingsLayer();
  }
  // Counts all clicks recorded so far, adding 1 for each path that contains the name. Tests
  // therefore take a count first and look at the difference.
  int Clicks() const {
    int clicks = 0;
    for (const auto& play : audio_.plays) clicks += play.path.find("button_click") != std::string::npos;
    return clicks;
  }
  // Takes any key code, so the same path serves the back key and keys the screen does not handle.
  // Press and release go in together, and the steps after them let a closed screen be removed.
  void Back(engine::EventKeyboard::KeyCode key) {
    engine_->view()->injectKey(key, true);
    engine_->view()->injectKey(key, false);
    step(2);
  }
  std::string DumpPath() const { return engine::FileUtils::getInstance()->getWritablePath() + SettingsLayer::kDumpName; }
};

}  // namespace

TEST_F(SettingsLayerTest, TheMenuOpensFifteenLanguagesInFiveRowsOfThreeWithTheCurrentOneSelected) {
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    SCOPED_TRACE(frame.height);
    Reopen(frame, "fr");
    SettingsLayer* settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(scene()->GetBg()->isVisible());
    ASSERT_EQ(settings->langButtons.size(), 15u);
    // Five rows share the room between the grid's top and the mute button's top edge, each at
    // most 110 high.
    engine::Node* group = settings->layout->GetLayoutItem("GROUP_LANG");
    engine::Node* mute = settings->layout->GetLayoutItem("MUTE_BUTTON");
    ASSERT_TRUE(group && mute);
    const float room =
        group->convertToWorldSpace({0, 0}).y - mute->convertToWorldSpace({0, mute->getContentSize().height}).y;
    // The height is cut to a whole number before the cap: a room of 498 gives 99, and a room of
    // 700 would give 140 and ends at 110.
    EXPECT_EQ(settings->rowHeight, std::min(static_cast<int>(room / 5), 110)) << room;
    EXPECT_LE(settings->rowHeight, 110);
    EXPECT_GT(settings->rowHeight, 0);
    for (size_t k = 0; k < settings->langButtons.size(); ++k) {
      const LangButton* button = settings->langButtons[k];
      // Button 7, for example, is compared with button 6 for its row and with button 1 for its
      // column. It stands in row 2, so it must be two row heights below button 1.
      const LangButton* rowStart = settings->langButtons[k - k % 3];
      const LangButton* above = settings->langButtons[k % 3];
      EXPECT_EQ(button->langCode, LangManager::GetInstance()->langCodes[k]);
      EXPECT_EQ(button->getPositionY(), rowStart->getPositionY()) << k;
      EXPECT_EQ(button->getPositionX(), above->getPositionX()) << k;
      EXPECT_FLOAT_EQ(above->getPositionY() - button->getPositionY(), static_cast<float>((k / 3) * settings->rowHeight));
      EXPECT_EQ(button->IsSelected(), button->langCode == "fr") << button->langCode;
    }
  }
}

TEST_F(SettingsLayerTest, TappingALanguageSwitchesEveryOpenScreenAndEveryButtonNameAtOnce) {
  SettingsLayer* settings = Open();
  ASSERT_NE(settings, nullptr);
  // Both layouts are fetched once, before any switch, so the new texts must appear in the screens
  // that are already open.
  QelLayout* menu = scene()->GetMainMenu()->GetLayout();
  QelLayout* list = scene()->GetStudySelectLayer()->layout;
  struct Case {
    const char* code;
    const char* title;
    const char* menuSettings;
  };
  // German, then German again (the same strings, still selected), then back to English.
  const Case cases[] = {{"de", "Einstellungen", "Einstellungen"}, {"de", "Einstellungen", "Einstellungen"},
                        {"en", "Settings", "Settings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int clicks = Clicks();
    // The button is looked up by code and tapped through the view, so the test also covers the
    // touch reaching the right button in the grid.
    LangButton* target = nullptr;
    for (LangButton* button : settings->langButtons) {
      if (button->langCode == c.code) target = button;
    }
    ASSERT_NE(target, nullptr);
    engine_->tap(Centre(target));
    step();
    EXPECT_EQ(LangManager::currentLang, c.code);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Label(settings->layout, "TEXT_TITLE"), c.title);
    EXPECT_EQ(Label(menu, "TEXT_SETTINGS"), c.menuSettings);
    // The expected words are read after the tap, so they come from the strings of the language
    // just chosen.
    EXPECT_EQ(Label(list, "TEXT_TITLE"), LangManager::GetInstance()->GetWord("072"));
    EXPECT_EQ(Label(settings->layout, "TEXT_FEEDBACK"), LangManager::GetInstance()->GetWord("068"));
    for (LangButton* button : settings->langButtons) {
      // Button names are translated too: each language is named in the current language, not in
      // its own.
      EXPECT_EQ(button->label->GetString(), LangManager::GetInstance()->GetLangRepr(button->langCode)) << button->langCode;
      EXPECT_EQ(button->IsSelected(), button->langCode == std::string(c.code)) << button->langCode;
    }
  }
  // The last case went back to English, so a literal is compared here. The checks above would also
  // pass if the labels and GetLangRepr were wrong in the same way.
  EXPECT_EQ(settings->langButtons[2]->label->GetString(), "German");
}

TEST_F(SettingsLayerTest, MuteTwiceRestoresTheSettingAndOnlyTheFirstPressClicks) {
  SettingsLayer* settings = Open();
  ASSERT_NE(settings, nullptr);
  engine::Node* text = settings->layout->GetLayoutItem("MUTE_TEXT");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  // Both later checks use this one count. The first press adds a click, and the press that turns
  // the sound on again adds none.
  const int clicks = Clicks();
  Press(settings->layout, "MUTE_BUTTON");
  step();
  EXPECT_TRUE(Profile::GetInstance()->GetMuted());
  EXPECT_FALSE(text->isVisible());
  EXPECT_EQ(Clicks(), clicks + 1);
  Press(settings->layout, "MUTE_BUTTON");
  step();
  EXPECT_FALSE(Profile::GetInstance()->GetMuted());
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(SettingsLayerTest, TheDumpIsTheSaveTextScrambledAndASecondPressReplacesIt) {
  SettingsLayer* settings = Open();
  ASSERT_NE(settings, nullptr);
  // With this entry gone from the host, the dump is expected to hold just the save text between
  // two newlines on each side.
  host_.remove("GetHeaderForFeedbackDump");
  Profile* profile = Profile::GetInstance();
  // Two different amounts give two different saves, so a second press that kept or extended the
  // first dump would fail the comparison.
  for (double coins : {100.0, 4321.0}) {
    SCOPED_TRACE(coins);
    profile->coins = coins;
    profile->Save();
    const std::string save = profile->GetSaveString();
    ASSERT_FALSE(save.empty());
    // Cleared on each pass, so the count of one below belongs to this press alone.
    host_.clear();
    Press(settings->layout, "BUTTON_FEEDBACK");
    step();
    const std::string dump = ReadBytes(DumpPath());
    // Scrambling the file again must give the plain text, so Scramble has to be its own inverse.
    // The next check makes sure the file was not simply written as plain text.
    EXPECT_EQ(SettingsLayer::Scramble(dump), "\n\n" + save + "\n\n");
    EXPECT_NE(dump, SettingsLayer::Scramble(dump));
    ASSERT_EQ(host_.count("SendFeedback"), 1);
  }
}

TEST_F(SettingsLayerTest, ADumpThatCannotBeWrittenIsNotSent) {
  SettingsLayer* settings = Open();
  ASSERT_NE(settings, nullptr);
  // A folder in the dump's place: the file cannot be put there.
  std::filesystem::create_directory(DumpPath());
  host_.clear();
  Press(settings->layout, "BUTTON_FEEDBACK");
  step();
  EXPECT_EQ(host_.count("SendFeedback"), 0);
  for (const auto& entry : std::filesystem::directory_iterator(engine::FileUtils::getInstance()->getWritablePath())) {
    // rfind from position 0 matches only at the start, so this looks for names made of the dump's
    // name, a dot and more. The folder created above has no such ending and does not match.
    EXPECT_NE(entry.path().filename().string().rfind(std::string(SettingsLayer::kDumpName) + ".", 0), 0u)
        << "a temporary file is left: " << entry.path();
  }
}

TEST_F(SettingsLayerTest, TheBackKeyClosesWithAClickAndOtherKeysOnlyLog) {
  SettingsLayer* settings = Open();
  ASSERT_NE(settings, nullptr);
  LogCapture log;
  const int clicks = Clicks();
  // An unhandled key must be logged and leave the screen open and silent. It comes first, while
  // the settings are still there to be checked.
  Back(static_cast<engine::EventKeyboard::KeyCode>(7));
  EXPECT_TRUE(log.contains("key code 7"));
  EXPECT_EQ(scene()->GetSEttingsLayer(), settings);
  EXPECT_EQ(Clicks(), clicks);
  Back(engine::EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(scene()->GetSEttingsLayer(), nullptr);
  EXPECT_TRUE(scene()->GetBg()->isVisible());
  // Closing has to undo both effects of opening: the hidden background comes back and the menu
  // takes input again.
  EXPECT_TRUE(scene()->GetMainMenu()->IsEnabled());
}

// On tablet and phone frames, in every language: the card inside the window, the backdrop
// over it, the language grid on the card, every shown text on the face of what holds it
// with a margin, readable and clear of the others. With DIALOG_LOOKS_PNG_DIR set, the frames
// are kept as pictures there.
TEST_F(SettingsLayerTest, TheScreenFitsEveryLanguageOnTabletAndPhone) {
  using LayoutBoxes::Inside;
  using LayoutBoxes::WorldBox;
  for (const auto& [frame, shape] : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape;
      SCOPED_TRACE(where);
      Reopen(frame, lang);
      SettingsLayer* settings = Open();
      ASSERT_NE(settings, nullptr);
      step(2);
      QelLayout* layout = settings->layout;
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      engine::Node* card = layout->GetLayoutItem("PIC_CARD");
      EXPECT_TRUE(Inside(WorldBox(card), engine::Rect(0, 0, win.width, win.height)));
      // The order is reversed on purpose: the card must lie within the window, while the backdrop
      // must cover it, so here the window is the inner box.
      EXPECT_TRUE(Inside(engine::Rect(0, 0, win.width, win.height), WorldBox(layout->GetLayoutItem("PIC_BG"))));
      ExpectLangGridFits(settings->langButtons, card);
      // The buttons below the grid stand on the card's face, clear of its frame.
      for (const char* key : {"MUTE_BUTTON", "BUTTON_PRIVACY", "BUTTON_FEEDBACK"}) {
        EXPECT_TRUE(Inside(WorldBox(layout->GetLayoutItem(key)), LayoutBoxes::FaceBox(card))) << key;
      }
      const std::vector<std::string> faults = LayoutBoxes::LabelFaults(layout->GetItems());
      EXPECT_TRUE(faults.empty()) << LayoutBoxes::Joined(faults);
      KeepFrame("DIALOG_LOOKS_PNG_DIR", "settings-" + where);
      // Closed before the next pass, which reopens the scene with another language or frame.
      scene()->CloseSettingsLayer();
      step();
    }
  }
}

// The scene hides its background under the settings, yet the settings dim what lies around
// their card to the colour the wheel, another layer over the menu, dims it to.
TEST_F(SettingsLayerTest, TheSettingsDimToTheColourOfTheOtherCoveringLayers) {
  // The wheel's layout has to be loaded before ShowRouleteLayer can be used for the comparison.
  QelLayoutManager::GetInstance()->LoadXml("roulettca");
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    SCOPED_TRACE(frame.height);
    Reopen(frame, "en");
    scene()->ShowMainMenu();
    step(20);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Beside both cards, at the left edge.
    const engine::Vec2 points[] = {{4, 20}, {4, win.height / 2}, {4, win.height - 20}};
    scene()->ShowRouleteLayer();
    step(2);
    ASSERT_NE(scene()->GetRouleteLayer(), nullptr);
    std::vector<engine::Color4B> wheel;
    // The wheel's colours are kept as values, because the wheel is closed before the settings open
    // and the two are never on screen together.
    for (const engine::Vec2& at : points) wheel.push_back(engine_->pixelAt(at.x, at.y));
    scene()->CloseRouleteLayer();
    step(2);
    SettingsLayer* settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(scene()->GetBg()->isVisible());
    for (size_t k = 0; k < std::size(points); ++k) {
      const engine::Color4B dimmed = engine_->pixelAt(points[k].x, points[k].y);
      SCOPED_TRACE(k);
      // The match is approximate, as what lies under the two layers differs: the settings hide the
      // background. A wheel value of 60 accepts 36 to 84 out of 255.
      EXPECT_NEAR(dimmed.r, wheel[k].r, 24);
      EXPECT_NEAR(dimmed.g, wheel[k].g, 24);
      EXPECT_NEAR(dimmed.b, wheel[k].b, 24);
    }
  }
}
