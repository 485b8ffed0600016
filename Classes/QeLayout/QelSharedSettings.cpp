/*
 * Starting values until launch code assigns others: both scales neutral at 1, posScale zero.
 */
#include "QeLayout/QelSharedSettings.h"

engine::Vec2 QelSharedSettings::posScale(0, 0);
float QelSharedSettings::contentScale = 1.0f;
float QelSharedSettings::gfxScale = 1.0f;
