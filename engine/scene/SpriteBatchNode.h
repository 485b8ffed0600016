#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A parent for sprites on one texture. The renderer already merges consecutive draws of one
// texture, so the children simply draw themselves; the capacity is only a hint.
class SpriteBatchNode : public Node {
 public:
  static constexpr size_t kDefaultCapacity = 29;

  // Null when the picture is missing.
  static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
  static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                            size_t capacity = kDefaultCapacity);
  ~SpriteBatchNode() override;

  using Node::init;
  bool init(Texture2D* texture, size_t capacity);
  Texture2D* getTexture() const { return texture_; }

 private:
  Texture2D* texture_ = nullptr;
};

}  // namespace engine
