#pragma once

#include "support/ScreenFixture.h"

namespace engine {
class Node;
}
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
