#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "support/HeadlessEngine.h"

class CellSprite;
namespace engine {
class Node;
}

// The real engine headless on the built assets, with the launch's fonts, particle manager and
// graphics scale, and a board node in the running scene for tiles to stand on.
class TileTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;

  void SetUp() override;
  void TearDown() override;

  // An initialised tile on the board at a position.
  CellSprite* AddTile(const std::string& letter, float x = 100, float y = 100);
  // A tile with a solution cell, for piece geometry.
  CellSprite* AddTileAt(int row, int col);
  void Advance(float seconds) { engine_->step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  // How many particle nodes the node has as children.
  static int ParticleChildren(const engine::Node* node);

  std::unique_ptr<HeadlessEngine> engine_;
  engine::Node* board_ = nullptr;

 private:
  CParticleAPI api_;
  std::unique_ptr<engParticleManager> manager_;
  std::vector<std::string> savedPaths_;
  float savedGfxScale_ = 1;
};
