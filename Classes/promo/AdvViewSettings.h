#pragma once

#include <string>

#include "engine/base/Geometry.h"

class engXmlNode;

// How one promoted company is shown on one screen, as its package describes it.
struct AdvViewSettings {
  bool notFound = false;
  std::string particlesName;
  engine::Vec2 particlesOffset;
  float particlesScale = 1.0f;
  float scale = 1.0f;
  engine::Size size;
  engine::Size hitSize;
  std::string filesName;
  std::string appearAnim;
  std::string idleAnim = "default";

  // A "settings" element of a package description. The file names become paths in the
  // company folder: one that is not a plain name is dropped (logged), so nothing outside is read.
  static AdvViewSettings FromXml(const engXmlNode& element);
};
