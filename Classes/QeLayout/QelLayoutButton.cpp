/*
 * Keeps up to three pictures as children of one node and shows the one that fits the state.
 * initWithFileNames has to run first, since it builds the pictures and the box that CheckTouch
 * tests. A press then goes through Select and ends in Unselect or Activate, driven from outside.
 * An absent picture stays a null pointer, which is why its uses are guarded.
 */
#include "QeLayout/QelLayoutButton.h"

#include "QeLayout/ResizeableSprite.h"

namespace {

// Nine-slice names are passed on without an extension, while plain ones get ".png" here and ignore
// the width, height and resize type.
ResizeableSprite* MakePicture(const char* name, bool nineSlice, float width, float height,
                              int resizeType) {
  if (!name || !*name) return nullptr;
  if (nineSlice) return ResizeableSprite::resizeableSpriteWithFile(name, width, height, resizeType);
  return ResizeableSprite::normalSpriteWithFile(std::string(name) + ".png");
}

void CentreInOwnBox(ResizeableSprite* picture) {
  const engine::Size& size = picture->getContentSize();
  picture->setPosition(size.width / 2, size.height / 2);
}

}  // namespace

QelLayoutButton* QelLayoutButton::create() { return engine::createAutoreleased<QelLayoutButton>(); }

bool QelLayoutButton::init() { return Node::init(); }

bool QelLayoutButton::initWithFileNames(const char* normal, const char* selected,
                                        const char* disabled, const char*, bool nineSlice,
                                        float width, float height, int resizeType) {
  normalSprite = selectedSprite = disabledSprite = nullptr;
  normalSprite = MakePicture(normal, nineSlice, width, height, resizeType);
  if (normalSprite) {
    CentreInOwnBox(normalSprite);
    // The normal picture decides the box; width and height set it only when there is no such
    // picture, which still leaves an area to touch.
    setContentSize(normalSprite->getContentSize());
    addChild(normalSprite);
  } else {
    setContentSize(engine::Size(width, height));
  }
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // Both are centred in the button's box rather than their own, so a pressed picture of 80 x 40 on
  // a 100 x 50 button sits at 50, 25.
  for (auto [name, slot] : {std::pair{selected, &selectedSprite}, std::pair{disabled, &disabledSprite}}) {
    *slot = MakePicture(name, nineSlice, width, height, resizeType);
    if (*slot) {
      (*slot)->setPosition(getContentSize().width / 2, getContentSize().height / 2);
      addChild(*slot);
      (*slot)->setVisible(false);
    }
  }
  isEnabled = true;
  isSelected = false;
  isCheckButton = isChecked = false;
  useMoveEvents = activateOnTouchBegan = false;
  return true;
}

// Without a disabled picture the look stays as it is and only the flag changes, which CheckTouch
// and Activate both read.
void QelLayoutButton::SetIsEnabled(bool enabled) {
  isEnabled = enabled;
  if (enabled) {
    if (normalSprite) normalSprite->setVisible(true);
    if (selectedSprite) selectedSprite->setVisible(false);
    if (disabledSprite) disabledSprite->setVisible(false);
  } else if (disabledSprite) {
    disabledSprite->setVisible(true);
    if (normalSprite) normalSprite->setVisible(false);
    if (selectedSprite) selectedSprite->setVisible(false);
  }
}

void QelLayoutButton::SetSize(float width, float height) {
  for (ResizeableSprite* picture : {normalSprite, selectedSprite, disabledSprite}) {
    if (!picture) continue;
    // Resizing comes before centring, because the centre is taken from the picture's content size.
    picture->ResizeSprite(width, height);
    CentreInOwnBox(picture);
  }
  setContentSize(engine::Size(width, height));
}

bool QelLayoutButton::CheckTouch(const engine::Vec2& point) const {
  if (!isEnabled || !getParent()) return false;
  engine::Vec2 local = convertToNodeSpace(point);
  const engine::Size& size = getContentSize();
  return local.x > 0 && local.x < size.width && local.y > 0 && local.y < size.height;
}

void QelLayoutButton::Select() {
  if (isSelected) return;
  isSelected = true;
  if (normalSprite && selectedSprite) normalSprite->setVisible(false);
  if (selectedSprite) selectedSprite->setVisible(true);
}

void QelLayoutButton::Unselect() {
  if (!isSelected) return;
  isSelected = false;
  if (normalSprite) normalSprite->setVisible(true);
  if (selectedSprite) selectedSprite->setVisible(false);
}

void QelLayoutButton::Activate() {
  // Unselecting first brings back the normal picture, so a handler that calls SetIsChecked(true)
  // has the last word on what shows.
  Unselect();
  if (isEnabled && target && handler) (target->*handler)(this);
}

void QelLayoutButton::SetClickCallback(engine::Ref* callbackTarget, QelButtonHandler callback) {
  // The target is stored as a bare pointer, so it must outlive the button or be cleared by binding
  // null.
  target = callbackTarget;
  handler = callback;
}

void QelLayoutButton::SetIsChecked(bool checked) {
  isChecked = checked;
  if (selectedSprite) selectedSprite->setVisible(checked);
  if (normalSprite) normalSprite->setVisible(!checked);
}

void QelLayoutButton::setFlippedX(bool flipped) {
  for (ResizeableSprite* picture : {normalSprite, selectedSprite, disabledSprite}) {
    if (picture) picture->setFlippedX(flipped);
  }
}

void QelLayoutButton::setFlippedY(bool flipped) {
  for (ResizeableSprite* picture : {normalSprite, selectedSprite, disabledSprite}) {
    if (picture) picture->setFlippedY(flipped);
  }
}

void QelLayoutButton::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  // Hidden pictures get the value too, so a later change of state shows the same opacity.
  for (ResizeableSprite* picture : {normalSprite, selectedSprite, disabledSprite}) {
    if (picture) picture->setOpacity(opacity);
  }
}

void QelLayoutButton::setColor(const engine::Color3B& color) {
  Node::setColor(color);
  for (ResizeableSprite* picture : {normalSprite, selectedSprite, disabledSprite}) {
    if (picture) picture->setColor(color);
  }
}
