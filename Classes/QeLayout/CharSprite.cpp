/*
 * Makes the autoreleased sprite that a text node adds per glyph.
 */
#include "QeLayout/CharSprite.h"

CharSprite* CharSprite::create() { return engine::createAutoreleased<CharSprite>(); }
