/*
 * Builds and takes down the surroundings of each tile test. SetUp saves the search paths and the
 * graphics scale before it changes them, and TearDown puts both back, since they outlive a single
 * test. The helpers then add tiles to the board node that SetUp hung in the running scene.
 */
#include "TileFixture.h"

#include "QeLayout/particles/EngParticlesNode.h"
#include "app/GameApplication.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "level/CellSprite.h"
#include "QeLayout/QelSharedSettings.h"

void TileTest::SetUp() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  savedPaths_ = files->getSearchPaths();
  files->setSearchPaths({std::string(ASSET_DIR) + "/"});
  savedGfxScale_ = QelSharedSettings::gfxScale;
  QelSharedSettings::gfxScale = 0.5f;
  engine_ = std::make_unique<HeadlessEngine>(engine::Size(768, 1024), engine::Size(768, 1024));
  GameApplication::LoadFonts();
  manager_ = std::make_unique<engParticleManager>(&api_);
  CParticleAPI::Install(manager_.get());
  board_ = engine::Node::create();
  engine_->scene()->addChild(board_);
}

void TileTest::TearDown() {
  // The engine is destroyed before the static particle pointers are cleared; manager_ itself lives
  // until the fixture goes.
  engine_.reset();
  CParticleAPI::g_manager = nullptr;
  CParticleAPI::renderer = nullptr;
  CParticleAPI::node = nullptr;
  QelSharedSettings::gfxScale = savedGfxScale_;
  engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
}

CellSprite* TileTest::AddTile(const std::string& letter, float x, float y) {
  CellSprite* tile = CellSprite::create();
  tile->Init(letter);
  tile->setPosition(x, y);
  // Tiles rest at z-order 2, below the 3 that a selected tile gets.
  board_->addChild(tile, 2);
  return tile;
}

CellSprite* TileTest::AddTileAt(int row, int col) {
  CellSprite* tile = AddTile("A");
  tile->myPosRow = row;
  tile->myPosCol = col;
  return tile;
}

int TileTest::ParticleChildren(const engine::Node* node) {
  int count = 0;
  for (const engine::Node* child : node->getChildren()) {
    // Counts direct children only, not particles deeper in the tree.
    if (dynamic_cast<const EngParticlesNode*>(child)) ++count;
  }
  return count;
}
