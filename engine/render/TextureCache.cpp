/*
 * Maps normalised full paths to textures and holds one reference to each, so repeated requests for
 * a file share one Texture2D. addImage takes that reference; the remove methods and the destructor
 * give it back, and a texture held elsewhere outlives its entry.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// One spelling per file: doubled slashes and "./" parts removed.
std::string normalise(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  size_t i = 0;
  while (i < path.size()) {
    // "a//./b.png" becomes "a/b.png": the second slash is dropped, then "./" is skipped because
    // out ends in a slash. In "a./b" the dot follows a letter and stays.
    if (path[i] == '/') {
      if (out.empty() || out.back() != '/') out += '/';
      ++i;
    } else if (path.compare(i, 2, "./") == 0 && (out.empty() || out.back() == '/')) {
      i += 2;
    } else {
      out += path[i++];
    }
  }
  return out;
}

}  // namespace

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string fullPath = normalise(FileUtils::getInstance()->fullPathForFilename(path));
  if (fullPath.empty()) {
    log("TextureCache: %s not found", path.c_str());
    return nullptr;
  }
  auto it = textures_.find(fullPath);
  if (it != textures_.end()) return it->second;
  Texture2D* texture = Texture2D::createWithFile(fullPath);
  if (!texture) {
    log("TextureCache: cannot load %s", fullPath.c_str());
    return nullptr;
  }
  // createWithFile returns an autoreleased texture, which would not last without this reference.
  texture->retain();
  textures_[fullPath] = texture;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
  std::string fullPath = normalise(FileUtils::getInstance()->fullPathForFilename(path));
  auto it = textures_.find(fullPath);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      textures_.erase(it);
      // Released after the erase, as this may destroy the texture.
      texture->release();
      return;
    }
  }
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& entry : textures_) entry.second->release();
  textures_.clear();
}

}  // namespace engine
