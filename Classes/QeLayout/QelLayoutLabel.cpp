/*
 * Makes an autoreleased label whose stringId stays empty until a caller sets it.
 */
#include "QeLayout/QelLayoutLabel.h"

QelLayoutLabel* QelLayoutLabel::create() { return engine::createAutoreleased<QelLayoutLabel>(); }
