/*
 * Builds a tree of scene nodes from an XML layout and then serves lookups, moves, texts and
 * touches on it. Parse fetches the document and either Render walks its elements, so Parse and
 * SetExclude have to come first. During the walk the `parents` stack tells where a new node hangs
 * and how its coordinates are converted. Each built node is retained in `items`, in build order,
 * which the touch methods search for buttons; nodes with a "var" are also found through
 * `itemsByName`, on which the methods taking a key depend. The two RearrangeNode methods work on
 * whatever node they are given and use neither list.
 */
#include "QeLayout/QelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutEffect.h"
#include "QeLayout/QelLayoutGroup.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelLayoutProgressBar.h"
#include "QeLayout/QelLayoutResizeableSprite.h"
#include "QeLayout/QelLayoutSprite.h"
#include "QeLayout/QelResourcesManager.h"
#include "QeLayout/ResizeableSprite.h"
#include "QeLayout/particles/engXml.h"
// Up the folder order: a layout label takes its text from the language manager.
#include "content/LangManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Texture2D.h"

namespace {

// atoi without its undefined overflow: out-of-range text saturates.
int ReadInt(const char* text) {
  // An absent attribute arrives as null and reads as 0, as does text that doesn't begin with a
  // number.
  long value = std::strtol(text ? text : "", nullptr, 10);
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Only the number 1 counts as set: "true" reads as 0 and "2" is not 1, so both are false.
bool ReadFlag(const char* text) { return ReadInt(text) == 1; }

// An absent attribute reads as the empty text.
const char* Text(const engXmlNode& element, const char* attribute) {
  const char* text = element.Get(attribute);
  return text ? text : "";
}

int ResizeType(const engXmlNode& element) {
  // Any other text, or no attribute, selects type 1.
  return std::string(Text(element, "resizetype")) == "scale" ? 2 : 1;
}

template <class Item>
void Mirror(Item* item, const QelLayoutItem& record) {
  // A flip of "1|0" mirrors horizontally only. Values other than 1 leave the item as it is and
  // never switch mirroring off.
  if (record.flip.x == 1) item->setFlippedX(true);
  if (record.flip.y == 1) item->setFlippedY(true);
}

// Truncated toward zero, low 8 bits; values no integer can hold read as 0.
uint8_t LowByte(float value) {
  // The bound lies just below 2^63, so the cast to long long is defined for whatever passes. 300.7
  // becomes 300 and then 44; -1 becomes 255.
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f) return 0;
  return static_cast<uint8_t>(static_cast<long long>(value) & 0xFF);
}

}  // namespace

QelLayout* QelLayout::create() { return engine::createAutoreleased<QelLayout>(); }

QelLayout::~QelLayout() {
  engine::log("Layout destructor");
  // Gives back the reference AddToLayout took for each node; a node that something else still
  // retains lives on.
  for (engine::Node* item : items) item->release();
}

bool QelLayout::init() {
  if (!Node::init()) return false;
  document = nullptr;
  parents.clear();
  name.clear();
  return true;
}

void QelLayout::Parse(const char* layoutName) {
  name = layoutName ? layoutName : "";
  // This only looks the document up. No node exists until Render, and HasRoot copes with a null
  // result.
  document = QelLayoutManager::GetInstance()->GetXmlByName(name);
}

void QelLayout::SetExclude(const char* objectName) {
  // ParseNode compares these with the "name" attribute exactly and skips the whole subtree of a
  // match, so names added after Render have no effect on nodes already built.
  excluded.push_back(objectName ? objectName : "");
}

// Guards both Render methods. On failure the content size becomes zero, so a layout without a
// document takes up no room.
bool QelLayout::HasRoot() {
  if (document && document->Root().Valid()) return true;
  engine::log("Invalid node");
  setContentSize(engine::Size());
  return false;
}

void QelLayout::Render() {
  if (!HasRoot()) return;
  const engXmlNode& root = document->Root();
  // The size has to be known before the walk, because ConvertPosition measures top-level items
  // from size.y.
  size = ParsePoint(Text(root, "size"));
  setContentSize(engine::Size(size.x, size.y));
  parents.clear();
  // The layout itself is the bottom of the stack; ConvertPosition and AddToLayout recognise a
  // top-level item by finding it there. Neither `items` nor `itemsByName` is emptied, so a second
  // Render adds to the first.
  PushParent(this);
  ParseNode(root);
  PopParent();
}

// Builds only the element found at the path, together with its children, directly on this layout.
void QelLayout::Render(const char* path, bool keepSize) {
  if (!HasRoot()) return;
  const engXmlNode& root = document->Root();
  size = ParsePoint(Text(root, "size"));
  parents.clear();
  engXmlNode element = Find(path, root);
  // The element's own size replaces the root's unless keepSize is set. This also moves the built
  // items, since the height used to convert their y changes with it.
  if (!keepSize && element.Valid() && element.Get("size")) size = ParsePoint(element.Get("size"));
  setContentSize(engine::Size(size.x, size.y));
  // With nothing to build, the layout still has the content size set above.
  if (element.Empty()) return;
  PushParent(this);
  ParseNode(element);
  PopParent();
}

// Resolves a path such as "panel/title" one level at a time: "panel" among the direct children of
// the element, then "title" among the children of that match. The first match wins on each level
// and is not reconsidered if a deeper one fails. An empty path finds nothing.
engXmlNode QelLayout::Find(const char* path, const engXmlNode& element) const {
  std::vector<std::string> components;
  QelHelpers::SplitString(path ? path : "", '/', &components);
  engXmlNode found;
  engXmlNode from = element;
  for (const std::string& component : components) {
    found = engXmlNode();
    if (from.Valid()) {
      for (engXmlNode child = from.Child(); child.Valid(); child = child.Next()) {
        const char* childName = child.Get("name");
        // A child without a name matches any component, so it is taken when it stands before the
        // named one.
        if (!childName || component == childName) {
          found = child;
          break;
        }
      }
    }
    // After a miss this is an invalid node, so the remaining components also find nothing and the
    // last partial match is not returned by mistake.
    from = found;
  }
  return found;
}

// Works depth first: builds the element's node, then its children with that node on top of the
// stack. An element that yields no node, because of its tag, an unknown class or a failed
// creation, is passed through, and its children hang on the current parent.
void QelLayout::ParseNode(const engXmlNode& element) {
  const bool isObject = std::string(element.Value() ? element.Value() : "") == "obj";
  engine::Node* item = nullptr;
  if (isObject) {
    if (const char* objectName = element.Get("name")) {
      for (const std::string& skip : excluded) {
        // Returning before the child loop leaves out everything below the excluded object too.
        if (skip == objectName) return;
      }
    }
    const std::string kind = Text(element, "class");
    if (kind == "image") {
      item = AddSprite(element);
    } else if (kind == "button") {
      item = AddButton(element);
    } else if (kind == "group" || kind == "arrange") {
      item = AddGroup(element);
    } else if (kind == "text") {
      item = AddLabel(element);
    } else if (kind == "effect") {
      item = AddEffect(element);
    } else if (kind == "bar") {
      item = AddProgressBar(element);
    } else if (kind == "slider") {
      // A slider is built as an ordinary picture.
      item = AddSprite(element);
    }
  }
  // Push and pop depend on the same condition; if they came apart, later siblings would land under
  // the wrong parent.
  if (item) PushParent(item);
  for (engXmlNode child = element.Child(); child.Valid(); child = child.Next()) ParseNode(child);
  if (item) PopParent();
}

// Makes a resizeable picture when "resize" is 1 and a plain one otherwise. Both take the same
// steps: fill the record, apply it, load the picture, register the node.
engine::Node* QelLayout::AddSprite(const engXmlNode& element) {
  const int resizeType = ResizeType(element);
  const bool resize = ReadFlag(element.Get("resize"));
  const char* picture = Text(element, "image0");
  engine::Texture2D* texture = QelResourcesManager::GetInstance()->GetTextureForName(picture);
  if (resize) {
    QelLayoutResizeableSprite* sprite = QelLayoutResizeableSprite::create();
    if (!sprite) return nullptr;
    QelLayoutItem& record = sprite->layoutItem;
    record.type = QelLayoutItem::kResizeablePicture;
    ParseCommonParams(element, &record);
    ApplyCommonParams(sprite, record);
    // The record must be filled by now, as its size is the size the picture is made for; without a
    // "size" attribute that is 30 by 30.
    sprite->initWithFile(picture, record.size.x, record.size.y, resizeType);
    Mirror(sprite, record);
    ApplyRGBAParams(sprite, record);
    AddToLayout(sprite, record.var);
    return sprite;
  }
  QelLayoutSprite* sprite = QelLayoutSprite::create();
  if (!sprite) return nullptr;
  QelLayoutItem& record = sprite->layoutItem;
  record.type = QelLayoutItem::kPicture;
  ParseCommonParams(element, &record);
  ApplyCommonParams(sprite, record);
  Mirror(sprite, record);
  sprite->setTexture(texture);
  // Shows the whole texture. Without a texture there is no size to read, and the sprite stays in
  // the tree without a picture.
  if (texture) sprite->setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
  ApplyRGBAParams(sprite, record);
  AddToLayout(sprite, record.var);
  return sprite;
}

engine::Node* QelLayout::AddButton(const engXmlNode& element) {
  QelLayoutButton* button = QelLayoutButton::create();
  if (!button) return nullptr;
  QelLayoutItem& record = button->layoutItem;
  record.type = QelLayoutItem::kButton;
  ParseCommonParams(element, &record);
  ApplyCommonParams(button, record);
  // "checkable" is accepted: every layout button is a plain push button.
  const int resizeType = ResizeType(element);
  const bool resize = ReadFlag(element.Get("resize"));
  // These attributes are passed on as Get returns them, so an absent one arrives as null, not as
  // the empty text AddSprite uses.
  button->initWithFileNames(element.Get("image0"), element.Get("image2"), element.Get("image3"),
                            element.Get("effect"), resize, record.size.x, record.size.y,
                            resizeType);
  Mirror(button, record);
  button->SetIsCheckButton(false);
  ApplyRGBAParams(button, record);
  AddToLayout(button, record.var);
  return button;
}

engine::Node* QelLayout::AddProgressBar(const engXmlNode& element) {
  QelLayoutProgressBar* bar = QelLayoutProgressBar::create();
  if (!bar) return nullptr;
  QelLayoutItem& record = bar->layoutItem;
  record.type = QelLayoutItem::kBar;
  ParseCommonParams(element, &record);
  ApplyCommonParams(bar, record);
  bool resize = false;
  int resizeType = 1;
  if (std::string(Text(element, "resizetype")) == "scale") {
    resizeType = 2;
    // "scale" turns resizing on by default, but an explicit "resize" has the last word: resizetype
    // "scale" with resize "0" ends as type 2 without resizing.
    resize = true;
  }
  if (const char* text = element.Get("resize")) resize = ReadFlag(text);
  bar->initWithFileNames(Text(element, "image0"), Text(element, "image1"), element.Get("anim"),
                         resize, record.size.x, record.size.y, resizeType);
  bar->SetValue(0, false, 5);
  ApplyRGBAParams(bar, record);
  AddToLayout(bar, record.var);
  return bar;
}

engine::Node* QelLayout::AddLabel(const engXmlNode& element) {
  const int align = ReadInt(element.Get("align"));
  std::string stringId;
  if (const char* number = element.Get("string")) {
    char id[16];
    // String ids have at least three digits, so 7 becomes "007". Even the longest int, 11
    // characters with its sign, fits the buffer.
    std::snprintf(id, sizeof id, "%03d", ReadInt(number));
    stringId = id;
  }
  const int height = ReadInt(element.Get("height"));
  const int width = ReadInt(element.Get("width"));
  const int spacing = ReadInt(element.Get("spacing"));
  // A label that shrinks keeps one size of box in every language instead of wrapping.
  const bool shrink = ReadFlag(element.Get("shrink"));
  QelLayoutLabel* label = QelLayoutLabel::create();
  if (!label) return nullptr;
  label->Load(Text(element, "font"));
  label->SetHAlign(align & 15);
  // One number packs both alignments: the low four bits are horizontal, bits 15 to 18 vertical.
  // 32769 is 1 + (1 << 15) and gives 1 for each.
  label->SetVAlign((align >> 15) & 15);
  // A missing, zero or negative height, and likewise width below, leaves the label's own setting
  // in place.
  if (height > 0) label->SetHeight(height);
  label->SetLineSpacing(spacing);
  if (width > 0) label->SetWidth(width);
  label->SetShrinkToWidth(shrink);
  // Kept on the label so that UpdateStrings can fetch its text again.
  label->stringId = stringId;
  const std::string text = LabelText(stringId);
  QelLayoutItem& record = label->layoutItem;
  ParseCommonParams(element, &record);
  ApplyCommonParams(label, record);
  label->SetString(text.c_str(), false);
  // Replaces the position ApplyCommonParams has just set, so it must follow it. The label moves by
  // half its size: a center x of 100 with a width of 60 gives 130, and without a "size" the shift
  // is 15.
  label->setPosition(record.center.x + record.size.x / 2, record.center.y + record.size.y / 2);
  ApplyRGBAParams(label, record);
  AddToLayout(label, record.var);
  return label;
}

engine::Node* QelLayout::AddEffect(const engXmlNode& element) {
  // The mere presence of the attribute counts, whatever its value; even "0" resizes the effect.
  const bool resizeable = element.Get("resizeable") != nullptr;
  auto* effect = new (std::nothrow) QelLayoutEffect();
  if (!effect) return nullptr;
  effect->init(Text(element, "effect"));
  // The effect is made with new and not by a create method, so its first reference is handed to
  // the pool here; AddToLayout then takes the layout's own.
  effect->autorelease();
  QelLayoutItem& record = effect->layoutItem;
  record.type = QelLayoutItem::kEffect;
  ParseCommonParams(element, &record);
  ApplyCommonParams(effect, record);
  effect->TransposeTo(record.size.x / 2, record.size.y / 2);
  if (resizeable) effect->Resize(record.size.x, record.size.y);
  AddToLayout(effect, record.var);
  // Started only when it has been placed, sized and added to its parent.
  effect->Start();
  return effect;
}

engine::Node* QelLayout::AddGroup(const engXmlNode& element) {
  QelLayoutGroup* group = QelLayoutGroup::create();
  if (!group) return nullptr;
  QelLayoutItem& record = group->layoutItem;
  record.type = QelLayoutItem::kGroup;
  // The group's size matters even though it shows no picture of its own: ConvertPosition places
  // its children relative to the middle of that box.
  ParseCommonParams(element, &record);
  ApplyCommonParams(group, record);
  ApplyRGBAParams(group, record);
  AddToLayout(group, record.var);
  return group;
}

// Resets the fields to their defaults first and then overwrites those whose attribute is present,
// so a record never depends on what it held before.
void QelLayout::ParseCommonParams(const engXmlNode& element, QelLayoutItem* record) {
  record->center = engine::Vec2(0, 0);
  record->angle = 0;
  record->size = engine::Vec2(30, 30);
  record->visible = true;
  record->enabled = true;
  record->locked = false;
  record->paused = false;
  record->name.clear();
  record->var.clear();
  record->scale = engine::Vec2(1, 1);
  record->opacity = 255;
  record->colour = engine::Color3B(255, 255, 255);
  record->flip = engine::Vec2(0, 0);
  // The point is converted against the current top of the stack. That is the element's parent,
  // because ParseNode pushes the element's own node only after it has been built.
  if (const char* text = element.Get("center")) record->center = ConvertPosition(ParsePoint(text));
  if (const char* text = element.Get("size")) record->size = ParsePoint(text);
  if (const char* text = element.Get("angle")) record->angle = static_cast<float>(std::atof(text));
  if (const char* text = element.Get("scale")) record->scale = ParsePoint(text);
  // The fourth number of the colour is the opacity: "255|0|0|128" sets it to 128, while "255|0|0"
  // sets 255.
  if (const char* text = element.Get("color")) record->colour = ParseColor(text, &record->opacity);
  if (const char* text = element.Get("visible")) record->visible = ReadFlag(text);
  if (const char* text = element.Get("enabled")) record->enabled = ReadFlag(text);
  if (const char* text = element.Get("locked")) record->locked = ReadFlag(text);
  if (const char* text = element.Get("paused")) record->paused = ReadFlag(text);
  if (const char* text = element.Get("name")) record->name = text;
  if (const char* text = element.Get("var")) record->var = text;
  if (const char* text = element.Get("flip")) record->flip = ParsePoint(text);
}

void QelLayout::ApplyCommonParams(engine::Node* node, const QelLayoutItem& record) {
  node->setScaleX(record.scale.x);
  node->setScaleY(record.scale.y);
  // Angles in the file turn the opposite way to setRotation.
  node->setRotation(-record.angle);
  node->setVisible(record.visible);
  node->setContentSize(engine::Size(record.size.x, record.size.y));
  node->setPosition(record.center);
  // With the anchor in the middle, the position set above is the node's centre, as the "center"
  // attribute means it.
  node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

// Separate from ApplyCommonParams, as the adders that load a picture or text call this only after
// loading it.
void QelLayout::ApplyRGBAParams(engine::Node* node, const QelLayoutItem& record) {
  node->setColor(record.colour);
  node->setOpacity(record.opacity);
}

// Hangs the node on the current parent and registers it with the layout.
void QelLayout::AddToLayout(engine::Node* node, const std::string& key) {
  engine::Node* parent = GetParent();
  if (parent == this) {
    addChild(node, -1);
  } else if (parent) {
    parent->addChild(node);
  }
  // The layout's own reference keeps the pointers in both containers valid even if the node is
  // later removed from its parent. The destructor releases it.
  node->retain();
  items.push_back(node);
  // When two items share a var, the later one answers lookups; the earlier stays in `items` and
  // still gets touches, texts and opacity.
  if (!key.empty()) itemsByName[key] = node;
}

// Turns a point from the file, where y grows downwards, into the parent's coordinates, where it
// grows upwards.
engine::Vec2 QelLayout::ConvertPosition(const engine::Vec2& point) const {
  engine::Node* parent = GetParent();
  // Top-level points count from the layout's upper left corner: with a height of 640, y 100
  // becomes 540.
  if (!parent || parent == this) return engine::Vec2(point.x, size.y - point.y);
  // Under a label the point is an offset from the label's origin, so only the sign of y changes.
  if (dynamic_cast<QelFont*>(parent)) return engine::Vec2(point.x, -point.y);
  const engine::Size& parentSize = parent->getContentSize();
  const engine::Vec2& anchor = parent->getAnchorPoint();
  // Under other parents the point counts from the parent's anchor. In a 200 by 100 parent anchored
  // in its middle, (10, 20) becomes (110, 30).
  return engine::Vec2(point.x + parentSize.width * anchor.x,
                      parentSize.height * anchor.y - point.y);
}

engine::Node* QelLayout::PopParent() {
  if (parents.empty()) return nullptr;
  engine::Node* top = parents.back();
  parents.pop_back();
  return top;
}

engine::Vec2 QelLayout::ParsePoint(const std::string& text) {
  float values[2] = {0, 0};
  // Missing numbers stay 0: "120|40" gives (120, 40), "120" gives (120, 0) and an empty text (0,
  // 0).
  QelHelpers::SplitString(text, '|', values, 2);
  return engine::Vec2(values[0], values[1]);
}

void QelLayout::ParsePoints(const std::string& text, engine::Vec2* first, engine::Vec2* second) {
  float values[4] = {0, 0, 0, 0};
  QelHelpers::SplitString(text, '|', values, 4);
  // Either result may be left out by passing null.
  if (first) *first = engine::Vec2(values[0], values[1]);
  if (second) *second = engine::Vec2(values[2], values[3]);
}

engine::Color3B QelLayout::ParseColor(const std::string& text, uint8_t* alpha) {
  // The defaults are opaque black, so a colour given without a fourth number is fully opaque.
  float values[4] = {0, 0, 0, 255};
  QelHelpers::SplitString(text, '|', values, 4);
  if (alpha) *alpha = LowByte(values[3]);
  return engine::Color3B(LowByte(values[0]), LowByte(values[1]), LowByte(values[2]));
}

// Returns null for an unknown key, on which the other methods taking a key rely to do nothing. The
// pointer is borrowed: the layout holds the reference.
engine::Node* QelLayout::GetLayoutItem(const std::string& key) const {
  auto it = itemsByName.find(key);
  return it == itemsByName.end() ? nullptr : it->second;
}

std::string QelLayout::LabelText(const std::string& stringId) {
  // A label without an id would otherwise add an empty entry to the strings.
  if (stringId.empty()) return std::string();
  std::string text = LangManager::GetInstance()->GetWord(stringId);
  // Numbered placeholders become the "%s" that QelHelpers::FormatString fills: "Hit %1 for %2"
  // turns into "Hit %s for %s". Each of these calls changes only the first occurrence of its
  // pattern.
  QelHelpers::ReplaceString(text, "%1", "%s");
  QelHelpers::ReplaceString(text, "%2", "%s");
  QelHelpers::ReplaceString(text, "%3", "%s");
  QelHelpers::ReplaceString(text, "<br>", "\n");
  return text;
}

void QelLayout::SetString(const std::string& key, const char* text) {
  // The cast also yields null for an unknown key, so that case and an item that is no label are
  // both ignored.
  if (auto* label = dynamic_cast<QelLayoutLabel*>(GetLayoutItem(key))) {
    label->SetString(text ? text : "", false);
  }
}

void QelLayout::UpdateStrings() {
  for (engine::Node* item : items) {
    auto* label = dynamic_cast<QelLayoutLabel*>(item);
    // Goes back to the stored id, so a text given through SetString is overwritten and has to be
    // set again afterwards; a label without an id becomes empty.
    if (label) label->SetString(LabelText(label->stringId).c_str(), false);
  }
}

void QelLayout::SnapToCenter(const std::string& key) {
  if (engine::Node* item = GetLayoutItem(key)) {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    // The position is relative to the item's parent, so this is the middle of the window only if
    // the parent's origin is the window's. The same holds for the other snap methods.
    item->setPosition(window.width / 2, window.height / 2);
  }
}

void QelLayout::SnapToLeft(const std::string& key) {
  // It is the anchor point that goes to the edge; for an item as built here that is its centre.
  if (engine::Node* item = GetLayoutItem(key)) item->setPositionX(0);
}

void QelLayout::SnapToRight(const std::string& key) {
  if (engine::Node* item = GetLayoutItem(key)) {
    item->setPositionX(engine::Director::getInstance()->getWinSize().width);
  }
}

void QelLayout::SnapToTop(const std::string& key) {
  if (engine::Node* item = GetLayoutItem(key)) {
    item->setPositionY(engine::Director::getInstance()->getWinSize().height);
  }
}

void QelLayout::SnapToBottom(const std::string& key) {
  if (engine::Node* item = GetLayoutItem(key)) item->setPositionY(0);
}

void QelLayout::RepositionForResolution(const std::string& key, const engine::Vec2& scale) {
  engine::Node* item = GetLayoutItem(key);
  if (!item) return;
  const engine::Size& box = item->getContentSize();
  for (engine::Node* child : item->getChildren()) {
    const engine::Vec2& at = child->getPosition();
    // Spreads the children about a fixed point: the right edge of the box in x, its middle in y.
    // In a 200 by 100 box scaled by 1.5, x 200 stays 200 and x 100 goes to 50, while y 50 stays
    // 50.
    child->setPosition(at.x * scale.x - box.width * (scale.x - 1),
                       at.y * scale.y - box.height * (scale.y - 1) / 2);
  }
}

void QelLayout::RescaleForResolution(const std::string& key, float factor) {
  if (engine::Node* item = GetLayoutItem(key)) {
    // Multiplies the current scale, so calls add up: a factor of 2 applied twice gives 4.
    item->setScaleX(item->getScaleX() * factor);
    item->setScaleY(item->getScaleY() * factor);
  }
}

void QelLayout::RescaleForResolution(const std::string& key, const engine::Vec2& scale) {
  if (engine::Node* item = GetLayoutItem(key)) {
    item->setScaleX(item->getScaleX() * scale.x);
    item->setScaleY(item->getScaleY() * scale.y);
  }
}

void QelLayout::RepositionForResolution(const engine::Vec2& scale) {
  // Walks the layout's direct children, not `items`: nested items keep their place in their
  // parent, and children added from outside move too. Repeated calls accumulate.
  for (engine::Node* child : getChildren()) {
    const engine::Vec2& at = child->getPosition();
    child->setPosition(at.x * scale.x, at.y * scale.y);
  }
}

void QelLayout::AddPositionX(const std::string& key, float dx) { AddPositionXY(key, dx, 0); }

void QelLayout::AddPositionY(const std::string& key, float dy) { AddPositionXY(key, 0, dy); }

void QelLayout::AddPositionXY(const std::string& key, float dx, float dy) {
  if (engine::Node* item = GetLayoutItem(key)) {
    const engine::Vec2& at = item->getPosition();
    item->setPosition(at.x + dx, at.y + dy);
  }
}

void QelLayout::SetBarValue(const std::string& key, float value, bool colorize) {
  if (auto* bar = dynamic_cast<QelLayoutProgressBar*>(GetLayoutItem(key))) {
    bar->SetValue(value, false, 5);
    if (colorize) bar->Colorize();
  }
}

void QelLayout::SetSizeByLevelItem(const std::string& key) {
  if (engine::Node* item = GetLayoutItem(key)) {
    // The content size is taken without the item's scale.
    setContentSize(item->getContentSize());
    item->setPosition(0, 0);
  }
}

void QelLayout::ReplaceSprite(const std::string& key, const char* file, float w, float h,
                              bool fit) {
  auto* item = dynamic_cast<engine::Sprite*>(GetLayoutItem(key));
  if (!item || !file) return;
  // A temporary sprite that only loads the file and lends its texture and rectangle. If it can't
  // be made, the item keeps its old picture.
  engine::Sprite* picture = engine::Sprite::create(file);
  if (!picture) return;
  float targetW = w;
  float targetH = h;
  // If either measure is missing, both come from the size now shown. This must be read before the
  // texture is swapped, since it describes the old picture.
  if (w <= 0 || h <= 0) {
    targetW = item->getContentSize().width * item->getScaleX();
    targetH = item->getContentSize().height * item->getScaleY();
  }
  item->setTexture(picture->getTexture());
  item->setTextureRect(picture->getTextureRect());
  const engine::Size& shown = item->getContentSize();
  if (fit || targetW <= shown.width || targetH <= shown.height) {
    // One factor for both axes keeps the proportions. A 200 by 200 picture in a 100 by 50 target
    // gets min(0.5, 0.25) and shows as 50 by 50. Without `fit`, a picture smaller than the target
    // both ways keeps the item's current scale.
    item->setScale(std::min(targetW / shown.width, targetH / shown.height));
  }
}

void QelLayout::setOpacity(uint8_t opacity) {
  Node::setOpacity(opacity);
  // Each item gets the same value, which replaces the opacity its "color" attribute gave it.
  for (engine::Node* item : items) item->setOpacity(opacity);
}

bool QelLayout::OnTouchBegan(const engine::Vec2& point) {
  bool hit = false;
  // A handler may close the screen: hold the layout until the walk is over.
  retain();
  for (engine::Node* item : items) {
    auto* button = dynamic_cast<QelLayoutButton*>(item);
    if (!button) continue;
    if (button->GetIsCheckButton()) {
      if (button->CheckTouch(point)) {
        // A check button flips and fires at once and ends the walk, so the buttons after it are
        // neither selected nor unselected.
        button->SetIsChecked(!button->GetIsChecked());
        button->Activate();
        hit = true;
        break;
      }
    } else if (button->CheckTouch(point)) {
      // Ordinary buttons usually just become selected here and fire in OnTouchEnded. The walk
      // continues past a hit, so that buttons away from the point lose an old selection.
      if (button->GetActivateOnTouchBegan()) {
        button->Activate();
      } else {
        button->Select();
      }
      hit = true;
    } else {
      button->Unselect();
    }
  }
  release();
  return hit;
}

bool QelLayout::OnTouchMoved(const engine::Vec2& point) {
  for (engine::Node* item : items) {
    auto* button = dynamic_cast<QelLayoutButton*>(item);
    if (!button || button->GetIsCheckButton()) continue;
    if (!button->CheckTouch(point)) {
      // Leaving the button drops the selection. Coming back restores it only for a button that
      // uses move events; others stay unselected until a new touch.
      button->Unselect();
    } else if (button->GetUseMoveEvents()) {
      button->Select();
    }
  }
  return true;
}

// The point is ignored: what counts is the selection that OnTouchBegan and OnTouchMoved left
// behind.
bool QelLayout::OnTouchEnded(const engine::Vec2&) {
  for (engine::Node* item : items) {
    auto* button = dynamic_cast<QelLayoutButton*>(item);
    if (!button || button->GetIsCheckButton()) continue;
    if (button->GetIsSelected()) {
      button->Activate();
      // Only the first selected button in build order fires. Leaving right after Activate also
      // means `items` is not read again once the handler has run.
      break;
    }
    button->Unselect();
  }
  return false;
}

void QelLayout::OnTouchCancelled() {
  for (engine::Node* item : items) {
    auto* button = dynamic_cast<QelLayoutButton*>(item);
    // Clears the selection without firing, so a cancelled touch triggers no handler.
    if (button && !button->GetIsCheckButton()) button->Unselect();
  }
}

QelLayoutButton* QelLayout::SetButtonCallback(const std::string& key, engine::Ref* target,
                                              QelButtonHandler handler) {
  auto* button = dynamic_cast<QelLayoutButton*>(GetLayoutItem(key));
  // The button is returned for further setup by the caller, or null when the key names no button.
  if (button) button->SetClickCallback(target, handler);
  return button;
}

// Lines up the visible children from left to right in two passes, the first measuring the row and
// the second placing them, then sizes the node to fit. Returns the full width with margins. The
// unnamed size is ignored.
float QelLayout::RearrangeNodeHor(engine::Node* node, int spacing, int marginTop,
                                  int marginBottom, int marginLeft, int marginRight,
                                  bool fitParent, const engine::Size&,
                                  const engine::Size& maxSize, QelArrangeMode mode) {
  if (!node) return 0;
  const float gap = static_cast<float>(spacing);
  std::vector<engine::Node*> row;
  for (engine::Node* child : node->getChildren()) {
    // Hidden children take up neither width nor a gap.
    if (child->isVisible()) row.push_back(child);
  }
  float width = 0;
  float height = 0;
  for (engine::Node* child : row) {
    engine::Size box = child->getContentSize();
    if (auto* label = dynamic_cast<QelFont*>(child)) {
      // Has to happen before measuring: the second pass takes the label's height from its content
      // size.
      label->MatchContentSizeToRealSize();
      box = label->GetSize();
    }
    width += box.width * child->getScaleX();
    height = std::max(height, box.height * child->getScaleY());
  }
  height += static_cast<float>(marginTop) + static_cast<float>(marginBottom);
  // There is one gap fewer than children: widths 40 and 60, spacing 10 and side margins of 5 give
  // 120. The count becomes a float before 1 is taken off, as the unsigned count would wrap for an
  // empty row.
  width += static_cast<float>(marginLeft) + static_cast<float>(marginRight) +
           (static_cast<float>(row.size()) - 1) * gap;
  // Only the height is capped, and only by a positive limit; the width may exceed maxSize.
  if (maxSize.height > 0 && height > maxSize.height) height = maxSize.height;

  float x = static_cast<float>(marginLeft);
  for (engine::Node* child : row) {
    const engine::Size& box = child->getContentSize();
    const double boxHeight = static_cast<double>(box.height) * child->getScaleY();
    if (auto* label = dynamic_cast<QelFont*>(child)) {
      // In the edge modes a label starts from its own height, otherwise from half the row's.
      // Vertical alignment then shifts it by half its height: in a row 40 high, a label of height
      // 20 with alignment 2 goes to 20 - 10 = 10.
      float y = (mode == eArrangeEdge || mode == eArrangeRowEdge) ? static_cast<float>(boxHeight)
                                                                  : height / 2;
      if (label->GetVAlign() == 2) y = static_cast<float>(y - boxHeight * 0.5);
      if (label->GetVAlign() == 1) y = static_cast<float>(y + boxHeight * 0.5);
      const float w = label->GetSize().width * child->getScaleX();
      const int h = label->GetHAlign();
      if (h == 1) {
        // A label's x depends on its alignment: with x 5 and width 40, alignment 1 puts it at 25,
        // the middle of its slot, and 0 or 2 at 45, its right end.
        label->setPosition(static_cast<float>(x + static_cast<double>(w) * 0.5), y);
      } else if (h == 0 || h == 2) {
        label->setPosition(x + w, y);
      }
      x += w + gap;
    } else {
      const float w = box.width * child->getScaleX();
      // Other children stand on the node's lower edge, whatever the margins or the mode.
      child->setPosition(static_cast<float>(x + static_cast<double>(w) * 0.5),
                         static_cast<float>(boxHeight * 0.5));
      x += w + gap;
    }
  }
  node->setContentSize(engine::Size(width, height));

  if (fitParent) {
    engine::Node* parent = node->getParent();
    bool fitted = false;
    // Only a resizeable picture or a button adapts to the row; under any other parent the node
    // keeps its position.
    if (auto* picture = dynamic_cast<ResizeableSprite*>(parent)) {
      picture->ResizeSprite(width, height);
      fitted = true;
    } else if (auto* button = dynamic_cast<QelLayoutButton*>(parent)) {
      button->SetSize(width, height);
      fitted = true;
    }
    if (fitted) {
      const engine::Size& outer = parent->getContentSize();
      // Centres the node in the resized parent, raised by half the bottom margin.
      node->setPosition(outer.width / 2, outer.height / 2 + static_cast<float>(marginBottom) / 2);
    }
  }
  return width;
}

// The vertical counterpart: stacks the visible children from top to bottom and returns the full
// height with margins. Both unnamed sizes are ignored, so nothing is capped here.
float QelLayout::RearrangeNodeVer(engine::Node* node, int spacing, int marginTop,
                                  int marginBottom, int marginLeft, int marginRight,
                                  bool fitParent, const engine::Size&, const engine::Size&,
                                  QelArrangeMode mode) {
  if (!node) return 0;
  const float gap = static_cast<float>(spacing);
  std::vector<engine::Node*> column;
  for (engine::Node* child : node->getChildren()) {
    if (child->isVisible()) column.push_back(child);
  }
  // Labels count with their text size, others with their content size, both scaled.
  auto shownSize = [](engine::Node* child) {
    engine::Size box = child->getContentSize();
    if (auto* label = dynamic_cast<QelFont*>(child)) box = label->GetSize();
    return engine::Size(box.width * child->getScaleX(), box.height * child->getScaleY());
  };
  float width = 0;
  float height = 0;
  for (engine::Node* child : column) {
    const engine::Size shown = shownSize(child);
    width = std::max(width, shown.width);
    height += shown.height;
  }
  width += static_cast<float>(marginRight) + static_cast<float>(marginLeft);
  height += static_cast<float>(marginTop) + static_cast<float>(marginBottom) +
            (static_cast<float>(column.size()) - 1) * gap;

  // y marks the upper edge of the next child and moves down. Heights 30 and 20 with a gap of 10
  // and no margins make 60: the first centre is at 45, y drops to 20, the second centre is at 10.
  float y = height - static_cast<float>(marginTop);
  for (engine::Node* child : column) {
    const engine::Size& box = child->getContentSize();
    const float sx = child->getScaleX();
    const float sy = child->getScaleY();
    auto* label = dynamic_cast<QelFont*>(child);
    float x = width / 2;
    // Edge mode puts a picture's left side at 0 by giving its centre half its width; a label gets
    // its full content width as x.
    if (mode == eArrangeEdge) x = label ? box.width * sx : box.width * sx * 0.5f;
    if (label) {
      const float textHeight = label->GetSize().height * sy;
      // A label with vertical alignment 1 is placed at the top of its slot, any other at the
      // middle.
      label->setPosition(x, label->GetVAlign() == 1 ? y : y - textHeight * 0.5f);
      y -= textHeight + gap;
    } else {
      child->setPosition(x, y - box.height * 0.5f * sy);
      y -= box.height * sy + gap;
    }
  }
  node->setContentSize(engine::Size(width, height));

  if (fitParent) {
    engine::Node* parent = node->getParent();
    if (auto* picture = dynamic_cast<ResizeableSprite*>(parent)) {
      picture->ResizeSprite(width, height);
      const engine::Size& outer = picture->getContentSize();
      // Under a picture the node is shifted right by the whole left margin; under a button it is
      // raised by half the bottom margin instead.
      node->setPosition(static_cast<float>(marginLeft) + outer.width / 2, outer.height / 2);
    } else if (auto* button = dynamic_cast<QelLayoutButton*>(parent)) {
      button->SetSize(width, height);
      const engine::Size& outer = button->getContentSize();
      node->setPosition(outer.width / 2, outer.height / 2 + static_cast<float>(marginBottom) / 2);
    }
  }
  return height;
}
