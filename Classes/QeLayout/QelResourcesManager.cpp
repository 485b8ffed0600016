/*
 * Turns a layout's picture name into a texture: it lists the possible file names by preference,
 * picks the first that exists and loads it through the director's texture cache. The language
 * prefix is read on each call, so a change applies from the next look-up.
 */
#include "QeLayout/QelResourcesManager.h"

#include <vector>

#include "QeLayout/QelLayoutManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"

QelResourcesManager* QelResourcesManager::GetInstance() {
  static QelResourcesManager* instance = new QelResourcesManager();
  return instance;
}

engine::Texture2D* QelResourcesManager::GetTextureForName(const char* name) {
  const std::string picture = name ? name : "";
  const std::string prefix = QelLayoutManager::GetInstance()->GetLangFolderPrefix();
  // With prefix "de" and name "logo" the order is de/logo.png, logo.png, de/logo.jpg, logo.jpg, so
  // a common PNG wins over a language folder's JPEG.
  std::vector<std::string> candidates;
  // Without a prefix the prefixed forms would name files at the root of the file system.
  for (const char* extension : {".png", ".jpg"}) {
    if (!prefix.empty()) candidates.push_back(prefix + "/" + picture + extension);
    candidates.push_back(picture + extension);
  }
  // If no candidate exists, the plain .jpg name still goes to the cache, and its failed load gives
  // the null result.
  std::string chosen = candidates.back();
  auto* files = engine::FileUtils::getInstance();
  for (const std::string& candidate : candidates) {
    if (files->isFileExist(candidate)) {
      chosen = candidate;
      break;
    }
  }
  return engine::Director::getInstance()->getTextureCache()->addImage(chosen);
}
