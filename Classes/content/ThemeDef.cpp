/*
 * Counts a theme's words and, on request, those marked used.
 */
#include "content/ThemeDef.h"

int ThemeDef::GetWordsCount(int* usedCount) const {
  int used = 0;
  for (const auto& entry : words) {
    if (entry.second.used) ++used;
  }
  if (usedCount) *usedCount = used;
  return static_cast<int>(words.size());
}
