// A new player's road through the game program, one launch or a few per step on the same data
// folder: the first level with its tutorial, two more levels, a hint, the prize wheel, a
// language switch, study mode with its language picker and one study level, back to the menu.
// After each step the save holds what the step must have saved and a picture shows the screen
// the step ends on.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "LevelBoard.h"
#include "ProgramPictures.h"
#include "TimedScript.h"
#include "support/TempDir.h"

namespace {

// Design units, y up: the menu's buttons, the level's hints button and the hints dialog's
// first offer, the wheel's spin button, German on the settings screen, the first theme of the
// study list, the second language of the picker's first row and its continue button.
constexpr float kPuzzlesX = 384, kPuzzlesY = 492;
constexpr float kStudyX = 384, kStudyY = 319;
constexpr float kSettingsX = 134, kSettingsY = 150;
constexpr float kWheelButtonX = 634, kWheelButtonY = 150;
constexpr float kHintsX = 648, kHintsY = 972;
constexpr float kHint1X = 384, kHint1Y = 622;
constexpr float kSpinX = 384, kSpinY = 230;
constexpr float kGermanX = 640, kGermanY = 809;
constexpr float kThemeX = 384, kThemeY = 774;
constexpr float kPickerX = 384, kPickerY = 792;
constexpr float kPickerContinueX = 384, kPickerContinueY = 189;
// The theme list's back button.
constexpr float kListBackY = 976;
// The inside of the settings card, in picture rows from the top.
constexpr int kCardLeft = 30, kCardRight = 738, kCardTop = 120, kCardBottom = 960;

// The translation strip along the bottom of a study level.
bool Brown(int r, int g, int b) { return r > g + 30 && g > b + 10 && r < 200; }

void OpenPuzzles(Script* script) {
  script->Wait(20);
  script->Tap(kPuzzlesX, kPuzzlesY);
  script->Wait(120);
}

// With a study language chosen, the first theme's row opens its level at once.
void OpenStudy(Script* script) {
  script->Wait(20);
  script->Tap(kStudyX, kStudyY);
  script->Wait(60);
  script->Tap(kThemeX, kThemeY);
  script->Wait(120);
}

int Int(const rapidjson::Value& object, const char* key) {
  return object.IsObject() && object.HasMember(key) && object[key].IsInt() ? object[key].GetInt() : -1;
}

bool Bool(const rapidjson::Value& object, const char* key) {
  return object.IsObject() && object.HasMember(key) && object[key].IsBool() && object[key].GetBool();
}

std::string String(const rapidjson::Value& object, const char* key) {
  return object.IsObject() && object.HasMember(key) && object[key].IsString() ? object[key].GetString() : "";
}

class PlaythroughProgramTest : public ::testing::Test {
 protected:
  std::string data() const { return dir_.path() + "data"; }
  std::string shot(const std::string& name) const { return dir_.path() + name + ".png"; }
  std::string saveText() const { return dir_.read("data/com.brevala.zibbon.txt"); }

  // One launch on the player's folder, to the script's last frame.
  void Launch(const Script& script, const std::string& folder = "") {
    dir_.write("script.txt", script.text());
    std::string output;
    // Generous: the sanitizer build runs the same frames several times slower.
    ASSERT_EQ(GameProgram::Run({"--headless", "--seed", "7", "--lang", "en", "--data-dir",
                                folder.empty() ? data() : folder, "--input", dir_.path() + "script.txt", "--frames",
                                std::to_string(script.frame())},
                               &output, {}, 600),
              0)
        << output;
  }

  // Launches until the level the save holds is solved, each one opening it with `open` and
  // dragging every word the board model can plan. The launch that solves the last word
  // photographs the level-complete panel as `name`, continues, photographs the next level as
  // `name`-next and does `then`. Adds the coins the words paid to coins_.
  void SolveLevel(const std::function<void(Script*)>& open, const char* section, const std::string& name,
                  const std::function<void(Script*)>& then = nullptr) {
    for (int launch = 0; launch < 6; ++launch) {
      Level level;
      ASSERT_TRUE(ReadLevel(saveText(), &level, section)) << saveText();
      Board board(level);
      const size_t openWords = board.Open().size();
      Script play;
      open(&play);
      const int planned = PlanWords(&board, static_cast<int>(openWords), &play);
      ASSERT_GT(planned, 0) << "no word of the level can be solved by drags from here";
      const bool last = static_cast<size_t>(planned) == openWords;
      // Every drop saves, and so does the next level as it is built: no need to leave.
      if (last) {
        play.Wait(150);
        play.Shot(shot(name));
        play.Wait(5);
        play.Tap(kContinueX, kContinueY);
        play.Wait(120);
        play.Shot(shot(name + "-next"));
        if (then) then(&play);
      }
      ASSERT_NO_FATAL_FAILURE(Launch(play));
      Level now;
      const bool kept = ReadLevel(saveText(), &now, section);
      if (last && (!kept || now.solved.empty())) {
        coins_ += static_cast<int>(openWords);
        return;
      }
      ASSERT_TRUE(kept) << saveText();
      ASSERT_GT(now.solved.size(), level.solved.size()) << "the drags solved nothing";
      coins_ += static_cast<int>(now.solved.size() - level.solved.size());
    }
    FAIL() << "the level was not solved in six launches";
  }

  bool ShowsMenu(const std::string& name) const {
    const std::string command = std::string(TEST_HELPER_DIR) + "/MenuPicture " + shot(name) + " > /dev/null";
    return std::system(command.c_str()) == 0;
  }

  TempDir dir_;
  // What the player should hold: a new player has 100.
  int coins_ = 100;
};

}  // namespace

TEST_F(PlaythroughProgramTest, ANewPlayerGoesThroughTheLevelsTheShopsTheSettingsAndStudyWithoutLosingAnything) {
  // 1. The first level teaches the move. The same seed lays it out alike in any fresh folder,
  // so a look in a scratch folder plans the tutorial's drag, which the tutorial allows only
  // for its piece: each word it may teach is tried on a fresh player until one is solved.
  {
    SCOPED_TRACE("first level and its tutorial");
    TempDir scratch;
    Script look;
    OpenPuzzles(&look);
    ASSERT_NO_FATAL_FAILURE(Launch(look, scratch.path() + "data"));
    Level fresh;
    ASSERT_TRUE(ReadLevel(scratch.read("data/com.brevala.zibbon.txt"), &fresh));
    int taught = -1;
    for (const auto& [word, firstLetter] : TwoPieceWords(fresh)) {
      Board board(fresh);
      std::vector<std::vector<int>> moves;
      if (!board.PlanAround(word, firstLetter, &moves) || moves.size() != 1) continue;
      std::remove((data() + "/com.brevala.zibbon.txt").c_str());
      std::remove((data() + "/com.brevala.zibbon_bak.txt").c_str());
      Script play;
      OpenPuzzles(&play);
      play.Shot(shot("tutorial"));
      play.Moves(board, moves);
      play.Wait(60);
      ASSERT_NO_FATAL_FAILURE(Launch(play));
      Level after;
      ASSERT_TRUE(ReadLevel(saveText(), &after)) << saveText();
      if (after.solved == std::vector<int>{word}) {
        taught = word;
        break;
      }
    }
    ASSERT_GE(taught, 0) << "no drag ended the tutorial";
    const rapidjson::Document save = ReadSave(data());
    EXPECT_TRUE(Bool(save, "puzzleTutorial"));
    EXPECT_EQ(Int(save, "coins"), ++coins_);
    Picture tutorial(shot("tutorial"));
    ASSERT_NE(tutorial.surface, nullptr);
    EXPECT_TRUE(Looks(tutorial, kPanelX, kPanelY, Dark)) << "no tutorial panel under the bar";
  }

  // 2. The rest of level 1, then levels 2 and 3: each ends on its panel, pays a coin a word
  // and continues to the next level, built at once without the panel.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "level" + std::to_string(level);
    ASSERT_NO_FATAL_FAILURE(SolveLevel(OpenPuzzles, "puzzleLevels", name));
    const rapidjson::Document save = ReadSave(data());
    ASSERT_TRUE(save.IsObject()) << saveText();
    EXPECT_EQ(Int(save, "coins"), coins_);
    const rapidjson::Value& pack = save["puzzleLevels"]["1"];
    EXPECT_EQ(Int(pack, "iterator"), level);
    ASSERT_TRUE(pack.HasMember("progress")) << "no record of the next level";
    EXPECT_EQ(Int(pack["progress"], "iterator"), level);
    EXPECT_EQ(pack["progress"]["solvedWords"].Size(), 0u);
    Picture panel(shot(name)), next(shot(name + "-next"));
    ASSERT_TRUE(panel.surface && next.surface);
    EXPECT_TRUE(Looks(panel, kContinueX, kContinueY + 25, Green)) << "no continue button";
    EXPECT_TRUE(Looks(panel, 150, kHeight - 130, Red)) << "no title ribbon";
    EXPECT_FALSE(Looks(next, kContinueX, kContinueY + 25, Green)) << "the panel stayed";
  }

  // 3. A full hint over level 4 costs 90 coins and links pieces, on screen and in the save.
  {
    SCOPED_TRACE("hint");
    Script buy;
    OpenPuzzles(&buy);
    buy.Shot(shot("plain"));
    buy.Wait(5);
    buy.Tap(kHintsX, kHintsY);
    buy.Wait(40);
    buy.Tap(kHint1X, kHint1Y);
    buy.Wait(60);
    buy.Shot(shot("linked"));
    buy.Wait(5);
    buy.Tap(kBackX, kBackY);
    buy.Wait(60);
    buy.Shot(shot("menu-after-hint"));
    ASSERT_NO_FATAL_FAILURE(Launch(buy));
    coins_ -= 90;
    const rapidjson::Document save = ReadSave(data());
    EXPECT_EQ(Int(save, "coins"), coins_);
    EXPECT_TRUE(saveText().find("HintConnectorTargetRow") != std::string::npos) << saveText();
    Picture plain(shot("plain")), linked(shot("linked"));
    ASSERT_TRUE(plain.surface && linked.surface);
    EXPECT_GT(DarkPixels(linked), DarkPixels(plain) + 100) << "no link drawn";
    EXPECT_TRUE(ShowsMenu("menu-after-hint"));
  }

  // 4. The prize wheel pays the zone it stops on and keeps the time of the spin.
  {
    SCOPED_TRACE("wheel");
    Script spin;
    spin.Wait(20);
    spin.Tap(kWheelButtonX, kWheelButtonY);
    spin.Wait(40);
    spin.Tap(kSpinX, kSpinY);
    // The spin's motion lasts five seconds.
    spin.Wait(330);
    spin.Shot(shot("stopped"));
    ASSERT_NO_FATAL_FAILURE(Launch(spin));
    const rapidjson::Document save = ReadSave(data());
    ASSERT_TRUE(save.IsObject()) << saveText();
    const int paid = Int(save, "coins") - coins_;
    coins_ += paid;
    EXPECT_GT(paid, 0);
    EXPECT_GT(save["prevRouleteTime"].GetDouble(), 0);
    Picture stopped(shot("stopped"));
    ASSERT_NE(stopped.surface, nullptr);
    EXPECT_EQ(CoinsUnderThePointer(stopped), paid);
  }

  // 5. German picked on the settings screen redraws it, and the menu after it, in German; the
  // save keeps the language.
  {
    SCOPED_TRACE("settings");
    Script settings;
    settings.Wait(60);
    settings.Tap(kSettingsX, kSettingsY);
    settings.Wait(35);
    settings.Shot(shot("settings-en"));
    settings.Wait(5);
    settings.Tap(kGermanX, kGermanY);
    settings.Wait(30);
    settings.Shot(shot("settings-de"));
    settings.Wait(5);
    settings.Back();
    settings.Wait(40);
    settings.Shot(shot("menu-de"));
    ASSERT_NO_FATAL_FAILURE(Launch(settings));
    const rapidjson::Document save = ReadSave(data());
    EXPECT_EQ(String(save, "lang"), "de");
    EXPECT_EQ(Int(save, "coins"), coins_);
    Picture en(shot("settings-en")), de(shot("settings-de"));
    ASSERT_TRUE(en.surface && de.surface);
    EXPECT_GT(DifferingPixels(en, de, kCardLeft, kCardTop, kCardRight, kCardBottom, 60), 2000);
    EXPECT_TRUE(ShowsMenu("menu-de"));
  }

  // 6. Study mode: the first theme asks for the language to learn; the picker shows the others
  // than German, and the second of its first row is chosen. Its first level opens.
  {
    SCOPED_TRACE("study language");
    Script pick;
    pick.Wait(20);
    pick.Tap(kStudyX, kStudyY);
    pick.Wait(60);
    pick.Tap(kThemeX, kThemeY);
    pick.Wait(50);
    pick.Shot(shot("picker"));
    pick.Wait(5);
    pick.Tap(kPickerX, kPickerY);
    pick.Wait(40);
    pick.Tap(kPickerContinueX, kPickerContinueY);
    pick.Wait(120);
    pick.Shot(shot("study-level"));
    ASSERT_NO_FATAL_FAILURE(Launch(pick));
    const rapidjson::Document save = ReadSave(data());
    EXPECT_EQ(String(save, "studyLang"), "es");
    Level level;
    ASSERT_TRUE(ReadLevel(saveText(), &level, "studyLevels")) << saveText();
    EXPECT_TRUE(level.solved.empty());
    Picture picker(shot("picker")), opened(shot("study-level"));
    ASSERT_TRUE(picker.surface && opened.surface);
    EXPECT_TRUE(Looks(picker, 200, kHeight - 70, Red)) << "no picker title";
    EXPECT_TRUE(Looks(opened, 60, 100, Brown)) << "no translation strip";
  }

  // 7. One study level solved, then back to the menu.
  {
    SCOPED_TRACE("study level");
    // The level's back button leads to the theme list, whose own leads to the menu.
    ASSERT_NO_FATAL_FAILURE(SolveLevel(OpenStudy, "studyLevels", "study", [this](Script* script) {
      script->Wait(5);
      script->Tap(kBackX, kBackY);
      script->Wait(60);
      script->Tap(kBackX, kListBackY);
      script->Wait(60);
      script->Shot(shot("menu-end"));
    }));
    const rapidjson::Document save = ReadSave(data());
    ASSERT_TRUE(save.IsObject()) << saveText();
    EXPECT_EQ(Int(save, "coins"), coins_);
    EXPECT_EQ(String(save, "lang"), "de");
    EXPECT_EQ(String(save, "studyLang"), "es");
    // The level's words are used and paid, and the theme's next level is kept.
    const rapidjson::Value& theme = save["studyLevels"]["1"];
    EXPECT_EQ(theme["usedWords"].Size(), 8u) << saveText();
    EXPECT_EQ(theme["awardedWords"].Size(), 4u) << saveText();
    ASSERT_TRUE(theme.HasMember("progress")) << saveText();
    EXPECT_EQ(theme["progress"]["solvedWords"].Size(), 0u);
    Picture panel(shot("study")), next(shot("study-next"));
    ASSERT_TRUE(panel.surface && next.surface);
    EXPECT_TRUE(Looks(panel, kContinueX, kContinueY + 25, Green)) << "no continue button";
    EXPECT_TRUE(Looks(next, 60, 100, Brown)) << "no translation strip on the next level";
    EXPECT_TRUE(ShowsMenu("menu-end"));
  }
}
