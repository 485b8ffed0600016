/*
 * Makes an autoreleased group, so a caller must parent or retain it.
 */
#include "QeLayout/QelLayoutGroup.h"

QelLayoutGroup* QelLayoutGroup::create() { return engine::createAutoreleased<QelLayoutGroup>(); }
