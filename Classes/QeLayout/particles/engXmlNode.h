#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/StringArray.h"
#include "QeLayout/particles/TBaseColor.h"
#include "QeLayout/particles/TBaseColor3.h"
#include "QeLayout/particles/engArray.h"
#include "QeLayout/particles/rect2.h"
#include "QeLayout/particles/vec2.h"

class IParticleAPI;
class TiXmlElement;

// A value-type handle on one element of an engXml document, with navigation and typed
// attributes. Composite values join their parts with "|". Readers return false and leave the
// output alone when the attribute is missing or has the wrong number of parts; writers and
// navigation do nothing on an empty handle. A handle never outlives its document.
// The wide-text accessors need an interface and share process-wide scratch buffers: a wide
// result stays valid only until the next wide call.
class engXmlNode {
 public:
  engXmlNode() = default;
  engXmlNode(IParticleAPI* api, TiXmlElement* element) : m_api(api), m_element(element) {}

  bool Valid() const { return m_element != nullptr; }
  bool Empty() const { return m_element == nullptr; }
  TiXmlElement* Element() const { return m_element; }

  const char* Value() const;
  void SetValue(const BaseString<char>& name);
  // The text of the first child when it is a text node; null otherwise.
  const char* Text() const;
  bool Text(BaseString<char>* text) const;
  // Appends a text node after the last child.
  void SetText(const char* text);

  engXmlNode Child() const;
  engXmlNode Child(const char* name) const;
  engXmlNode Next() const;
  engXmlNode Next(const char* name) const;
  engXmlNode Prev() const;
  engXmlNode Prev(const char* name) const;
  engXmlNode LastChild() const;
  engXmlNode LastChild(const char* name) const;
  // Appends a handle for every child element.
  void Childs(engArray<engXmlNode>* children) const;
  // Child names separated by '/' or '\'; the first names a child of this element.
  engXmlNode Find(const char* path) const;

  engXmlNode AddChild(const char* name);
  // Removes and destroys the child when it is one of this element's; the handle becomes empty.
  void RemoveChild(engXmlNode* child);
  void RemoveChild(const char* name);
  // Replaces the target's content by a copy of this element. An empty target receives a copy
  // that belongs to no document yet: the caller inserts or deletes it.
  void CopyTo(engXmlNode* target) const;
  // Every child and attribute.
  void Clear();
  void ClearAttributes();
  StringArray AttributeArray() const;

  // The attribute's text; null when missing.
  const char* Get(const char* name) const;
  bool Get(const char* name, BaseString<char>* value) const;
  bool Get(const char* name, bool* value) const;
  bool Get(const char* name, signed char* value) const;
  bool Get(const char* name, unsigned char* value) const;
  bool Get(const char* name, unsigned short* value) const;
  bool Get(const char* name, unsigned int* value) const;
  bool Get(const char* name, int* value) const;
  bool Get(const char* name, float* value) const;
  // Appends the non-empty parts.
  bool Get(const char* name, StringArray* value) const;
  bool Get(const char* name, vec2<int>* value) const;
  bool Get(const char* name, vec2<float>* value) const;
  bool Get(const char* name, rect2<int>* value) const;
  bool Get(const char* name, rect2<float>* value) const;
  bool Get(const char* name, TBaseColor3<int>* value) const;
  bool Get(const char* name, TBaseColor<int>* value) const;
  bool Get(const char* name, TBaseColor<float>* value) const;

  void Set(const char* name, const char* value);
  void Set(const char* name, bool value);
  void Set(const char* name, signed char value);
  void Set(const char* name, unsigned char value);
  void Set(const char* name, unsigned short value);
  void Set(const char* name, unsigned int value);
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const StringArray& value);
  void Set(const char* name, const vec2<int>& value);
  void Set(const char* name, const vec2<float>& value);
  void Set(const char* name, const rect2<int>& value);
  void Set(const char* name, const rect2<float>& value);
  void Set(const char* name, const TBaseColor3<int>& value);
  void Set(const char* name, const TBaseColor<int>& value);
  void Set(const char* name, const TBaseColor<float>& value);

  // Index of the first of count names equal to the attribute's text without case;
  // the default when missing or matching none.
  int GetType(const char* name, const char* const* names, int count, int defaultValue) const;

  // Wide text.
  const wchar_t* ValueU() const;
  void SetValue(const BaseString<wchar_t>& name);
  bool Text(BaseString<wchar_t>* text) const;
  void SetText(const wchar_t* text);
  const wchar_t* GetU(const char* name) const;
  bool Get(const char* name, BaseString<wchar_t>* value) const;
  bool Get(const char* name, StringuArray* value) const;
  void Set(const char* name, const wchar_t* value);
  void Set(const char* name, const StringuArray& value);

 private:
  IParticleAPI* m_api = nullptr;
  TiXmlElement* m_element = nullptr;

  engXmlNode Wrap(TiXmlElement* element) const { return engXmlNode(m_api, element); }
  bool GetInteger(const char* name, long* value) const;
  const wchar_t* ToWide(const char* text) const;
  const char* ToNarrow(const wchar_t* text) const;
};
