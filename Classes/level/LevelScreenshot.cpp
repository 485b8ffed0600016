#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "level/TransFont.h"
#include "screens/ScreenshotAutomator.h"

namespace {

constexpr float kCheckDelay = 2.0f;
constexpr int kCheckPasses = 3;

bool HoldsWord(const SegmentDefinition* piece, int id) {
  return std::any_of(piece->cells.begin(), piece->cells.end(),
                     [id](const CellSprite* cell) { return cell->horWordIndex == id || cell->verWordIndex == id; });
}

}  // namespace

void LevelLayer::ShuffleSegmentsForScreenshot(bool all) {
  const int words = static_cast<int>(wordTexts.size());
  int assembled = static_cast<int>(words * 0.5);
  if (ScreenshotAutomator::step == 2) assembled = words;
  if (ScreenshotAutomator::step == 3) assembled = 2;
  if (all) assembled = words;

  // The smallest ids; at least one word whenever the level has one. A study level takes its
  // words in the strip's order instead: their translations then stand together at its start,
  // where the picture shows them whole (two words of the smallest ids may lie a screen apart).
  std::vector<int> order;
  if (transLabels.empty()) {
    for (const auto& word : wordTexts) order.push_back(word.first);
  } else {
    for (const TransFont* label : transLabels) order.push_back(label->wordId);
  }
  std::vector<int> taken;
  for (int id : order) {
    taken.push_back(id);
    if (static_cast<int>(taken.size()) >= assembled) break;
  }

  // The tiles still stand on their solution cells, so each word's pieces merged into one
  // hold it assembled; a later word starts from the pieces as the earlier merges left them.
  for (int id : taken) {
    std::vector<SegmentDefinition*> holders;
    std::copy_if(segments.begin(), segments.end(), std::back_inserter(holders),
                 [id](const SegmentDefinition* piece) { return HoldsWord(piece, id); });
    // A piece without tiles would have no shape to pack.
    if (holders.empty()) continue;
    auto merged = std::make_unique<SegmentDefinition>();
    for (SegmentDefinition* piece : holders) {
      merged->cells.insert(merged->cells.end(), piece->cells.begin(), piece->cells.end());
      segments.erase(std::remove(segments.begin(), segments.end(), piece), segments.end());
      delete piece;
    }
    merged->Recalc();
    merged->UpdateConnectors();
    segments.push_back(merged.release());
  }

  ShuffleSegments();
  UpdateGrid();
  runAction(engine::Sequence::create({engine::DelayTime::create(kCheckDelay),
                                      engine::CallFunc::create(this, &LevelLayer::CheckForScreenshotMode)}));
}

void LevelLayer::CheckForScreenshotMode() {
  // No coin may be in flight when the picture is taken.
  coinsFly = false;
  if (segments.size() == 1) {
    for (CellSprite* cell : segments.front()->cells) cell->SetSolved(false);
    CheckGridBySegment(segments.front());
  }
  // The word check merges pieces as it goes, so the list is read afresh at every index.
  for (int pass = 0; pass < kCheckPasses; ++pass) {
    for (size_t i = 0; i < segments.size(); ++i) CheckGridBySegment(segments[i]);
  }
  coinsFly = true;
}
