#pragma once

#include <vector>

#include "support/ScreenFixture.h"

namespace engine {
class Node;
}
class LangButton;
class QelLayout;

// The screens' fixture with the dialogs' layouts loaded and a new player's profile in the
// test's data folder.
class DialogTest : public ScreenTest {
 protected:
  void SetUp() override;

  // Where the middle of a layout item is on screen.
  static engine::Vec2 Centre(engine::Node* item);
  // Taps the middle of a layout item.
  void Press(QelLayout* layout, const char* key);
};

// A grid of language buttons on its card: every button on the card's face, every name on its
// button's face with the margin, readable, and all names at one height.
void ExpectLangGridFits(const std::vector<LangButton*>& grid, engine::Node* card);
