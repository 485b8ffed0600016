/*
 * Draws a value from 0 to 1 as a fill picture over a background, with an optional marker at the
 * fill's end. SetValue stores a target and a step; update then moves currentValue there frame by
 * frame, and ShowFill turns it into a width and takes the marker along. When the background or
 * fill is missing, initialisation still succeeds but leaves both pointers null, and later calls on
 * the bar then change nothing on screen.
 */
#include "QeLayout/QelLayoutProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "QeLayout/ResizeableSprite.h"

QelLayoutProgressBar* QelLayoutProgressBar::create() {
  return engine::createAutoreleased<QelLayoutProgressBar>();
}

bool QelLayoutProgressBar::initWithFileNames(const char* background, const char* fill,
                                             const char* marker, bool nineSlice, float width,
                                             float height, int resizeType) {
  Sprite::init();
  markerSprite = nullptr;
  auto make = [&](const char* name) -> ResizeableSprite* {
    const std::string picture = name ? name : "";
    if (nineSlice) return ResizeableSprite::resizeableSpriteWithFile(picture, width, height, resizeType);
    return ResizeableSprite::normalSpriteWithFile(picture + ".png");
  };
  backSprite = make(background);
  fillSprite = make(fill);
  if (nineSlice && fillSprite) fillSprite->MakeRenderTexture();
  // A nine-slice call gives an empty sprite for a missing picture; either way, no bar.
  auto missing = [&](ResizeableSprite* s) {
    return !s || (nineSlice && !s->IsResizeable());
  };
  if (missing(backSprite) || missing(fillSprite)) {
    backSprite = fillSprite = nullptr;
    return true;
  }
  if (marker) markerSprite = engine::Sprite::create(std::string(marker) + ".png");
  currentValue = stepValue = 0;

  const engine::Size& back = backSprite->getContentSize();
  backSprite->setPosition(back.width / 2, back.height / 2);
  // Anchored at its lower left corner, the fill grows to the right from the background's left
  // edge.
  fillSprite->setAnchorPoint(engine::Vec2(0, 0));
  setContentSize(back);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(backSprite);
  backSprite->addChild(fillSprite);
  if (markerSprite) backSprite->addChild(markerSprite);

  SetValue(0, false, 5);
  currentValue = 0;
  ShowFill(0);
  scheduleUpdate();
  return true;
}

void QelLayoutProgressBar::ShowFill(float width) {
  if (fillSprite->IsResizeable()) {
    // Nine-slice pieces cannot be cut: the fill is rebuilt at the width, never narrower than
    // its two borders, and hidden at 0.
    fillSprite->ResizeSprite(std::max(width, fillSprite->GetBordersWidth()),
                             fillSprite->getContentSize().height);
    fillSprite->setVisible(width > 0);
  } else {
    fillSprite->SetWidth(width);
  }
  UpdateAlterImage();
}

void QelLayoutProgressBar::SetValue(float value, bool instant, float frames) {
  if (!backSprite) return;
  // No number (0 / 0 of an empty count) would stick the bar for good and reach Colorize's
  // integer conversion: it reads as empty.
  if (std::isnan(value)) value = 0;
  // update returns at once when value and target agree, so in that case the fill has to be drawn
  // here.
  if (value == currentValue) ShowFill(backSprite->getContentSize().width * value);
  targetValue = value;
  // A step is the change per sixtieth of a second: 0 to 1 over 5 frames gives 0.2. An instant
  // change takes the whole difference as one step and still waits for update to draw it.
  stepValue = instant ? value - currentValue : (value - currentValue) / frames;
}

void QelLayoutProgressBar::update(float dt) {
  if (!backSprite || currentValue == targetValue) return;
  // Scaled by elapsed time, so a step of 0.2 advances 0.4 in a frame of 1/30 second.
  double advance = static_cast<double>(stepValue) * (static_cast<double>(dt) / (1.0 / 60));
  // Landing exactly on the target prevents overshoot and lets the equality test above end the
  // motion.
  if (std::fabs(static_cast<double>(targetValue) - currentValue) < std::fabs(advance)) {
    currentValue = targetValue;
  } else {
    currentValue = static_cast<float>(currentValue + advance);
  }
  float width = backSprite->getContentSize().width * currentValue;
  ShowFill(width > 0 ? width : 0);
}

void QelLayoutProgressBar::UpdateAlterImage() {
  if (!markerSprite || !fillSprite) return;
  markerSprite->setPosition(fillSprite->getContentSize().width,
                            markerSprite->getContentSize().height / 2);
}

void QelLayoutProgressBar::Colorize() {
  if (!fillSprite) return;
  // The clamp keeps the channels below within a byte. The colour follows the target, not the eased
  // value: 1 gives 100, 255, 0 and 0.2 gives 255, 127, 0, while around 0.4 both branches meet near
  // 255, 255, 0.
  const float v = std::clamp(targetValue, 0.0f, 1.0f);
  if (v > 0.4f) {
    const int red = static_cast<int>((1 - v) * 1.6666666269302368 * 155 + 100);
    fillSprite->setColor(engine::Color3B(static_cast<uint8_t>(red), 255, 0));
  } else {
    const int green = static_cast<int>(v * 2.5 * 255);
    fillSprite->setColor(engine::Color3B(255, static_cast<uint8_t>(green), 0));
  }
}

void QelLayoutProgressBar::setOpacity(uint8_t opacity) {
  if (backSprite) backSprite->setOpacity(opacity);
  if (fillSprite) fillSprite->setOpacity(opacity);
}
