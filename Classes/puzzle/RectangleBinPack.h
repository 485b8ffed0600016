#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

// Guillotine packing of whole-number rectangles into one bin, first fit, depth first.
// The packer owns every node; Init and destruction release them, whatever their reference
// count says.
class RectangleBinPack {
 public:
  class PackNode : public engine::Ref {
   public:
    PackNode() = default;
    ~PackNode() override = default;

    PackNode* left = nullptr;
    PackNode* right = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  RectangleBinPack() = default;
  RectangleBinPack(const RectangleBinPack&) = delete;
  RectangleBinPack& operator=(const RectangleBinPack&) = delete;

  void Init(int width, int height);
  // The node where the rectangle was placed, or null when it does not fit.
  PackNode* Insert(int width, int height);
  PackNode* Insert(PackNode* node, int width, int height);
  uint64_t UsedSurfaceArea(const PackNode* node) const;
  float Occupancy() const;

  PackNode* root = nullptr;
  int binWidth = 0;
  int binHeight = 0;
  int usedWidth = 0;
  int usedHeight = 0;

 private:
  PackNode* NewNode(int x, int y, int width, int height);

  std::vector<std::unique_ptr<PackNode>> nodes_;
};
