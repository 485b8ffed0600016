/*
 * Holds the input flag and the delayed close: marking disables at once, and unmarking clears the
 * timer but leaves the layer disabled until Enable is called.
 */
#include "screens/LayersStackChild.h"

void LayersStackChild::Enable() { enabled = !markedForClose; }

void LayersStackChild::Disable() { enabled = false; }

void LayersStackChild::MarkForClose(float delay) {
  markedForClose = true;
  closeDelay = delay;
  Disable();
}

void LayersStackChild::UnmarkForClose() {
  closeTimer = 0;
  markedForClose = false;
}

bool LayersStackChild::IsMarkedForClose() const { return markedForClose; }

bool LayersStackChild::IncCloseTimer(float dt) {
  if (!markedForClose) return false;
  closeTimer += dt;
  return closeTimer > closeDelay;
}
