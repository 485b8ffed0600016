#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "engine/base/Random.h"
#include "puzzle/Crossword.h"
#include "support/SeededRandom.h"

namespace {

// Each word as uid@column,row and x or y, then the size and the next random draw, which
// shows that the search took as many draws as before.
std::string Signature(const Crossword& cw) {
  std::string out;
  for (const CrossedWord& w : cw.words) {
    const TilePoint s = w.GetStartingPosition();
    out += std::to_string(w.GetUid()) + "@" + std::to_string(static_cast<int>(s.x)) + "," +
           std::to_string(static_cast<int>(s.y)) + (w.GetDirection() == kAlongX ? "x " : "y ");
  }
  out += std::to_string(static_cast<int>(cw.size.width)) + "x" + std::to_string(static_cast<int>(cw.size.height));
  out += " next " + std::to_string(engine::random0To1());
  return out;
}

std::vector<CrossedWord> Words(std::initializer_list<const wchar_t*> texts) {
  std::vector<CrossedWord> words;
  int id = 1;
  for (const wchar_t* t : texts) words.emplace_back(t, id++);
  return words;
}

}  // namespace

// The same random draws give the same layouts, word for word: a table of seeds and word
// lists pinned to the layouts the search gave when it was written.
TEST(CrosswordSeedTable, SeedsGiveTheirPinnedLayouts) {
  const std::vector<CrossedWord> eight = Words(
      {L"garden", L"orange", L"planet", L"stream", L"winter", L"market", L"silver", L"castle"});
  const std::vector<CrossedWord> apart = Words({L"moon", L"xyz", L"noon", L"qqq", L"onion"});
  const struct {
    uint32_t seed;
    int randomWords;  // 0: the list given
    const std::vector<CrossedWord>* list;
    const char* layout;
  } cases[] = {
      {1, 0, &eight,
         "1@9,3x 7@7,4y 8@2,8x 2@10,1y 3@6,6x 4@13,0y 5@0,12x 6@3,7y 15x13 next 0.019880"},
      {2, 0, &eight,
         "1@7,3y 6@5,5x 4@5,0y 2@4,8x 5@9,1y 8@0,0y 7@0,2x 3@2,1y 11x9 next 0.598980"},
      {3, 0, &eight,
         "7@8,4y 2@11,1y 8@3,8x 6@4,7y 1@10,3x 4@14,0y 3@7,6x 5@0,11x 16x13 next 0.485094"},
      {4, 0, &apart,
         "3@1,0y 1@3,1y 5@0,3x 5x5 next 0.632664"},
      {5, 6, nullptr,
         "103@0,3x 104@9,5y 100@7,5x 105@7,3y 101@2,0y 102@5,3y 11x8 next 0.035509"},
      {6, 7, nullptr,
         "100@6,3y 106@0,3y 105@6,10x 103@2,4y 104@10,4y 102@4,0y 101@0,4x 11x12 next 0.951499"},
      {7, 8, nullptr,
         "100@7,10x 101@9,6y 102@3,0y 103@5,1x 104@12,2y 105@5,6x 106@6,1y 107@0,4x 13x11 next 0.106877"},
      {8, 8, nullptr,
         "107@3,2y 101@2,7x 105@3,5x 103@1,0y 102@0,2x 100@5,4y 104@3,9x 106@5,11x 8x12 next 0.368097"},
      {9, 9, nullptr,
         "104@1,3x 103@7,1x 108@4,7x 107@2,5x 102@1,0y 106@0,0x 100@4,3y 105@7,1y 11x8 next 0.507576"},
      {10, 12, nullptr,
         "109@7,12x 102@13,12y 103@5,8x 104@13,18x 111@6,4y 106@10,16x 110@3,6x 105@9,8y 107@12,14x 101@3,0y 108@9,10x 100@0,4x 17x19 next 0.114526"},
  };
  for (const auto& c : cases) {
    SeededRandom random(c.seed);
    const std::vector<CrossedWord> input = c.list ? *c.list : RandomWords(c.seed, c.randomWords, 3, 8);
    auto cw = std::make_unique<Crossword>();
    cw->GenerateCrossWords(input);
    EXPECT_EQ(Signature(*cw), c.layout) << "seed " << c.seed;
    EXPECT_TRUE(LayoutIsSound(*cw)) << "seed " << c.seed;
  }
}
