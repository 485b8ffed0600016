#include "QeLayout/QelLayoutManager.h"

#include "QeLayout/particles/engXml.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

QelLayoutManager* QelLayoutManager::m_instance = nullptr;

QelLayoutManager* QelLayoutManager::GetInstance() {
  if (!m_instance) m_instance = new QelLayoutManager();
  return m_instance;
}

namespace {
std::string ReadLayoutFile(const std::string& path) {
  auto* files = engine::FileUtils::getInstance();
  std::string full = files->fullPathForFilename(path);
  return full.empty() ? std::string() : files->getStringFromFile(full);
}
}  // namespace

void QelLayoutManager::LoadXml(const char* name) {
  const std::string layout = name ? name : "";
  auto document = std::make_unique<engXml>();
  std::string prefix = GetLangFolderPrefix();
  std::string text;
  // With no prefix the first form would name a file at the root of the file system.
  if (!prefix.empty()) text = ReadLayoutFile(prefix + "/Layouts/" + layout + ".xml");
  if (text.empty()) text = ReadLayoutFile("Layouts/" + layout + ".xml");
  if (text.empty()) {
    // Stored empty all the same: a screen built from it shows nothing, so say which it is.
    engine::log("Missing layout %s: Layouts/%s.xml not found", layout.c_str(), layout.c_str());
  } else {
    document->Parse(text.c_str());
    if (!document->IsValid()) {
      engine::log("Invalid xml %s", layout.c_str());
      return;
    }
  }
  documents[layout] = document.get();
  owned.push_back(std::move(document));
}

engXml* QelLayoutManager::GetXmlByName(const std::string& name) const {
  auto it = documents.find(name);
  return it == documents.end() ? nullptr : it->second;
}

void QelLayoutManager::Clear() {
  documents.clear();
  owned.clear();
}

std::string QelLayoutManager::GetLangFolderPrefix() const { return std::string(); }
