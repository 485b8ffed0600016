/*
 * Stores the three pointers as given and owns none of them.
 */
#include "level/WordRun.h"

WordRun::WordRun(SegmentDefinition* piece, CellSprite* firstTile, CellSprite* lastTile)
    : piece(piece), firstTile(firstTile), lastTile(lastTile) {}
