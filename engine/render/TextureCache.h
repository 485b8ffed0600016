#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// Shares one texture per picture file. Keys are full paths, so "a//b.png" and "a/b.png"
// name the same texture.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A relative path goes through the search paths. The cache holds the texture; null (and a
  // log line) when the file is missing or not a picture.
  Texture2D* addImage(const std::string& path);
  Texture2D* getTextureForKey(const std::string& path) const;
  void removeTexture(Texture2D* texture);
  // Drops the textures nobody else holds.
  void removeUnusedTextures();
  void removeAllTextures();

 private:
  std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace engine
