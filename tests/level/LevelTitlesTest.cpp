/*
 * Checks the texts a level shows about itself: clue and level number in puzzle mode, theme and
 * used-word count in study mode, and the row of translation labels on the study strip. The tests
 * edit the shared pack and theme data, set the game mode and language, then open a level or call
 * UpdateTitles and read the labels back from its layout. Mode, language and themes are global, so
 * the fixture puts them back after each test. A language change takes effect here by setting
 * currentLang, calling Load and then UpdateTitles, in that order.
 */
#include <string>
#include <tuple>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "level/LevelLayer.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"

namespace {

class LevelTitlesTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // A full copy, because UseTheme replaces the whole list.
    savedThemes_ = InfoManager::GetInstance()->studyThemes;
  }
  void TearDown() override {
    InfoManager::GetInstance()->studyThemes = savedThemes_;
    RiddleManager::gameMode = kGameModePuzzles;
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    LevelTest::TearDown();
  }

  // Fails the test when the item is missing or is not a label, and returns null. Text and Shown
  // turn that null into an empty string and false, so a missing label is reported even where a
  // test expects it hidden.
  static QelLayoutLabel* Label(LevelLayer* level, const char* key) {
    auto* label = dynamic_cast<QelLayoutLabel*>(level->mainLayout->GetLayoutItem(key));
    EXPECT_NE(label, nullptr) << key;
    return label;
  }
  static std::string Text(LevelLayer* level, const char* key) {
    QelLayoutLabel* label = Label(level, key);
    return label ? label->GetString() : "";
  }
  static bool Shown(LevelLayer* level, const char* key) {
    QelLayoutLabel* label = Label(level, key);
    return label && label->isVisible();
  }

  // Theme 0 becomes a theme of these (English, German) words, the first `used` of them used.
  static ThemeDef* UseTheme(const std::vector<std::pair<std::string, std::string>>& words, int used) {
    ThemeDef theme;
    theme.names["en"] = "Home";
    theme.names["fr"] = "Maison";
    int id = 500;
    for (const auto& [english, german] : words) {
      WordDef word;
      word.id = ++id;
      word.texts["en"] = english;
      word.texts["de"] = german;
      // Counts down once per word: with used = 3 the first three see 3, 2 and 1 and are marked,
      // the fourth sees 0 and the rest negative numbers.
      word.used = used-- > 0;
      theme.words[word.id] = word;
    }
    auto& themes = InfoManager::GetInstance()->studyThemes;
    // The returned pointer refers into this list, so it holds only until the list is next changed.
    themes.assign(1, theme);
    return &themes[0];
  }

  std::vector<ThemeDef> savedThemes_;
};

}  // namespace

TEST_F(LevelTitlesTest, PuzzlesShowTheClueAndTheLevelNumberInTheInterfaceLanguage) {
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  pack->puzzles[0].names = {{"en", "Kitchen"}, {"fr", "Cuisine"}};
  pack->puzzles[1].names = {{"en", "100% %d %s"}};
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Text(level, "TEXT_CLUE"), "Topic: Kitchen");
  EXPECT_EQ(Text(level, "TEXT_LEVELNUM"), "Level 1");
  EXPECT_TRUE(Shown(level, "TEXT_CLUE"));
  EXPECT_TRUE(Shown(level, "TEXT_LEVELNUM"));
  EXPECT_FALSE(Shown(level, "TEXT_TOPIC"));
  EXPECT_FALSE(Shown(level, "TEXT_TOPICWORDS"));

  // interface language, pack iterator -> clue, level number
  const std::tuple<const char*, int, const char*, const char*> cases[] = {
      {"fr", 0, "Thème : Cuisine", "Niveau 1"},
      {"fr", 1, "Thème : ", "Niveau 2"},        // no title in French
      {"en", 1, "Topic: 100% %d %s", "Level 2"},  // a title is text, never a format
  };
  // The same level object is kept throughout, so UpdateTitles must read language and iterator
  // afresh. The iterator counts from 0 and the shown number from 1.
  for (const auto& [lang, iterator, clue, number] : cases) {
    LangManager::currentLang = lang;
    LangManager::GetInstance()->Load();
    pack->iterator = iterator;
    level->UpdateTitles();
    EXPECT_EQ(Text(level, "TEXT_CLUE"), clue) << lang << " " << iterator;
    EXPECT_EQ(Text(level, "TEXT_LEVELNUM"), number) << lang << " " << iterator;
  }
}

TEST_F(LevelTitlesTest, StudyShowsTheThemeAndItsUsedWords) {
  // Twenty equal texts still count as twenty words, because the theme keys them by id.
  std::vector<std::pair<std::string, std::string>> words(20, {"cat", "KATZE"});
  UseTheme(words, 3);
  RiddleManager::gameMode = kGameModeStudy;
  LevelLayer* level = BareLevel(3, 7);
  level->packId = 0;
  level->UpdateTitles();
  EXPECT_EQ(Text(level, "TEXT_TOPIC"), "Theme: Home");
  EXPECT_EQ(Text(level, "TEXT_TOPICWORDS"), "Words: 3/20");
  EXPECT_TRUE(Shown(level, "TEXT_TOPIC"));
  EXPECT_TRUE(Shown(level, "TEXT_TOPICWORDS"));
  EXPECT_FALSE(Shown(level, "TEXT_CLUE"));
  EXPECT_FALSE(Shown(level, "TEXT_LEVELNUM"));

  LangManager::currentLang = "fr";
  LangManager::GetInstance()->Load();
  level->UpdateTitles();
  EXPECT_EQ(Text(level, "TEXT_TOPIC"), "Thème : Maison");
  EXPECT_EQ(Text(level, "TEXT_TOPICWORDS"), "Mots : 3/20");
}

TEST_F(LevelTitlesTest, AStudyLevelLaysItsTranslationsOutAlongTheStrip) {
  // No word starts as used, so the used marks checked below come from opening the level, and the
  // count shown must equal the number of labels.
  ThemeDef* theme = UseTheme({{"house", "HAUS"}, {"mouse", "MAUS"}, {"salt", "SALZ"}, {"hare", "HASE"}}, 0);
  Profile::GetInstance()->SetStudyLang("de");
  RiddleManager::gameMode = kGameModeStudy;
  RiddleManager::GetInstance()->currentId = 0;
  scene()->ShowLevel();
  LevelLayer* level = scene()->GetLevelLayer();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->transStrip, nullptr);
  ASSERT_FALSE(level->transLabels.empty());
  EXPECT_EQ(level->transLabels.size(), level->wordTexts.size());

  // x is the left edge of the next label. Labels are placed by their centres, 50 apart: widths 60
  // and 80 give centres 50 and 170 and leave x at 260. The strip is then 260 - 30 = 230 wide, 20
  // past the last label's right edge at 210, matching the margin of 20 at the start.
  float x = 20;
  for (TransFont* label : level->transLabels) {
    EXPECT_EQ(label->getParent(), level->transStrip);
    // Stops here on an unknown id, since at() below would throw.
    ASSERT_EQ(theme->words.count(label->wordId), 1u);
    const WordDef& word = theme->words.at(label->wordId);
    EXPECT_EQ(label->label->GetString(), word.texts.at("en"));
    EXPECT_EQ(level->wordTexts.at(label->wordId), word.texts.at("de"));
    EXPECT_TRUE(word.used);
    const float width = label->GetWidth();
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(label->getPositionX(), x + width / 2) << word.texts.at("en");
    EXPECT_EQ(label->getPositionY(), 0);
    x += width + 50;
  }
  EXPECT_FLOAT_EQ(level->transStrip->getContentSize().width, x - 30);
  EXPECT_EQ(level->transStrip->getPosition(), engine::Vec2(0, 50));
  EXPECT_EQ(Text(level, "TEXT_TOPICWORDS"),
            "Words: " + std::to_string(level->transLabels.size()) + "/" + std::to_string(theme->words.size()));
}
