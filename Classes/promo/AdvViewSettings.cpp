/*
 * Turns one settings element into a view record. A number that is missing or refused leaves its
 * field at the default, while a refused file name becomes empty. The name check matters because
 * AdvCompanySettings builds paths from filesName.
 */
#include "promo/AdvViewSettings.h"

#include <cmath>
#include <cstdlib>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/particles/engXmlNode.h"
#include "engine/base/Log.h"
#include "promo/AdvCompanySettings.h"

namespace {

// atof, but a number that does not fit a float keeps the default: a scale of infinity would
// poison every position computed from it.
bool Number(const engXmlNode& element, const char* name, float* value) {
  const char* text = element.Get(name);
  if (!text) return false;
  float number = std::strtof(text, nullptr);
  // A text such as 1e50 becomes infinity and is refused, as is nan; the caller's value is written
  // only after this test.
  if (!std::isfinite(number)) return false;
  *value = number;
  return true;
}

std::string FileName(const engXmlNode& element, const char* name) {
  const char* text = element.Get(name);
  if (!text || !*text) return "";
  if (!QelHelpers::IsPlainName(text)) {
    engine::log("Crosspromo: refusing the file name %s", text);
    return "";
  }
  return text;
}

}  // namespace

AdvViewSettings AdvViewSettings::FromXml(const engXmlNode& element) {
  AdvViewSettings view;
  view.filesName = FileName(element, "filesName");
  float a = 0, b = 0;
  // A size is taken only as a pair: w without h leaves the default, even though a was already
  // written.
  if (Number(element, "w", &a) && Number(element, "h", &b)) view.size = engine::Size(a, b);
  if (Number(element, "hitW", &a) && Number(element, "hitH", &b)) view.hitSize = engine::Size(a, b);
  Number(element, "scale", &view.scale);
  if (const char* text = element.Get("appearAnim")) view.appearAnim = text;
  if (const char* text = element.Get("idleAnim")) view.idleAnim = text;
  view.particlesName = FileName(element, "particlesName");
  // Without an accepted particle file name the offset and the scale are not read.
  if (!view.particlesName.empty()) {
    if (Number(element, "particlesOffX", &a) && Number(element, "particlesOffY", &b)) {
      view.particlesOffset = engine::Vec2(a, b);
    }
    Number(element, "particlesScale", &view.particlesScale);
  }
  return view;
}
