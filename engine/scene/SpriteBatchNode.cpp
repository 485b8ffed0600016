/*
 * Holds one reference to a texture for its whole life and otherwise acts as a plain node, with no
 * drawing code of its own.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
  return createWithTexture(Director::getInstance()->getTextureCache()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
  return createAutoreleased<SpriteBatchNode>(texture, capacity);
}

SpriteBatchNode::~SpriteBatchNode() {
  if (texture_) texture_->release();
}

// A null texture fails before anything is retained; the reference taken here is released in the
// destructor. The capacity is ignored.
bool SpriteBatchNode::init(Texture2D* texture, size_t) {
  if (!texture) return false;
  texture->retain();
  texture_ = texture;
  return true;
}

}  // namespace engine
