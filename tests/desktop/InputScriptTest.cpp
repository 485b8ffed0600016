/*
 * Feeds short text scripts to InputScript and checks both the events it reads and the moment they
 * reach the engine. The first three tests stay with the parser: they compare the event list, or
 * the error text when Parse refuses a script. The last one sends a parsed script through a
 * headless engine, where listeners append to one shared log whose length is noted after each
 * frame.
 */
#include <gtest/gtest.h>

#include "InputScript.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "support/HeadlessEngine.h"

using Kind = InputScript::Event::Kind;

TEST(InputScriptTest, ReadsEveryKindOfLine) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("# a session\n"
                           "\n"
                           "3 down 0 384 512\r\n"
                           "3 move 0 390.5 500\n"
                           "4 up 0 390.5 500\n"
                           "5 cancel 1 10 10\n"
                           "6 key back\n"
                           "7 key 6 release\n"
                           "8 wheel -1 100 200\n"
                           "9 screenshot out/menu.png\n",
                           &error))
      << error;
  const auto& e = script.events();
  // Eight event lines give nine events: "key back" with no press or release becomes a press, e[4],
  // and a release, e[5], so later events sit one index further on.
  ASSERT_EQ(e.size(), 9u);
  EXPECT_EQ(e[0].frame, 3);
  EXPECT_EQ(e[0].kind, Kind::Down);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_FLOAT_EQ(e[1].x, 390.5f);
  EXPECT_EQ(e[3].kind, Kind::Cancel);
  EXPECT_EQ(e[3].id, 1);
  EXPECT_EQ(e[4].kind, Kind::KeyPress);
  EXPECT_EQ(e[4].id, 6);
  EXPECT_EQ(e[5].kind, Kind::KeyRelease);
  EXPECT_EQ(e[6].kind, Kind::KeyRelease);
  EXPECT_FLOAT_EQ(e[7].steps, -1);
  EXPECT_EQ(e[8].file, "out/menu.png");
  EXPECT_EQ(script.LastFrame(), 9);
  EXPECT_EQ(script.ScreenshotsAfter(9), std::vector<std::string>{"out/menu.png"});
  // The argument names the frame itself: the shot scripted for 9 is not handed out at 8.
  EXPECT_TRUE(script.ScreenshotsAfter(8).empty());
}

TEST(InputScriptTest, ATrailingCommentEndsTheLine) {
  struct Case {
    const char* line;
    Kind kind;
    const char* file;
  };
  // A '#' opens a comment only at the start of a word, after a space or a tab. The key case spells
  // out "press" because a bare "key back" would give two events and fail the size check.
  const Case cases[] = {
      {"20 down 0 634 150 # the wheel button", Kind::Down, ""},
      {"20 up 0 634 150\t#no space after the mark", Kind::Up, ""},
      {"20 key back press # once", Kind::KeyPress, ""},
      {"20 screenshot shot#1.png # a '#' inside a word is part of it", Kind::Screenshot, "shot#1.png"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(c.line, &error)) << c.line << " -> " << error;
    ASSERT_EQ(script.events().size(), 1u) << c.line;
    EXPECT_EQ(script.events()[0].kind, c.kind) << c.line;
    EXPECT_EQ(script.events()[0].file, c.file) << c.line;
  }
}

TEST(InputScriptTest, NamesTheLineOfAMistake) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 down 0 1 1", "line 1: a frame number from 1"},
      {"x down 0 1 1", "line 1: a frame number"},
      {"2 down 0 1\n", "line 1: down takes"},
      {"1 up 0 1 1\n2 tap 0 1 1", "line 2: unknown event \"tap\""},
      {"5 up 0 1 1\n4 up 0 1 1", "line 2: frame 4 comes after frame 5"},
      {"1 down 0 nan 1", "line 1: down takes"},
      {"1 key enter", "line 1: key takes back or a key code"},
      {"1 key back twice", "line 1: key ends in press or release"},
      {"1 screenshot", "line 1: screenshot takes one file"},
      {"1", "line 1: an event follows"},
  };
  for (const auto& [text, message] : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(text, &error)) << text;
    // Searching backwards from position 0 can match only there, so each message is a required
    // prefix and the rest of the wording is free.
    EXPECT_EQ(error.rfind(message, 0), 0u) << text << " -> " << error;
    // A failure keeps nothing, not even the good lines before it, such as "1 up 0 1 1" ahead of
    // the unknown "tap".
    EXPECT_TRUE(script.events().empty());
  }
}

TEST(InputScriptTest, ReplaysEachFrameInItsOwnInputPhase) {
  HeadlessEngine engine({768, 1024}, {768, 1024});
  engine.scene();
  std::vector<std::string> seen;
  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
    seen.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
    // Claims the touch, so that its end or cancel comes to this listener too.
    return true;
  };
  touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { seen.push_back("ended"); };
  touches->onTouchCancelled = [&](engine::Touch*, engine::Event*) { seen.push_back("cancelled"); };
  auto* keys = engine::EventListenerKeyboard::create();
  // Only presses are logged, so "key back" adds one entry although it also releases.
  keys->onKeyPressed = [&](engine::EventKeyboard::KeyCode k, engine::Event*) {
    seen.push_back("key " + std::to_string(static_cast<int>(k)));
  };
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->addEventListenerWithFixedPriority(touches, 1);
  dispatcher->addEventListenerWithFixedPriority(keys, 1);

  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("2 down 0 100 100\n3 up 0 100 100\n3 down 1 50 50\n4 cancel 1 50 50\n4 key back\n",
                           &error));
  std::vector<size_t> seenAfterFrame;
  for (int frame = 1; frame <= 4; ++frame) {
    // Input goes in before the step of the same frame, so its effects are counted under that
    // frame.
    script.InjectInput(frame, engine.view());
    engine.step();
    seenAfterFrame.push_back(seen.size());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100", "ended", "began 50", "cancelled", "key 6"}));
  // Running totals: nothing in frame 1, one entry in frame 2, two more in frame 3 and two in frame
  // 4. An event delivered a frame late would leave the order above intact but change these
  // numbers.
  EXPECT_EQ(seenAfterFrame, (std::vector<size_t>{0, 1, 3, 5}));
}
