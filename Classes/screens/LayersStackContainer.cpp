/*
 * Works on a vector whose back is the top layer: popping drops only the pointer and leaves the
 * node itself alone, and popping an empty stack has no effect.
 */
#include "screens/LayersStackContainer.h"

#include <algorithm>

void LayersStackContainer::PushLayer(engine::Node* layer) { layers.push_back(layer); }

void LayersStackContainer::PopLayer() {
  if (!layers.empty()) layers.pop_back();
}

engine::Node* LayersStackContainer::GetLastLayer() const { return layers.empty() ? nullptr : layers.back(); }

engine::Node* LayersStackContainer::GetPrelastLayer() const {
  return layers.size() < 2 ? nullptr : layers[layers.size() - 2];
}

bool LayersStackContainer::IsOnStack(const engine::Node* layer) const {
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}
