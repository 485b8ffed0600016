#pragma once

#include <cstdint>
#include <string>

#include "QeLayout/QelLayoutItem.h"
#include "engine/scene/Node.h"

class ResizeableSprite;

// A click handler: a member function of the target's class taking the sending button.
using QelButtonHandler = void (engine::Ref::*)(engine::Ref* sender);

// A layout button: normal, selected and disabled pictures and one click handler. The layout's
// touch routing drives it; it handles no touches itself.
class QelLayoutButton : public engine::Node {
 public:
  static QelLayoutButton* create();
  ~QelLayoutButton() override = default;
  bool init() override;

  // Empty names give no picture. effect is accepted and not used.
  bool initWithFileNames(const char* normal, const char* selected, const char* disabled,
                         const char* effect, bool nineSlice, float width, float height,
                         int resizeType);

  void SetIsEnabled(bool enabled);
  bool GetIsEnabled() const { return isEnabled; }
  // Resizes nine-slice pictures and recentres every picture.
  void SetSize(float width, float height);
  // World point strictly inside the content box of an enabled button with a parent.
  bool CheckTouch(const engine::Vec2& point) const;
  void Select();
  void Unselect();
  // Unselects, then calls the handler when enabled and bound.
  void Activate();
  void SetClickCallback(engine::Ref* target, QelButtonHandler handler);
  template <class T>
  void SetClickCallback(T* target, void (T::*handler)(engine::Ref*)) {
    SetClickCallback(static_cast<engine::Ref*>(target), static_cast<QelButtonHandler>(handler));
  }

  bool GetIsSelected() const { return isSelected; }
  bool GetIsCheckButton() const { return isCheckButton; }
  void SetIsCheckButton(bool checkButton) { isCheckButton = checkButton; }
  bool GetIsChecked() const { return isChecked; }
  void SetIsChecked(bool checked);
  bool GetUseMoveEvents() const { return useMoveEvents; }
  bool GetActivateOnTouchBegan() const { return activateOnTouchBegan; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  void setOpacity(uint8_t opacity) override;
  void setColor(const engine::Color3B& color) override;

  ResizeableSprite* GetNormalSprite() const { return normalSprite; }
  ResizeableSprite* GetSelectedSprite() const { return selectedSprite; }
  ResizeableSprite* GetDisabledSprite() const { return disabledSprite; }

  QelLayoutItem layoutItem;

 private:
  ResizeableSprite* normalSprite = nullptr;
  ResizeableSprite* selectedSprite = nullptr;
  ResizeableSprite* disabledSprite = nullptr;
  bool isEnabled = true;
  bool isSelected = false;
  engine::Ref* target = nullptr;
  QelButtonHandler handler = nullptr;
  bool isCheckButton = false;
  bool isChecked = false;
  bool useMoveEvents = false;
  bool activateOnTouchBegan = false;
};
