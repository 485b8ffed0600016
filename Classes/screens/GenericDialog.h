#pragma once

#include "engine/scene/Layer.h"
#include "screens/LayersStackChild.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class QelLayout;

// The base of every dialog: a stacked layer showing one layout, whose buttons take touches
// only while the dialog is the enabled layer.
class GenericDialog : public engine::Layer, public LayersStackChild {
 public:
  // The touch listener; the concrete dialog builds its layout after this.
  bool init() override;

  virtual bool OnTouchBeganInner(engine::Touch* touch, engine::Event* event);
  virtual void OnTouchMovedInner(engine::Touch* touch, engine::Event* event);
  virtual void OnTouchEndedInner(engine::Touch* touch, engine::Event* event);
  // A cancelled touch drops the press without firing, so no button stays pressed.
  virtual void OnTouchCancelledInner(engine::Touch* touch, engine::Event* event);

  QelLayout* GetLayout() const { return layout; }

  QelLayout* layout = nullptr;

 protected:
  // How a dialog fits its layout to the window, in the order the steps run.
  struct LayoutSteps {
    const char* name;
    bool repositionCenter;
    bool rescaleBackground;
    bool snapCenter;
    bool snapRight;
    bool snapLeft;
    bool snapTop;
  };

  // Builds the layout, fits it to the window and adds it to the dialog.
  void BuildLayout(const LayoutSteps& steps);
  // Hides a button and takes it out of touch; nothing when the layout lacks it.
  void SetButtonShown(const char* key, bool shown);
};
