/*
 * Hands out autoreleased plain sprites; the picture is set afterwards by the caller.
 */
#include "QeLayout/QelLayoutSprite.h"

QelLayoutSprite* QelLayoutSprite::create() { return engine::createAutoreleased<QelLayoutSprite>(); }
