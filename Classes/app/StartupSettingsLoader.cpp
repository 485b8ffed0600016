/*
 * Calling LoadSettings has no effect: it returns without touching any state.
 */
#include "app/StartupSettingsLoader.h"

void StartupSettingsLoader::LoadSettings() {}
