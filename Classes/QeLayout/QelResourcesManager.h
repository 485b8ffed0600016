#pragma once

#include <string>

namespace engine {
class Texture2D;
}

// Picture names of the layouts (no extension) to textures: PNG before JPEG, a language
// folder's own version first.
class QelResourcesManager {
 public:
  static QelResourcesManager* GetInstance();
  // Null when no form of the picture loads.
  engine::Texture2D* GetTextureForName(const char* name);

 private:
  QelResourcesManager() = default;
};
