/*
 * Reads a company's view settings from its folder under the writable path and answers, by screen
 * index, which view applies, whether to show there and where the files lie. ParseXml has to fill
 * views first; until then the view is marked notFound and the file paths are empty.
 */
#include "promo/AdvCompanySettings.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "QeLayout/particles/engXml.h"
#include "engine/base/FileUtils.h"

bool AdvCompanySettings::ReadInteger(const char* text, int32_t* value) {
  if (!text || !*text) return false;
  // strtoll sets errno on overflow but does not clear it, so an old value would count as a
  // failure.
  errno = 0;
  char* end = nullptr;
  long long number = std::strtoll(text, &end, 10);
  // "12abc" stops before its end and 2147483648 is over the int32 limit; both are refused.
  if (errno != 0 || *end != '\0' || number < std::numeric_limits<int32_t>::min() ||
      number > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  *value = static_cast<int32_t>(number);
  return true;
}

bool AdvCompanySettings::ParseXml() {
  std::string text = engine::FileUtils::getInstance()->getStringFromFile(GetFolderPath() + "/" + name + ".xml");
  engXml xml;
  if (text.empty() || !xml.Parse(text.c_str())) return false;
  views.clear();
  for (engXmlNode child = xml.Root().Child("settings"); child.Valid(); child = child.Next("settings")) {
    views.push_back(AdvViewSettings::FromXml(child));
  }
  return true;
}

AdvViewSettings AdvCompanySettings::GetSettingsForScreen(int index) const {
  // With two views, index 3 falls through to view 0, and so does -1.
  if (index >= 0 && static_cast<size_t>(index) < views.size()) return views[index];
  if (!views.empty()) return views[0];
  AdvViewSettings none;
  none.notFound = true;
  return none;
}

bool AdvCompanySettings::ShowAtScreen(int index) const {
  // One character stands for each screen: "101" allows 0 and 2 but not 1, and an index past the
  // end is refused.
  return index >= 0 && static_cast<size_t>(index) < screen.size() && screen[index] != '0';
}

std::string AdvCompanySettings::GetFolderPath() const {
  return engine::FileUtils::getInstance()->getWritablePath() + "adv_" + name;
}

std::string AdvCompanySettings::FilePath(int index, const char* extension) const {
  AdvViewSettings view = GetSettingsForScreen(index);
  if (view.notFound || view.filesName.empty()) return "";
  return GetFolderPath() + "/" + view.filesName + extension;
}

std::string AdvCompanySettings::GetJsonPath(int index) const { return FilePath(index, ".json"); }

std::string AdvCompanySettings::GetAtlasPath(int index) const { return FilePath(index, ".atlas"); }
