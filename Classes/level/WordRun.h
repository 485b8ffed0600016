#pragma once

class CellSprite;
class SegmentDefinition;

// One run of consecutive letters of a word that lie in one piece, as the hint search walks
// the word. piece is the next run's piece (the run's own for the last run); lastTile is null
// for the last run.
class WordRun {
 public:
  WordRun(SegmentDefinition* piece, CellSprite* firstTile, CellSprite* lastTile);

  SegmentDefinition* piece;
  CellSprite* firstTile;
  CellSprite* lastTile;
};
