#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QeLayout/particles/rect2.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "puzzle/GridPos.h"
#include "screens/LayersStackChild.h"

namespace engine {
class DrawNode;
class Event;
class EventMouse;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class CellSprite;
class Crossword;
class EngParticlesNode;
class QelLayout;
class SegmentDefinition;
struct ThemeDef;
class TransFont;
class WordRun;

// The level screen: the board of letter tiles and pieces, the top bar, the study strip and
// the level-complete panel, and every piece of state of the level in play. Its operations
// are spread over one source file per concern (LevelBuild.cpp, LevelTouch.cpp, ...).
class LevelLayer : public engine::Layer, public LayersStackChild {
 public:
  // Pixel side of a board cell at content scale 1.
  static constexpr int kBaseCellSize = 50;
  // Most cells a board side has, whatever the window: twice the largest crossword side. The
  // level record is refused beyond it, so a board never outgrows what the next launch reads.
  static constexpr int kMaxBoardSide = 256;

  static LevelLayer* create();
  ~LevelLayer() override;
  bool init() override;
  void update(float dt) override;

  // State and controls (LevelLayer.cpp).
  void Init();
  void Enable() override;
  void Disable() override;
  void HintsButtonClicked(engine::Ref* sender);
  void BackButtonClicked(engine::Ref* sender);
  void CoinsButtonClicked(engine::Ref* sender);
  void UpdateMoney();
  void CallRater();
  // In cells, end-exclusive: x first occupied row, y first occupied column, width last
  // occupied row + 1, height last occupied column + 1.
  rect2<float> GetContentRect() const;
  void Centrize(float scale, float duration);
  void Reset();

  // Build (LevelBuild.cpp).
  void RenderNextRiddle(bool first);
  void CommonInit(int rows, int cols);
  engine::Vec2 GetPositionForRowCol(int row, int col) const;
  void UpdateGrid();
  void ShuffleSegments();
  void MoveSegmentsToCenter();
  void RecalcMinScale();
  // Grid access that never leaves the board: null, and false, off it.
  bool IsOnBoard(int row, int col) const;
  CellSprite* CellAt(int row, int col) const;
  // One tile per crossword cell and one piece per crossword segment, at their solution cells;
  // needs wordTexts and CommonInit first.
  void MakeTiles(const Crossword& crossword);

  // Store pictures (LevelScreenshot.cpp): in place of the build's scattering, a number of
  // words (by ScreenshotAutomator::step, all of them when all) are assembled in one piece
  // each before the pieces are scattered; 2 s later the word check lights them.
  void ShuffleSegmentsForScreenshot(bool all);
  void CheckForScreenshotMode();

  // Save record (LevelSaveRecord.cpp).
  void Save();
  bool RenderFromSave(bool first);

  // Titles and the study strip (LevelTitles.cpp).
  void UpdateTitles();
  // A trail from a solved word to its translation, which lights up when the trail arrives.
  void FlyToTranslation(TransFont* label, const std::vector<CellSprite*>& run, bool horizontal);

  // Background and appearance (LevelBackground.cpp).
  void RenderCellsBg(bool first);
  // One decor picture at the cursor along an edge, or a gap; the cursor moves on either way.
  // uses counts the pictures placed so far around the board.
  engine::Sprite* MakeDecorSprite(float* cursor, std::map<std::string, int>* uses, bool horizontal);
  // The tiles pop in row by row from the bottom.
  void AppearanceAnimation();
  // Flashes the pieces one after another, without the pop-in.
  void AppearanceAnimation2();
  // Covers the board with the next test background, or with none after the last one.
  void UpdateBg();
  engine::Color3B GetRandomColor() const;
  void PlayDiceSound();

  // Completion (LevelCompletion.cpp).
  bool CheckForWin() const;
  void WinHandler();
  void ShowLevelComplete();
  void HideLevelComplete();
  void HideLevelComplete2();
  void HideUI();
  void ShowUI();
  void PlayLC1();
  void PlayLC2();
  void PlayLC3();
  void PulseEffect();
  void CrosswordWinEffect();
  // Ignores every press after the first of a win.
  void ContinueButtonClicked(engine::Ref* sender);
  void WinHandler2();
  void WinHandler3();
  void PlayRespawnSound();

  // Touch, drag, pan and zoom (LevelTouch.cpp).
  bool OnTouchBegan(engine::Touch* touch, engine::Event* event);
  void OnTouchEnded(engine::Touch* touch, engine::Event* event);
  // Counts the finger off and drops its piece like an end, but no button takes it as a tap.
  void OnTouchCancelled(engine::Touch* touch, engine::Event* event);
  void OnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void OnTouchMoved(engine::Touch* touch, engine::Event* event);
  void OnMouseWheel(engine::EventMouse* event);
  void Rescale(float delta, const engine::Vec2& centre);
  bool MoveLevel(const engine::Vec2& offset);
  void MoveCell(const engine::Vec2& offset);
  bool BottomMoveBy(float step, float* reported);
  GridPos GetRowColForPosition(const engine::Vec2& point) const;
  engine::Vec2 GetAlignedPosition(const engine::Vec2& point) const;
  void UpdateGridOrder();
  SegmentDefinition* GetSegmentForCell(CellSprite* cell) const;

  // Snapping and placement (LevelSnapping.cpp).
  void DeselectSegment();
  bool IsSegmentAllowed();
  bool IsSegmentAllowedWithOffset(const engine::Vec2& offset);
  void AlignSegment();
  void UpdateGridWOParams();
  void UpdateGrid(SegmentDefinition* segment);
  CellSprite* GetCellForIndexes(int wordId, int letterIndex) const;

  // Word check, merging and rewards (LevelWordCheck.cpp).
  void CheckGrid(SegmentDefinition* segment);
  void CheckGridBySegment(SegmentDefinition* segment);
  bool CheckGrid(CellSprite* cell);
  bool CheckGridByLetters(GridPos pos);
  void CreateNewSegment(const std::vector<SegmentDefinition*>& pieces);
  void CentrizeToWord(int wordId, float time);
  engine::Vec2 CentrizeTrans(TransFont* label, float time);
  void RunCoin(const engine::Vec2& point);
  void PlayCoinSound();
  void MoveToUnsolvedTranslation();

  // Hints (LevelHints.cpp).
  void UpdateHintsLayer();
  static constexpr double kFullHintPrice = 90;
  static constexpr double kPartialHintPrice = 60;
  // Links every seam (full) or one open seam of a random unsolved word and charges its price;
  // false, and nothing charged, when no word has a seam left to link.
  bool GetHint(bool full);

  // The free hint (LevelShare.cpp): fit the board, picture the screen into kSharePicture in
  // the writable folder, then hand it to the host's share view, each step a frame later.
  static constexpr const char* kSharePicture = "lastShare.png";
  void FBHint();
  void FBHint2();
  void ShowFacebookDialog();
  void LinkSeam(const std::vector<WordRun>& runs, int seam, bool horizontal);
  // The hints' search: a random unsolved word, tried in turn, until one has a seam not yet
  // linked. Gives the word's direction and its runs of letters per piece; false when no word
  // has an open seam.
  bool FindWordWithOpenSeam(bool* horizontal, std::vector<WordRun>* runs);
  // Seam k lies between runs k and k + 1; open while its left (top) tile has no partner.
  static bool IsSeamOpen(const std::vector<WordRun>& runs, int seam, bool horizontal);

  // Idle hint hand (LevelIdleHand.cpp).
  void ShowAdditionalHand();
  void KillTutorialHand();

  // Tutorial (LevelTutorial.cpp).
  void ShuffleSegmentsForTutorial();
  void FinishTutorial();

  QelLayout* mainLayout = nullptr;
  QelLayout* completeLayout = nullptr;
  engine::Node* board = nullptr;
  engine::Node* cellsBg = nullptr;
  engine::Node* transStrip = nullptr;
  engine::DrawNode* hintsLayer = nullptr;
  int32_t cellSize = 0;
  CellSprite* touchedCell = nullptr;
  SegmentDefinition* selectedSegment = nullptr;
  std::vector<CellSprite*> cells;
  std::vector<SegmentDefinition*> segments;
  // [row][col]; read it through CellAt.
  std::vector<std::vector<CellSprite*>> grid;
  std::vector<int32_t> solvedWords;
  std::map<int32_t, std::string> wordTexts;
  std::vector<TransFont*> transLabels;
  engine::Size boardSize;
  GridPos gridSize;
  int32_t bgIndex = 0;
  GridPos riddleSize;
  int32_t packId = 0;
  float maxScale = 0;
  float minScale = 0;
  bool won = false;
  int32_t boardTop = 0;
  float panVelocityX = 0;
  float panVelocityY = 0;
  int32_t panSamples = 1;
  bool panning = false;
  engine::Vec2 lastTouch;
  int32_t touchCount = 0;
  std::map<int32_t, engine::Touch*> touches;
  SegmentDefinition* tutorialSegment1 = nullptr;
  SegmentDefinition* tutorialSegment2 = nullptr;
  CellSprite* tutorialCell1 = nullptr;
  CellSprite* tutorialCell2 = nullptr;
  int32_t tutorialState = -1;
  engine::Sprite* tutorialHand = nullptr;
  bool tutorialBlocked = false;
  EngParticlesNode* fireflies = nullptr;
  float idleTime = 0;
  float stripVelocity = 0;
  int32_t stripSamples = 1;
  bool stripDragging = false;
  int32_t testBgIndex = 0;

 private:
  // The continue button was pressed since the last win began.
  bool continuePressed = false;
  // Off while a staged board is checked: its words pay straight to the counter.
  bool coinsFly = true;
  // Touch end and cancel (LevelTouch.cpp).
  void FinishTouch(engine::Touch* touch, bool cancelled);
  // The study strip's flick, sampling and spring-back of one frame.
  void UpdateStrip();
  // Whether every tile of selectedSegment, moved by minus the offset, keeps its edges on the
  // board: the one rule of a drag step and of a drop's one-cell move.
  bool SegmentFitsBoard(const engine::Vec2& offset) const;
  // Swaps the pieces of the right and the wrong tile when their shapes match (LevelWordCheck.cpp).
  void ExchangeSegments(CellSprite* correct, CellSprite* wrong);
  // Frees the pieces and the grid and takes the tiles off the board.
  void ClearLevel();
  // A square board of side cells, its grid empty.
  void SetBoardSide(int side);
  // Shuffles the pieces and packs them on the smallest square that holds a slot of
  // slot(piece) rows and columns for each, the board grown to it when larger; slot is
  // called anew for every square tried.
  void PackSegments(const std::function<GridPos(const SegmentDefinition&)>& slot);
  // The tutorial group shown, its row laid out and its panel tinted (LevelTutorial.cpp).
  void ShowTutorialText();
  // Starts the hand's next slide from the movable piece to its place once the last one ended.
  void UpdateTutorialHand();
  // Zoom limits and the view of a level just built: out to minScale first when first, then
  // the fit scale (LevelBuild.cpp).
  void FitView(bool first);
  // The study strip's label of the word uid in the interface language, at x, which moves on
  // past it (LevelBuild.cpp).
  void AddTransLabel(const ThemeDef& theme, int uid, float* x);
  // The study generator found no level: the theme is finished, or (words left that cannot
  // be laid out) a dead end; either way the screen closes.
  void EndTheme(ThemeDef* theme);
};
