/*
 * Wraps a TinyXML element pointer in a small handle. Methods test the pointer, directly or through
 * one another, so lookups can be chained: a missing child gives an empty handle whose own lookups
 * come back empty. Typed reads and writes all go through the attribute's text, with '|' between
 * the parts of lists, vectors, rectangles and colours. The wide versions convert through the host
 * interface and two shared buffers, then use the narrow versions or TinyXML itself.
 */
#include "QeLayout/particles/engXmlNode.h"

#include <tinyxml.h>

#include <cstdlib>

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/Platform.h"

namespace {

// Shared by every handle's wide accessors.
char g_narrow[1024];
// The next wide call on any handle overwrites this, so a returned pointer must be used or copied
// before then, and the wide accessors belong on one thread at a time.
wchar_t g_wide[512];

using S = BaseString<char>;

// Fills the numbered places in order, one value per call: "%1|%2" with 3 and 4 becomes "3|4".
S Joined(const char* templ, std::initializer_list<S> values) {
  S text(templ);
  for (const S& v : values) text.ReplaceArg(v);
  return text;
}

S Number(int v) { return S::FromInt(v, 10); }
S Number(float v) { return S::FromFloat(v); }

// Backs off from a cut inside a UTF-8 sequence so the narrow text stays whole characters.
void CutAtCharacter(char* text, size_t size) {
  size_t n = 0;
  while (n + 1 < size && text[n]) ++n;
  // Shorter text ends before the last slot, so it was copied whole.
  if (n + 1 < size) return;  // nothing was cut
  size_t end = n;
  // Steps back over continuation bytes (binary 10xxxxxx), so that lead - 1 indexes the byte that
  // starts the last character.
  size_t lead = end;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return;
  unsigned char b = static_cast<unsigned char>(text[lead - 1]);
  // The start byte tells how many bytes the character should have.
  size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  // With size 1024, a three-byte character starting at index 1021 has only two bytes in the
  // buffer: 1023 - 1021 = 2 is less than 3, so the text ends at 1021. A complete last character
  // stays.
  if (end - (lead - 1) < length) text[lead - 1] = 0;
}

void CopyNarrow(const char* text) {
  Platform::string_copy(g_narrow, sizeof(g_narrow), text);
  CutAtCharacter(g_narrow, sizeof(g_narrow));
}

}  // namespace

const char* engXmlNode::Value() const { return m_element ? m_element->Value() : nullptr; }

void engXmlNode::SetValue(const BaseString<char>& name) {
  if (m_element) m_element->SetValue(name.GetData());
}

// Looks at the first child node only: an element that starts with a comment or a child element
// gives null even if text follows. The pointer belongs to the tree.
const char* engXmlNode::Text() const {
  if (!m_element) return nullptr;
  const TiXmlNode* first = m_element->FirstChild();
  const TiXmlText* text = first ? first->ToText() : nullptr;
  return text ? text->Value() : nullptr;
}

bool engXmlNode::Text(BaseString<char>* text) const {
  const char* value = Text();
  if (!value) return false;
  *text = value;
  return true;
}

// Links a new text node after the existing children, so Text() reads it back only when the element
// had no children before. The element takes ownership of the node.
void engXmlNode::SetText(const char* text) {
  if (m_element) m_element->LinkEndChild(new TiXmlText(text ? text : ""));
}

engXmlNode engXmlNode::Child() const { return Wrap(m_element ? m_element->FirstChildElement() : nullptr); }

engXmlNode engXmlNode::Child(const char* name) const {
  return Wrap(m_element ? m_element->FirstChildElement(name) : nullptr);
}

engXmlNode engXmlNode::Next() const { return Wrap(m_element ? m_element->NextSiblingElement() : nullptr); }

engXmlNode engXmlNode::Next(const char* name) const {
  return Wrap(m_element ? m_element->NextSiblingElement(name) : nullptr);
}

// TinyXML's PreviousSibling also stops at comments and text, so one of those just before this
// element gives an empty handle, whereas Next() goes on to the next element.
engXmlNode engXmlNode::Prev() const {
  TiXmlNode* node = m_element ? m_element->PreviousSibling() : nullptr;
  return Wrap(node ? node->ToElement() : nullptr);
}

engXmlNode engXmlNode::Prev(const char* name) const {
  TiXmlNode* node = m_element ? m_element->PreviousSibling(name) : nullptr;
  return Wrap(node ? node->ToElement() : nullptr);
}

// As with Prev(), the last node must itself be an element; trailing text or a comment gives an
// empty handle.
engXmlNode engXmlNode::LastChild() const {
  TiXmlNode* node = m_element ? m_element->LastChild() : nullptr;
  return Wrap(node ? node->ToElement() : nullptr);
}

engXmlNode engXmlNode::LastChild(const char* name) const {
  TiXmlNode* node = m_element ? m_element->LastChild(name) : nullptr;
  return Wrap(node ? node->ToElement() : nullptr);
}

// Appends in document order and leaves the entries already in the array.
void engXmlNode::Childs(engArray<engXmlNode>* children) const {
  for (engXmlNode c = Child(); c.Valid(); c = c.Next()) children->Add(c);
}

// Follows a path of child names separated by either slash. "a/b" takes the first child a, then its
// first child b; a later a that does hold a b is not tried.
engXmlNode engXmlNode::Find(const char* path) const {
  S steps(path);
  steps.Replace("\\", "/");
  StringArray parts;
  steps.Split('/', parts, 5, 0);
  TiXmlElement* current = m_element;
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (!current) return Wrap(nullptr);
    current = current->FirstChildElement(parts[i].GetData());
  }
  return Wrap(current);
}

engXmlNode engXmlNode::AddChild(const char* name) {
  if (!m_element) return Wrap(nullptr);
  TiXmlNode* added = m_element->LinkEndChild(new TiXmlElement(name ? name : ""));
  return Wrap(added ? added->ToElement() : nullptr);
}

void engXmlNode::RemoveChild(engXmlNode* child) {
  if (!m_element || !child || !child->m_element) return;
  // TinyXML asserts on a node that is not a child: check first.
  if (child->m_element->Parent() != m_element) return;
  m_element->RemoveChild(child->m_element);
  // TinyXML has freed the element, so the caller's handle is emptied. Other handles to it or to
  // anything inside it must no longer be used.
  child->m_element = nullptr;
}

// Removes the first match only; further children of that name stay.
void engXmlNode::RemoveChild(const char* name) {
  if (!m_element) return;
  TiXmlNode* node = m_element->FirstChild(name);
  if (node) m_element->RemoveChild(node);
}

// Copies name, attributes and children. An existing target element is overwritten in place and
// keeps its position in its tree; an empty source clears the target instead.
void engXmlNode::CopyTo(engXmlNode* target) const {
  if (!target) return;
  if (!m_element) {
    target->Clear();
    return;
  }
  if (target->m_element) {
    if (target->m_element == m_element) return;
    // Through a detached copy: the target may lie inside this element.
    TiXmlElement copy(*m_element);
    *target->m_element = copy;
  } else {
    // An empty target receives a detached element, outside any document's tree.
    target->m_element = new TiXmlElement(*m_element);
  }
}

// Removes children and attributes; the element itself and its name remain, so the handle stays
// valid.
void engXmlNode::Clear() {
  if (!m_element) return;
  m_element->Clear();
  ClearAttributes();
}

void engXmlNode::ClearAttributes() {
  if (!m_element) return;
  // Starts again from the first attribute each round, because the one just removed can't lead to
  // the next.
  while (const TiXmlAttribute* first = m_element->FirstAttribute()) {
    // A copy of the name: removing destroys the attribute that holds it.
    std::string name = first->Name();
    m_element->RemoveAttribute(name.c_str());
  }
}

StringArray engXmlNode::AttributeArray() const {
  StringArray names;
  if (!m_element) return names;
  for (const TiXmlAttribute* a = m_element->FirstAttribute(); a; a = a->Next()) names << a->Name();
  return names;
}

const char* engXmlNode::Get(const char* name) const { return m_element ? m_element->Attribute(name) : nullptr; }

bool engXmlNode::Get(const char* name, BaseString<char>* value) const {
  const char* text = Get(name);
  if (!text) return false;
  *value = text;
  return true;
}

// Common base of the integer and bool readers. True means only that the attribute exists: "12abc"
// gives 12 and "abc" gives 0. When it is missing the value is left alone, so callers can set a
// default beforehand.
bool engXmlNode::GetInteger(const char* name, long* value) const {
  const char* text = Get(name);
  if (!text) return false;
  *value = std::strtol(text, nullptr, 10);
  return true;
}

// Only numbers count: "1" and "-2" are true, while the word "true" parses as 0 and gives false.
bool engXmlNode::Get(const char* name, bool* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<int>(v) != 0;
  return true;
}

bool engXmlNode::Get(const char* name, signed char* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<signed char>(v);
  return true;
}

// Narrowing keeps the low bits: "300" is stored as 44.
bool engXmlNode::Get(const char* name, unsigned char* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<unsigned char>(v);
  return true;
}

bool engXmlNode::Get(const char* name, unsigned short* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<unsigned short>(v);
  return true;
}

bool engXmlNode::Get(const char* name, unsigned int* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<unsigned int>(v);
  return true;
}

bool engXmlNode::Get(const char* name, int* value) const {
  long v;
  if (!GetInteger(name, &v)) return false;
  *value = static_cast<int>(v);
  return true;
}

// Like strtol, strtod stops at the first character it can't use; the decimal point it accepts
// follows the C locale.
bool engXmlNode::Get(const char* name, float* value) const {
  const char* text = Get(name);
  if (!text) return false;
  *value = static_cast<float>(std::strtod(text, nullptr));
  return true;
}

// The vector, rectangle and colour readers build on this split.
bool engXmlNode::Get(const char* name, StringArray* value) const {
  const char* text = Get(name);
  if (!text) return false;
  S(text).Split('|', *value, 5, 0);
  return true;
}

// Needs exactly two parts; with any other number the result is false and the value is unchanged.
bool engXmlNode::Get(const char* name, vec2<int>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() != 2) return false;
  *value = vec2<int>(p[0].ToInt(), p[1].ToInt());
  return true;
}

bool engXmlNode::Get(const char* name, vec2<float>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() != 2) return false;
  *value = vec2<float>(p[0].ToFloat(), p[1].ToFloat());
  return true;
}

bool engXmlNode::Get(const char* name, rect2<int>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() != 4) return false;
  *value = rect2<int>(p[0].ToInt(), p[1].ToInt(), p[2].ToInt(), p[3].ToInt());
  return true;
}

bool engXmlNode::Get(const char* name, rect2<float>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() != 4) return false;
  *value = rect2<float>(p[0].ToFloat(), p[1].ToFloat(), p[2].ToFloat(), p[3].ToFloat());
  return true;
}

// Parts after the third are ignored, so a colour stored with alpha can be read here too.
bool engXmlNode::Get(const char* name, TBaseColor3<int>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() < 3) return false;
  *value = TBaseColor3<int>(p[0].ToInt(), p[1].ToInt(), p[2].ToInt());
  return true;
}

// A missing alpha means opaque, matching the Set that leaves it out: "10|20|30" reads with alpha
// 255.
bool engXmlNode::Get(const char* name, TBaseColor<int>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() < 3) return false;
  *value = TBaseColor<int>(p[0].ToInt(), p[1].ToInt(), p[2].ToInt(), p.GetSize() > 3 ? p[3].ToInt() : 255);
  return true;
}

bool engXmlNode::Get(const char* name, TBaseColor<float>* value) const {
  StringArray p;
  if (!Get(name, &p) || p.GetSize() < 3) return false;
  *value = TBaseColor<float>(p[0].ToFloat(), p[1].ToFloat(), p[2].ToFloat(), p.GetSize() > 3 ? p[3].ToFloat() : 1.0f);
  return true;
}

// A null value writes an empty attribute; it does not remove one.
void engXmlNode::Set(const char* name, const char* value) {
  if (m_element) m_element->SetAttribute(name, value ? value : "");
}

void engXmlNode::Set(const char* name, bool value) { Set(name, value ? "1" : "0"); }

void engXmlNode::Set(const char* name, signed char value) { Set(name, static_cast<int>(value)); }

void engXmlNode::Set(const char* name, unsigned char value) { Set(name, static_cast<int>(value)); }

void engXmlNode::Set(const char* name, unsigned short value) { Set(name, static_cast<int>(value)); }

// Values above the int range are written as negative numbers and come back through the cast in
// Get: 4294967295 is stored as "-1" and read as 4294967295.
void engXmlNode::Set(const char* name, unsigned int value) { Set(name, static_cast<int>(value)); }

void engXmlNode::Set(const char* name, int value) { Set(name, Number(value).GetData()); }

void engXmlNode::Set(const char* name, float value) { Set(name, Number(value).GetData()); }

// An empty array leaves the attribute as it was. Parts are joined without escaping, so a part must
// not contain '|' itself if it is to be read back whole.
void engXmlNode::Set(const char* name, const StringArray& value) {
  if (!m_element || value.IsEmpty()) return;
  S text = value[0];
  for (int i = 1; i < value.GetSize(); ++i) {
    text += "|";
    text += value[i].GetData();
  }
  Set(name, text.GetData());
}

void engXmlNode::Set(const char* name, const vec2<int>& v) {
  Set(name, Joined("%1|%2", {Number(v.x), Number(v.y)}).GetData());
}

void engXmlNode::Set(const char* name, const vec2<float>& v) {
  Set(name, Joined("%1|%2", {Number(v.x), Number(v.y)}).GetData());
}

void engXmlNode::Set(const char* name, const rect2<int>& r) {
  Set(name, Joined("%1|%2|%3|%4", {Number(r.x), Number(r.y), Number(r.width), Number(r.height)}).GetData());
}

void engXmlNode::Set(const char* name, const rect2<float>& r) {
  Set(name, Joined("%1|%2|%3|%4", {Number(r.x), Number(r.y), Number(r.width), Number(r.height)}).GetData());
}

void engXmlNode::Set(const char* name, const TBaseColor3<int>& c) {
  Set(name, Joined("%1|%2|%3", {Number(c.red), Number(c.green), Number(c.blue)}).GetData());
}

// Alpha is written only when it differs from 255: 10, 20, 30 with alpha 128 becomes
// "10|20|30|128".
void engXmlNode::Set(const char* name, const TBaseColor<int>& c) {
  if (c.alpha == 255) {
    Set(name, Joined("%1|%2|%3", {Number(c.red), Number(c.green), Number(c.blue)}).GetData());
  } else {
    Set(name, Joined("%1|%2|%3|%4", {Number(c.red), Number(c.green), Number(c.blue), Number(c.alpha)}).GetData());
  }
}

// The same with 1.0 as opaque; the comparison is exact, so 0.999 is written out.
void engXmlNode::Set(const char* name, const TBaseColor<float>& c) {
  if (c.alpha == 1.0f) {
    Set(name, Joined("%1|%2|%3", {Number(c.red), Number(c.green), Number(c.blue)}).GetData());
  } else {
    Set(name, Joined("%1|%2|%3|%4", {Number(c.red), Number(c.green), Number(c.blue), Number(c.alpha)}).GetData());
  }
}

// Turns the attribute's text into the index of the first matching name. Null entries are skipped
// but still count, so indexes stay in step with the table.
int engXmlNode::GetType(const char* name, const char* const* names, int count, int defaultValue) const {
  const char* text = Get(name);
  if (!text || !names) return defaultValue;
  for (int i = 0; i < count; ++i) {
    if (names[i] && Platform::string_compare(text, names[i], false) == 0) return i;
  }
  return defaultValue;
}

// Returns a pointer into g_wide. A handle without an interface gives null even when the text
// exists, so the wide readers then report failure.
const wchar_t* engXmlNode::ToWide(const char* text) const {
  if (!m_api || !text) return nullptr;
  CopyNarrow(text);
  BaseString<wchar_t> wide = m_api->MbsToWcs(S(g_narrow));
  // The count takes in the terminator.
  Platform::string_ncopy(g_wide, 512, wide.GetData(), wide.GetSize() + 1);
  return g_wide;
}

// Overwrites both buffers, so pointers obtained earlier from ValueU() or GetU() no longer show
// their old text. The result is handed out from g_narrow because the converted string is local.
const char* engXmlNode::ToNarrow(const wchar_t* text) const {
  if (!m_api || !text) return nullptr;
  Platform::string_copy(g_wide, 512, text);
  S narrow = m_api->WcsToMbs(BaseString<wchar_t>(g_wide));
  CopyNarrow(narrow.GetData());
  return g_narrow;
}

const wchar_t* engXmlNode::ValueU() const { return ToWide(Value()); }

void engXmlNode::SetValue(const BaseString<wchar_t>& name) {
  if (!m_element) return;
  const char* narrow = ToNarrow(name.GetData());
  if (narrow) m_element->SetValue(narrow);
}

// Assigns into the caller's string, which the next conversion doesn't touch.
bool engXmlNode::Text(BaseString<wchar_t>* text) const {
  const wchar_t* wide = ToWide(Text());
  if (!wide) return false;
  *text = wide;
  return true;
}

void engXmlNode::SetText(const wchar_t* text) {
  if (!m_element) return;
  const char* narrow = ToNarrow(text);
  if (narrow) SetText(narrow);
}

const wchar_t* engXmlNode::GetU(const char* name) const { return ToWide(Get(name)); }

bool engXmlNode::Get(const char* name, BaseString<wchar_t>* value) const {
  const wchar_t* wide = GetU(name);
  if (!wide) return false;
  *value = wide;
  return true;
}

bool engXmlNode::Get(const char* name, StringuArray* value) const {
  const wchar_t* wide = GetU(name);
  if (!wide) return false;
  BaseString<wchar_t>(wide).Split(L'|', *value, 5, 0);
  return true;
}

// Unlike the narrow version, a null value leaves the attribute unchanged, as does a handle without
// an interface.
void engXmlNode::Set(const char* name, const wchar_t* value) {
  if (!m_element) return;
  const char* narrow = ToNarrow(value);
  if (narrow) Set(name, narrow);
}

void engXmlNode::Set(const char* name, const StringuArray& value) {
  if (!m_element || value.IsEmpty()) return;
  BaseString<wchar_t> text = value[0];
  for (int i = 1; i < value.GetSize(); ++i) {
    text += L"|";
    text += value[i].GetData();
  }
  // The joined list is converted as one text, so the buffer size limits the whole list and not
  // each part.
  Set(name, text.GetData());
}
