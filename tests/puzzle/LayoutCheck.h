#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/Crossword.h"

// Words of random lengths over a small alphabet, so that they share letters often.
std::vector<CrossedWord> RandomWords(uint32_t seed, int count, int minLength, int maxLength);

// The layout's invariants: every word inside size, shifted to row and column 0, size is
// the bounding box; crossing words share one cell with one letter; any other two words
// keep at least one free cell between them in every direction; all words connected.
::testing::AssertionResult LayoutIsSound(const Crossword& crossword);

// The cut's invariants: every letter cell in exactly one piece, every piece connected
// through walk parents, no piece larger than five cells.
::testing::AssertionResult PiecesAreSound(const Crossword& crossword);
