#pragma once

#include <string>

// The seam for an analytics service. Sending has no effect in this build.
class FlurryWrapper {
 public:
  static void Init();
  static void SendEvent(std::string name);
  static void SendEvent(std::string name, std::string parameter);
};
