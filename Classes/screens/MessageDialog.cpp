#include "screens/MessageDialog.h"

#include "QeLayout/QelLayout.h"

MessageDialog* MessageDialog::create() { return engine::createAutoreleased<MessageDialog>(); }

bool MessageDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"MessageBox", false, false, false, false, false, false});
  layout->SetButtonCallback("BUTTON_OK", this, &MessageDialog::OkButtonClicked);
  return true;
}

// The box has no way out of its own: whoever opens it closes it.
void MessageDialog::OkButtonClicked(engine::Ref*) {}

void MessageDialog::SetText(const char* title, const char* message) {
  if (title) layout->SetString("TEXT_TITLE", title);
  if (message) layout->SetString("TEXT_MESSAGE", message);
}
