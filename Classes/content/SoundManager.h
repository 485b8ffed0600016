#pragma once

// The game's sound effects by number, so that callers never spell file names.
// A fixed underlying type, so that any int a caller passes is a valid value to range-check.
enum eSoundsList : int {
  eSoundButtonClick = 1,
  eSoundGetHint = 2,
  eSoundFinishLevel = 3,
  eSoundWordSolved = 4,
  eSoundSelectSegment = 5,
  eSoundDeselectSegment = 6,
  eSoundWordSolved2 = 7,
  eSoundThemeCompleted = 8,
  eSoundTranslationSolved = 9,
  eSoundWrongPlace = 10,
  eSoundThemeCompleted2 = 11,
  eSoundRespawnStones = 12,
  eSoundLc1 = 13,
  eSoundLc2 = 14,
  eSoundLc3 = 15,
  eSoundGetCoin = 16,
  eSoundSelectSegment2 = 17,
  eSoundCrystalsChange = 18,
};

// Plays effects through the engine's sound-effect player, unless the profile is muted.
class SoundManager {
 public:
  static SoundManager* GetInstance();

  // Plays the effect of the id once; nothing when muted or for an unknown id.
  void PlaySound(eSoundsList id);
  // Plays "sfxAndroid/<name>.ogg" once, whatever the mute setting; the player's id of the sound.
  unsigned int PlayEffect(const char* name);
  // Loads the effects that play often, so their first play does not stall a frame.
  void PreloadSounds();

 private:
  SoundManager() = default;
  static SoundManager* m_instance;
};
