#pragma once

#include "puzzle/CrossedWord.h"

// A word as the layout search moves it: the word it stands for and where it lies, in whole
// cells. Small and free to copy, so the search copies no text.
struct LayoutSlot {
  const CrossedWord* word;
  int length;
  int x, y;
  WordDirection direction;

  // The word at its own starting position and direction.
  static LayoutSlot Of(const CrossedWord& w);

  // The letter on cell (x, y), or CrossedWord::kNoLetter off the word.
  int LetterOn(int cellX, int cellY) const;
  // As CrossedWord::CanAccept: -1 conflict, 0 neutral, 1 crossing on a shared letter, 2 near
  // but separate.
  int Accepts(const LayoutSlot& candidate) const;
};
