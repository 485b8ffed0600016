#pragma once

class LevelLayer;

// For the targets that feed the level screen: the engine headless on the built assets with
// what a level needs (interface strings, fonts, the level's layouts, a particle manager, the
// word lists, a running main scene, a new player's profile writing to the scratch folder).
namespace fuzz {

// Once per process; the given folder comes first on the search path, before the built assets.
void StartLevelScreen(const char* firstSearchPath = nullptr);

// The one level screen in the running scene, board made; reset and rebuilt in place between
// inputs, as the game does between levels.
LevelLayer* Level();

// Resets the level screen, runs a frame and drains the autorelease pool.
void ResetLevel();

}  // namespace fuzz
