#pragma once

#include <cstdint>

#include "QeLayout/QelLayoutItem.h"
#include "engine/scene/Sprite.h"

class ResizeableSprite;

// A bar: a background, a fill cut to the value and an optional marker at the fill's end. The
// value eases towards its target at a rate set in 1/60 s frames, whatever the frame rate.
class QelLayoutProgressBar : public engine::Sprite {
 public:
  static QelLayoutProgressBar* create();
  ~QelLayoutProgressBar() override = default;

  // marker may be null. Without a background or fill picture the bar shows nothing and its
  // value operations do nothing.
  bool initWithFileNames(const char* background, const char* fill, const char* marker,
                         bool nineSlice, float width, float height, int resizeType);
  void SetValue(float value, bool instant, float frames);
  void update(float dt) override;
  void UpdateAlterImage();
  // Green when full, yellow at 0.4, red when empty.
  void Colorize();
  void setOpacity(uint8_t opacity) override;

  float GetCurrentValue() const { return currentValue; }
  float GetTargetValue() const { return targetValue; }
  ResizeableSprite* GetFillSprite() const { return fillSprite; }
  engine::Sprite* GetMarkerSprite() const { return markerSprite; }

  QelLayoutItem layoutItem;

 private:
  void ShowFill(float width);

  ResizeableSprite* backSprite = nullptr;
  ResizeableSprite* fillSprite = nullptr;
  engine::Sprite* markerSprite = nullptr;
  float targetValue = 0;
  float currentValue = 0;
  float stepValue = 0;
};
