/*
 * Hands out autoreleased nine-slice sprites that have no picture until initWithFile builds one.
 */
#include "QeLayout/QelLayoutResizeableSprite.h"

QelLayoutResizeableSprite* QelLayoutResizeableSprite::create() {
  return engine::createAutoreleased<QelLayoutResizeableSprite>();
}
