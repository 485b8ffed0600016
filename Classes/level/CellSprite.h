#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "puzzle/GridPos.h"

namespace engine {
class Sprite;
}
class EngParticlesNode;
class QelFont;

// One letter tile of the board: box, solved box, flash overlay, shadow and letter, plus the
// bookkeeping of where the tile belongs and which word letters it carries. Anchored at its
// centre; its content size is the box picture's at the graphics scale.
class CellSprite : public engine::Node {
 public:
  // Null when it cannot be made.
  static CellSprite* create();
  bool init() override;

  // Builds the visuals for one letter and clears the bookkeeping.
  void Init(const std::string& letter);

  // Solved stays set; a tile already solved ignores the call.
  void SetSolved(bool sparkle);
  void PlaySolvedEffect(bool sparkle);

  // Overlay flashes; a flash asked for while another runs is ignored.
  void PlayCorrectEffect();
  void PlayCorrectEffect2();
  void PlayWrongEffect2();
  void PlayFlashEffect();
  void StopEffect();
  void HideEffectsSprite();

  void PlayWinParticles();
  void KillWinEffect();

  // Lift and drop the faces; lifting records the start point.
  void SetSelected();
  void UnsetSelected();
  void SetFaded();
  void UnsetFaded();
  void UpdateShadowPosition();

  // The whole tile fades together.
  void setOpacity(uint8_t opacity) override;

  // Hint connectors: the right and bottom ones point to a partner tile. A side that already
  // has a connector keeps it (and its partner).
  void SetRightHintConnector(CellSprite* partner, const engine::Color3B& color);
  void SetLeftHintConnector(const engine::Color3B& color);
  void SetTopHintConnector(const engine::Color3B& color);
  void SetBottomHintConnector(CellSprite* partner, const engine::Color3B& color);
  // Connector points in the tile's own space; they shift while the tile is lifted.
  engine::Vec2 GetRightHintConnectorPos() const;
  engine::Vec2 GetLeftHintConnectorPos() const;
  engine::Vec2 GetTopHintConnectorPos() const;
  engine::Vec2 GetBottomHintConnectorPos() const;
  void ResetHorHintConnectors();
  void ResetVerHintConnectors();

  // Joints between tiles of one piece; no joint pictures are drawn, so the setters do nothing.
  void ResetConnectors();
  void SetRightConnector();
  void SetTopConnector();

  // Solution cell: where the letter belongs in the solved grid.
  int myPosRow = -1;
  int myPosCol = -1;
  // Place inside the piece's bounding box, set by SegmentDefinition::Recalc.
  GridPos segmentPos;
  // The generator's cell-tree children of the solution cell.
  std::vector<GridPos> gridPositions;

  QelFont* letterLabel = nullptr;
  engine::Sprite* box = nullptr;
  engine::Sprite* solvedBox = nullptr;
  engine::Sprite* effectsBox = nullptr;
  engine::Sprite* shadow = nullptr;

  engine::Sprite* rightHintConnector = nullptr;
  engine::Sprite* leftHintConnector = nullptr;
  engine::Sprite* topHintConnector = nullptr;
  engine::Sprite* bottomHintConnector = nullptr;
  CellSprite* rightHintPartner = nullptr;
  CellSprite* bottomHintPartner = nullptr;

  bool solved = false;
  std::string letter;
  bool selected = false;
  // The board cell the tile stands on now.
  int row = -1;
  int col = -1;
  int horWordIndex = -1;
  int horLetterIndex = -1;
  bool horLetterEdge = false;
  int verWordIndex = -1;
  int verLetterIndex = -1;
  bool verLetterEdge = false;
  // Position in the board when the piece was lifted.
  engine::Vec2 startPoint;

  engine::Sprite* rightConnector = nullptr;
  engine::Sprite* topConnector = nullptr;

  // The "coin_pick up" effect playing on the tile, a child of it.
  EngParticlesNode* sparkle = nullptr;

 private:
  // False while a flash runs; otherwise shows the overlay, transparent, ready for one.
  bool BeginFlash(const engine::Color3B& color, bool additive);
  // Ends any sparkle, then plays a new one for `seconds`.
  void StartSparkle(int z, float seconds);
  // Faces, joints and connectors at their lifted or resting places.
  void PlaceFaces();
  // Scales the letter so that it stays on the box.
  void FitLetter();
  engine::Sprite* MakeHintConnector(const engine::Vec2& position, const engine::Color3B& color);
};
