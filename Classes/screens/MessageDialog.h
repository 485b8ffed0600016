#pragma once

#include "screens/GenericDialog.h"

// A title and a message given by the caller.
class MessageDialog : public GenericDialog {
 public:
  static MessageDialog* create();
  bool init() override;

  void OkButtonClicked(engine::Ref* sender);

  // Either may be null: that label is left as it is.
  void SetText(const char* title, const char* message);
};
