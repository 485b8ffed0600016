/*
 * Sets up a layer that listens for touches and passes them to a single layout. init comes first,
 * since it registers the listener and sets layout to null; BuildLayout then fills that pointer,
 * and the touch handlers and SetButtonShown check it before use. Touches that begin, move or end
 * also need the enabled flag.
 */
#include "screens/GenericDialog.h"

#include <algorithm>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelSharedSettings.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"

bool GenericDialog::init() {
  if (!engine::Layer::init()) return false;
  auto* listener = engine::EventListenerTouchOneByOne::createFor(
      this, &GenericDialog::OnTouchBeganInner, &GenericDialog::OnTouchMovedInner, &GenericDialog::OnTouchEndedInner,
      &GenericDialog::OnTouchCancelledInner);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  layout = nullptr;
  return true;
}

// Declined while disabled; otherwise the touch is claimed even when there is no layout to pass it
// to.
bool GenericDialog::OnTouchBeganInner(engine::Touch* touch, engine::Event*) {
  if (!enabled) return false;
  if (layout) layout->OnTouchBegan(touch->getLocation());
  return true;
}

void GenericDialog::OnTouchMovedInner(engine::Touch* touch, engine::Event*) {
  if (enabled && layout) layout->OnTouchMoved(touch->getLocation());
}

void GenericDialog::OnTouchEndedInner(engine::Touch* touch, engine::Event*) {
  if (enabled && layout) layout->OnTouchEnded(touch->getLocation());
}

// Not tied to enabled: a press that began before the dialog was disabled can still be dropped.
void GenericDialog::OnTouchCancelledInner(engine::Touch*, engine::Event*) {
  if (layout) layout->OnTouchCancelled();
}

void GenericDialog::BuildLayout(const LayoutSteps& steps) {
  layout = QelLayout::create();
  layout->Parse(steps.name);
  layout->Render();
  const engine::Vec2 scale = QelSharedSettings::posScale;
  if (steps.repositionCenter) layout->RepositionForResolution("GROUP_CENTER", scale);
  // The larger factor is used, so with a scale of (1.2, 1.5) the background is rescaled by 1.5.
  if (steps.rescaleBackground) layout->RescaleForResolution("PIC_BG", std::max(scale.x, scale.y));
  if (steps.snapCenter) layout->SnapToCenter("GROUP_CENTER");
  if (steps.snapRight) layout->SnapToRight("GROUP_RIGHT");
  if (steps.snapLeft) layout->SnapToLeft("GROUP_LEFT");
  if (steps.snapTop) layout->SnapToTop("GROUP_TOP");
  addChild(layout);
}

void GenericDialog::SetButtonShown(const char* key, bool shown) {
  auto* button = layout ? dynamic_cast<QelLayoutButton*>(layout->GetLayoutItem(key)) : nullptr;
  if (!button) return;
  button->setVisible(shown);
  button->SetIsEnabled(shown);
}
