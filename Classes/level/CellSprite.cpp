/*
 * Builds and animates one letter tile: a shadow, two box faces, an overlay for flashes and a
 * letter, all children of the node. create gives a bare node, and Init must run before the tile is
 * used, since methods such as PlaceFaces rely on the parts it makes. The selected flag drives the
 * layout: SetSelected and UnsetSelected change it, then PlaceFaces moves the faces, letter and
 * connectors. The flashes share effectsBox, which BeginFlash claims for one at a time, while
 * sparkle holds the current particle effect.
 */
#include "level/CellSprite.h"

#include <algorithm>
#include <new>
#include <utility>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Vec2;

namespace {

constexpr const char* kBoxPicture = "gfx/boxes/box.png";
constexpr const char* kSolvedBoxPicture = "gfx/boxes/box_gray.png";
constexpr const char* kShadowPicture = "gfx/boxes/boxShadow.png";
constexpr const char* kConnectorPicture = "gfx/connector/connector_c.png";
constexpr const char* kConnectorSpotPicture = "gfx/connector/connector_s.png";
constexpr const char* kSparkleEffect = "coin_pick up";
constexpr const char* kLetterFont = "PLORVANTIX";

// How far the faces move up and left while the piece is lifted.
constexpr float kLift = 5;
// The letter's scale on its tile.
constexpr float kLetterScale = 0.5f;
// Share of the tile's width a letter may take: wide letters (Щ, Ж, W) shrink to stay on
// the box's face instead of spilling over its rim.
constexpr float kLetterRoom = 0.88f;
// Margin inside the box's rim, as a share of the tile's height at its bottom and top: accents
// (Ä, Й) and tails (Ų, Ç) shrink the letter so that they stay inside it.
constexpr float kLetterEdge = 0.06f;
// How far the hint connectors move while the piece is lifted.
constexpr int kConnectorLift = 10;

// A sprite even when the picture is missing, so the tile keeps every part.
engine::Sprite* PictureSprite(const char* file) {
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setTexture(file);
  return sprite;
}

// The lowest and highest point of the label's glyphs in its parent's space.
std::pair<float, float> InkSpan(const QelFont* label) {
  const engine::Node* parent = label->getParent();
  const engine::SpriteBatchNode* batch = label->GetBatch();
  // Without a parent, a batch or glyphs both ends stay at the label's own y, and FitLetter then
  // finds nothing to shrink.
  std::pair<float, float> span(label->getPositionY(), label->getPositionY());
  if (!parent || !batch) return span;
  // The first point replaces the starting y instead of widening it, so the span covers the glyphs
  // alone even when they lie wholly above that y.
  bool any = false;
  for (const engine::Node* glyph : batch->getChildren()) {
    const engine::Rect box = glyph->getBoundingBox();
    for (float y : {box.getMinY(), box.getMaxY()}) {
      // A glyph's box is in the batch's space; going through world space brings in the label's
      // scale and position.
      const float at = parent->convertToNodeSpace(batch->convertToWorldSpace(Vec2(box.getMinX(), y))).y;
      span.first = any ? std::min(span.first, at) : at;
      span.second = any ? std::max(span.second, at) : at;
      any = true;
    }
  }
  return span;
}

// Takes the pointer by reference so that the member itself becomes null; the hint connector
// setters build a new sprite only when it is.
void RemovePart(engine::Sprite*& part) {
  if (!part) return;
  part->removeFromParent();
  part = nullptr;
}

engine::ActionInterval* EasedFade(float seconds, uint8_t opacity) {
  return engine::EaseSineOut::create(engine::FadeTo::create(seconds, opacity));
}

}  // namespace

CellSprite* CellSprite::create() {
  CellSprite* cell = new (std::nothrow) CellSprite();
  if (cell && cell->init()) {
    cell->autorelease();
    return cell;
  }
  // Covers both failures: a null cell from the non-throwing new, where delete does nothing, and an
  // init that returned false.
  delete cell;
  return nullptr;
}

bool CellSprite::init() { return engine::Node::init(); }

// Meant to run once per tile: a second call would add another set of children beside the first.
// The box comes before the layout, because the tile's size is the box's scaled size and the
// positions are worked out from it.
void CellSprite::Init(const std::string& newLetter) {
  letter = newLetter;
  const float gfxScale = QelSharedSettings::gfxScale;

  box = PictureSprite(kBoxPicture);
  solvedBox = PictureSprite(kSolvedBoxPicture);
  effectsBox = PictureSprite(kBoxPicture);
  shadow = PictureSprite(kShadowPicture);
  for (engine::Sprite* part : {box, solvedBox, effectsBox, shadow}) part->setScale(gfxScale);

  setContentSize(box->getContentSize() * gfxScale);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  const engine::Size size = getContentSize();

  shadow->setOpacity(250);
  addChild(shadow, 0);
  UpdateShadowPosition();

  // The order from back to front is shadow, box, solved box, flash, letter: the solved box covers
  // the plain one, and a flash tints the faces without hiding the letter.
  addChild(box, 1);
  addChild(solvedBox, 2);
  addChild(effectsBox, 3);
  solvedBox->setVisible(false);
  effectsBox->setVisible(false);
  for (engine::Sprite* face : {box, solvedBox, effectsBox}) face->setPosition(size.width / 2, size.height / 2);

  letterLabel = QelFont::create();
  letterLabel->Load(kLetterFont);
  letterLabel->SetVAlign(1);
  letterLabel->SetHAlign(1);
  letterLabel->SetString(letter.c_str(), false);
  letterLabel->setPosition(size.width / 2 - 1, size.height / 2 + 8);
  letterLabel->setColor(engine::Color3B(62, 132, 125));
  letterLabel->setOpacity(204);
  addChild(letterLabel, 4);
  // Needs the font, string, position and parent set above; InkSpan cannot measure a label that has
  // no parent.
  FitLetter();

  horWordIndex = horLetterIndex = verWordIndex = verLetterIndex = -1;
  horLetterEdge = verLetterEdge = false;
  selected = false;
  rightConnector = topConnector = nullptr;
  rightHintConnector = leftHintConnector = topHintConnector = bottomHintConnector = nullptr;
  rightHintPartner = bottomHintPartner = nullptr;
  solved = false;
}

// Shrinking about the label's own position keeps the lift's placement of it.
void CellSprite::FitLetter() {
  const engine::Size size = getContentSize();
  const float letterWidth = letterLabel->GetSize().width;
  const float room = kLetterRoom * size.width;
  // On a tile 100 wide the room is 88. A letter 160 wide takes 80 at half scale and keeps it; one
  // 220 wide would take 110, so its scale becomes 88 / 220 = 0.4.
  float scale = letterWidth * kLetterScale > room ? room / letterWidth : kLetterScale;
  // Set before InkSpan is called, which measures the glyphs as they currently stand.
  letterLabel->setScale(scale);
  const float y = letterLabel->getPositionY();
  const auto [low, high] = InkSpan(letterLabel);
  const float top = (1 - kLetterEdge) * size.height, bottom = kLetterEdge * size.height;
  float shrink = 1;
  // On a tile 100 high the top limit is 94 and the label sits at 58. Ink reaching 98 gives (94 -
  // 58) / (98 - 58) = 0.9. Requiring high > y keeps the divisor positive.
  if (high > top && high > y) shrink = std::min(shrink, (top - y) / (high - y));
  if (low < bottom && low < y) shrink = std::min(shrink, (y - bottom) / (y - low));
  // A label whose own y is at or past a limit gives zero or less; no scale about that point would
  // help, so the first one stays.
  if (shrink > 0 && shrink < 1) letterLabel->setScale(scale * shrink);
}

void CellSprite::SetSolved(bool withSparkle) {
  // A second solve would replay the look and start a second sparkle.
  if (solved) return;
  solved = true;
  PlaySolvedEffect(withSparkle);
}

void CellSprite::PlaySolvedEffect(bool withSparkle) {
  if (withSparkle) PlayCorrectEffect();
  solvedBox->setVisible(true);
  // Starts transparent so that the fade-in crosses the plain box's fade-out over the same 0.1
  // seconds.
  solvedBox->setOpacity(0);
  box->runAction(engine::FadeOut::create(0.1f));
  solvedBox->runAction(engine::FadeIn::create(0.1f));
  shadow->setScale(solvedBox->getScaleX(), solvedBox->getScaleY());
  letterLabel->setColor(engine::Color3B(154, 8, 4));
  letterLabel->setOpacity(236);
  // Depth 5 puts this sparkle in front of the letter, which is at 4.
  if (withSparkle) StartSparkle(5, 0.8f);
}

// Claims the shared overlay for one flash. While another is running it returns false and the
// caller drops its own flash instead of queuing it, so a tile solved in mid-flash gets no green
// one.
bool CellSprite::BeginFlash(const engine::Color3B& color, bool additive) {
  if (effectsBox->getNumberOfRunningActions() > 0) return false;
  // Set for each flash, since the one before may have left the other blend mode on the sprite.
  effectsBox->setBlendFunc(additive ? engine::BlendFunc::ADDITIVE : engine::BlendFunc::ALPHA_PREMULTIPLIED);
  effectsBox->setColor(color);
  effectsBox->setVisible(true);
  effectsBox->setOpacity(0);
  return true;
}

void CellSprite::PlayCorrectEffect() {
  if (!BeginFlash(engine::Color3B(0, 255, 0), false)) return;
  effectsBox->runAction(engine::Sequence::create(
      {EasedFade(0.2f, 255), EasedFade(0.2f, 0), engine::CallFunc::create(this, &CellSprite::HideEffectsSprite)}));
}

void CellSprite::PlayCorrectEffect2() {
  if (!BeginFlash(engine::Color3B(0, 255, 0), false)) return;
  // Lasts one second in all: 0.3 rising, 0.4 held and 0.3 falling. The hiding call comes last, so
  // the overlay stays visible through the whole fade.
  effectsBox->runAction(engine::Sequence::create({EasedFade(0.3f, 255), engine::DelayTime::create(0.4f),
                                                  EasedFade(0.3f, 0),
                                                  engine::CallFunc::create(this, &CellSprite::HideEffectsSprite)}));
}

void CellSprite::PlayWrongEffect2() {
  if (!BeginFlash(engine::Color3B(255, 0, 0), false)) return;
  effectsBox->runAction(engine::Sequence::create({EasedFade(0.3f, 255), engine::DelayTime::create(0.4f),
                                                  EasedFade(0.3f, 0),
                                                  engine::CallFunc::create(this, &CellSprite::HideEffectsSprite)}));
}

void CellSprite::PlayFlashEffect() {
  if (!BeginFlash(engine::Color3B(255, 255, 0), true)) return;
  effectsBox->runAction(engine::Sequence::create(
      {EasedFade(0.15f, 250), EasedFade(0.15f, 0), engine::CallFunc::create(this, &CellSprite::HideEffectsSprite)}));
}

void CellSprite::StopEffect() {
  if (effectsBox->getNumberOfRunningActions() == 0) return;
  effectsBox->stopAllActions();
  // Stopping the actions also cancels the closing call to HideEffectsSprite, so the overlay is
  // made transparent here. It stays marked visible, and a new flash can begin at once.
  effectsBox->setOpacity(0);
}

void CellSprite::HideEffectsSprite() { effectsBox->setVisible(false); }

void CellSprite::StartSparkle(int z, float seconds) {
  // The timer lives on the sparkle itself, so ending a sparkle early also cancels its timer
  // and it can never remove a newer one.
  KillWinEffect();
  sparkle = EngParticlesNode::initWithFileName(kSparkleEffect);
  sparkle->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(sparkle, z);
  sparkle->runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create(this, &CellSprite::KillWinEffect)}));
}

void CellSprite::PlayWinParticles() {
  // A running sparkle is left to finish, whereas StartSparkle would cut it off and begin again.
  // Depth 0 keeps this one behind the box faces.
  if (sparkle) return;
  StartSparkle(0, 1.0f);
}

void CellSprite::KillWinEffect() {
  if (!sparkle) return;
  EngParticlesNode* ending = sparkle;
  // Cleared before the removal, so that nothing run by it can reach the departing node through the
  // member.
  sparkle = nullptr;
  ending->removeFromParent();
}

// Positions are computed afresh from the selected flag, so repeated calls do not add up, but the
// flag must be set first. On a 100 by 100 tile the lift moves the box from (50, 50) to (45, 55)
// and the letter to (44, 63).
void CellSprite::PlaceFaces() {
  const float lift = selected ? kLift : 0;
  const float w = getContentSize().width;
  const float h = getContentSize().height;
  box->setPosition(w / 2 - lift, h / 2 + lift);
  solvedBox->setPosition(w / 2 - lift, h / 2 + lift);
  letterLabel->setPosition(w / 2 - 1 - lift, h / 2 + 8 + lift);
  if (rightConnector) rightConnector->setPosition(w - lift - 7, h / 2 + lift);
  if (topConnector) topConnector->setPosition(w / 2 - lift, h + lift - 3);
  if (rightHintConnector) rightHintConnector->setPosition(GetRightHintConnectorPos());
  if (leftHintConnector) leftHintConnector->setPosition(GetLeftHintConnectorPos());
  if (topHintConnector) topHintConnector->setPosition(GetTopHintConnectorPos());
  if (bottomHintConnector) bottomHintConnector->setPosition(GetBottomHintConnectorPos());
}

void CellSprite::SetSelected() {
  selected = true;
  PlaceFaces();
  // The lift moves only the children, so this is the node's own position at the moment of
  // selection.
  startPoint = getPosition();
  UpdateShadowPosition();
}

void CellSprite::UnsetSelected() {
  selected = false;
  PlaceFaces();
  UpdateShadowPosition();
}

// Tints the plain box alone; the letter and the solved box keep their colours.
void CellSprite::SetFaded() { box->setColor(engine::Color3B(200, 200, 200)); }

void CellSprite::UnsetFaded() { box->setColor(engine::Color3B::white()); }

void CellSprite::UpdateShadowPosition() {
  // The offset is the same whether lifted or not. On a 100 by 100 tile the shadow stays at (54,
  // 45) while the box moves away from it, which makes the piece look raised.
  shadow->setPosition(getContentSize().width / 2 + 4, getContentSize().height / 2 - 5);
}

void CellSprite::setOpacity(uint8_t opacity) {
  engine::Node::setOpacity(opacity);
  for (engine::Node* part : {static_cast<engine::Node*>(box), static_cast<engine::Node*>(solvedBox),
                             static_cast<engine::Node*>(effectsBox), static_cast<engine::Node*>(shadow),
                             static_cast<engine::Node*>(letterLabel)}) {
    // The one value replaces the parts' own opacities, such as the shadow's 250 and the letter's
    // 204 set by Init.
    if (part) part->setOpacity(opacity);
  }
}

engine::Sprite* CellSprite::MakeHintConnector(const Vec2& position, const engine::Color3B& color) {
  engine::Sprite* connector = PictureSprite(kConnectorPicture);
  connector->setPosition(position);
  connector->setColor(color);
  connector->setScale(QelSharedSettings::gfxScale * 0.5f);
  engine::Sprite* spot = PictureSprite(kConnectorSpotPicture);
  spot->setPosition(spot->getContentSize().width / 2, spot->getContentSize().height / 2);
  // As a child of the connector, the spot takes on its scale and is moved and removed with it.
  connector->addChild(spot);
  addChild(connector, 4);
  return connector;
}

void CellSprite::SetRightHintConnector(CellSprite* partner, const engine::Color3B& color) {
  // The first call wins: a later partner or colour is ignored until ResetHorHintConnectors clears
  // the connector.
  if (rightHintConnector) return;
  rightHintConnector = MakeHintConnector(GetRightHintConnectorPos(), color);
  rightHintPartner = partner;
}

void CellSprite::SetLeftHintConnector(const engine::Color3B& color) {
  if (leftHintConnector) return;
  leftHintConnector = MakeHintConnector(GetLeftHintConnectorPos(), color);
}

void CellSprite::SetTopHintConnector(const engine::Color3B& color) {
  if (topHintConnector) return;
  topHintConnector = MakeHintConnector(GetTopHintConnectorPos(), color);
}

void CellSprite::SetBottomHintConnector(CellSprite* partner, const engine::Color3B& color) {
  if (bottomHintConnector) return;
  bottomHintConnector = MakeHintConnector(GetBottomHintConnectorPos(), color);
  bottomHintPartner = partner;
}

Vec2 CellSprite::GetRightHintConnectorPos() const {
  const float d = static_cast<float>(selected ? kConnectorLift : 0);
  // A lifted 100 by 100 tile gives (90, 60), against (100, 50) at rest.
  return Vec2(getContentSize().width - d, getContentSize().height / 2 + d);
}

Vec2 CellSprite::GetLeftHintConnectorPos() const {
  const float d = static_cast<float>(selected ? kConnectorLift : 0);
  return Vec2(-d, getContentSize().height / 2 + d);
}

Vec2 CellSprite::GetTopHintConnectorPos() const {
  const float d = static_cast<float>(selected ? kConnectorLift : 0);
  return Vec2(getContentSize().width / 2 - d, getContentSize().height + d);
}

Vec2 CellSprite::GetBottomHintConnectorPos() const {
  const float d = static_cast<float>(selected ? kConnectorLift : 0);
  // The lift goes up and left at this edge too, so y is plus d: (40, 10) on a lifted 100 by 100
  // tile.
  return Vec2(getContentSize().width / 2 - d, d);
}

// Clears this tile's side only; the partner's left connector goes when the partner itself is
// reset.
void CellSprite::ResetHorHintConnectors() {
  rightHintPartner = nullptr;
  RemovePart(leftHintConnector);
  RemovePart(rightHintConnector);
}

void CellSprite::ResetVerHintConnectors() {
  // Forgotten together with the connector, so the tile keeps no pointer to a partner it is no
  // longer joined to.
  bottomHintPartner = nullptr;
  RemovePart(bottomHintConnector);
  RemovePart(topHintConnector);
}

// Can be called whether or not the connectors exist, as RemovePart skips null ones; the hint
// connectors are left alone.
void CellSprite::ResetConnectors() {
  RemovePart(rightConnector);
  RemovePart(topConnector);
}

void CellSprite::SetRightConnector() {}

void CellSprite::SetTopConnector() {}
