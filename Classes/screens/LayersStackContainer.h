#pragma once

#include <vector>

namespace engine {
class Node;
}

// The stack of open layers, bottom first. It does not own the layers: they are children
// of the scene.
class LayersStackContainer {
 public:
  virtual ~LayersStackContainer() = default;

  virtual void PushLayer(engine::Node* layer);
  virtual void PopLayer();
  virtual void EnableLastLayer() = 0;
  virtual void DisableLastLayer(bool hide) = 0;
  virtual void CloseLastLayer() = 0;
  // Null when the stack is empty.
  virtual engine::Node* GetLastLayer() const;
  // The entry under the top one; null with fewer than two entries.
  virtual engine::Node* GetPrelastLayer() const;

  bool IsOnStack(const engine::Node* layer) const;

  std::vector<engine::Node*> layers;
};
