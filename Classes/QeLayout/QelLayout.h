#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutItem.h"
#include "QeLayout/particles/engXmlNode.h"
#include "engine/scene/Node.h"

class engXml;

// Placement of an arranged row or column. Every caller asks for the centred default.
enum QelArrangeMode {
  // A row stands its labels on their own height; a column keeps its children to the left.
  eArrangeEdge = 1,
  eArrangeCentre = 2,
  // eArrangeEdge in a row, the default in a column.
  eArrangeRowEdge = 3,
};

// A screen's interface built from a cached layout document. Items are remembered in creation
// order and by their "var" key.
class QelLayout : public engine::Node {
 public:
  static QelLayout* create();
  ~QelLayout() override;
  bool init() override;

  void Parse(const char* name);
  // Objects of this name are not built, with everything inside them.
  void SetExclude(const char* name);
  void Render();
  // Builds only the object the path of names leads to, as a direct child of the layout.
  void Render(const char* path, bool keepSize);
  engXmlNode Find(const char* path, const engXmlNode& element) const;

  // Null for a key no item carries.
  engine::Node* GetLayoutItem(const std::string& key) const;

  // Window size in design units.
  void SnapToCenter(const std::string& key);
  void SnapToLeft(const std::string& key);
  void SnapToRight(const std::string& key);
  void SnapToTop(const std::string& key);
  void SnapToBottom(const std::string& key);
  // Children scaled about the item's vertical middle and its right edge.
  void RepositionForResolution(const std::string& key, const engine::Vec2& scale);
  void RescaleForResolution(const std::string& key, float factor);
  void RescaleForResolution(const std::string& key, const engine::Vec2& scale);
  // Every direct child of the layout itself, scaled about the layout's origin.
  void RepositionForResolution(const engine::Vec2& scale);
  void AddPositionX(const std::string& key, float dx);
  void AddPositionY(const std::string& key, float dy);
  void AddPositionXY(const std::string& key, float dx, float dy);
  // A bar eases to the value over five frames, tinted by it on request.
  void SetBarValue(const std::string& key, float value, bool colorize);
  // The layout takes the item's size and the item moves to the layout's origin.
  void SetSizeByLevelItem(const std::string& key);
  // A picture item shows the file instead, scaled down to fit w x h (or its current shown size
  // when either is not above 0); with fit it is also scaled up to fit.
  void ReplaceSprite(const std::string& key, const char* file, float w, float h, bool fit);
  void SetString(const std::string& key, const char* text);
  // Texts of every label again from the interface strings (after a language change).
  void UpdateStrings();

  void setOpacity(uint8_t opacity) override;

  // Touches in world coordinates, handed down by the screen's listener.
  bool OnTouchBegan(const engine::Vec2& point);
  bool OnTouchMoved(const engine::Vec2& point);
  bool OnTouchEnded(const engine::Vec2& point);
  // A touch the system took away: every press is dropped without firing.
  void OnTouchCancelled();
  // Null when the key names no button.
  QelLayoutButton* SetButtonCallback(const std::string& key, engine::Ref* target,
                                     QelButtonHandler handler);
  template <class T>
  QelLayoutButton* SetButtonCallback(const std::string& key, T* target,
                                     void (T::*handler)(engine::Ref*)) {
    return SetButtonCallback(key, static_cast<engine::Ref*>(target),
                             static_cast<QelButtonHandler>(handler));
  }

  // Lays the visible children of a node out in one row, left to right; fits a nine-slice or
  // button parent to the row on request. Returns the row's width.
  static float RearrangeNodeHor(engine::Node* node, int spacing, int marginTop, int marginBottom,
                                int marginLeft, int marginRight, bool fitParent,
                                const engine::Size& size, const engine::Size& maxSize,
                                QelArrangeMode mode);
  // The column twin: top to bottom, no maximum size, no fitting of labels to their text.
  // Returns the column's height.
  static float RearrangeNodeVer(engine::Node* node, int spacing, int marginTop, int marginBottom,
                                int marginLeft, int marginRight, bool fitParent,
                                const engine::Size& size, const engine::Size& maxSize,
                                QelArrangeMode mode);

  // A label's interface string: the first "%1", "%2", "%3" each become "%s" (the text is then
  // a format for QelHelpers::Format), the first "<br>" a line break.
  static std::string LabelText(const std::string& stringId);

  static engine::Vec2 ParsePoint(const std::string& text);
  // Four numbers joined by '|': the first two into first, the last two into second.
  static void ParsePoints(const std::string& text, engine::Vec2* first, engine::Vec2* second);
  // Red, green, blue and alpha each cut to their low 8 bits; alpha 255 when absent.
  static engine::Color3B ParseColor(const std::string& text, uint8_t* alpha);

  const std::vector<engine::Node*>& GetItems() const { return items; }
  // Nothing to reset: a layout is built once.
  QelLayout* Reset() { return this; }

 private:
  // Logs "Invalid node" and empties the size when there is no document root to build.
  bool HasRoot();
  void ParseNode(const engXmlNode& element);
  engine::Node* AddSprite(const engXmlNode& element);
  engine::Node* AddButton(const engXmlNode& element);
  engine::Node* AddGroup(const engXmlNode& element);
  engine::Node* AddLabel(const engXmlNode& element);
  engine::Node* AddEffect(const engXmlNode& element);
  engine::Node* AddProgressBar(const engXmlNode& element);
  void ParseCommonParams(const engXmlNode& element, QelLayoutItem* record);
  void ApplyCommonParams(engine::Node* node, const QelLayoutItem& record);
  void ApplyRGBAParams(engine::Node* node, const QelLayoutItem& record);
  void AddToLayout(engine::Node* node, const std::string& key);
  engine::Vec2 ConvertPosition(const engine::Vec2& point) const;
  void PushParent(engine::Node* node) { parents.push_back(node); }
  engine::Node* PopParent();
  engine::Node* GetParent() const { return parents.empty() ? nullptr : parents.back(); }

  engXml* document = nullptr;
  engine::Vec2 size;
  std::vector<engine::Node*> items;
  std::map<std::string, engine::Node*> itemsByName;
  std::vector<engine::Node*> parents;
  std::vector<std::string> excluded;
  std::string name;
};
