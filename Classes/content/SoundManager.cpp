/*
 * Turns sound numbers into file paths and hands them to the audio engine. PlaySound checks the
 * mute setting and the range, then passes a name from the table to PlayEffect, which can also be
 * called directly. PreloadSounds walks the same table.
 */
#include "content/SoundManager.h"

#include <set>
#include <string>

#include "content/Profile.h"
#include "engine/audio/AudioEngine.h"

SoundManager* SoundManager::m_instance = nullptr;

namespace {

struct Effect {
  const char* name;
  bool preloaded;
};

// By id - 1.
constexpr Effect kEffects[] = {
    {"button_click", true},     {"get_hint", false},        {"finish_level", true},
    {"word_solved", true},      {"select_segment", true},   {"deselect_segment", true},
    {"word_solved2", false},    {"theme_completed", true},  {"translation_solved", true},
    {"wrong_place", false},     {"theme_completed", true},  {"respawn_stones", true},
    {"lc_1", true},             {"lc_2", true},             {"lc_3", true},
    {"get_coin", true},         {"select_segment", true},   {"crystals_change", false},
};
// Taken from the table, so the range check in PlaySound follows when an entry is added.
constexpr int kEffectCount = sizeof kEffects / sizeof kEffects[0];

std::string EffectPath(const char* name) { return std::string("sfxAndroid/") + name + ".ogg"; }

}  // namespace

SoundManager* SoundManager::GetInstance() {
  if (!m_instance) m_instance = new SoundManager();
  return m_instance;
}

void SoundManager::PlaySound(eSoundsList id) {
  if (Profile::GetInstance()->GetMuted()) return;
  // Ids start at 1: 18 reads kEffects[17], while 0 would read before the table.
  if (id < 1 || id > kEffectCount) return;
  PlayEffect(kEffects[id - 1].name);
}

unsigned int SoundManager::PlayEffect(const char* name) {
  if (!name) return 0;
  return engine::AudioEngine::getInstance()->playEffect(EffectPath(name), false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::PreloadSounds() {
  std::set<std::string> done;  // two pairs of ids share a file
  for (const Effect& effect : kEffects) {
    // Only preloaded names reach the set; "theme_completed", under ids 8 and 11, is inserted and
    // loaded once.
    if (effect.preloaded && done.insert(effect.name).second) {
      engine::AudioEngine::getInstance()->preloadEffect(EffectPath(effect.name));
    }
  }
}
