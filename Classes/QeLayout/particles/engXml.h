#pragma once

#include <tinyxml.h>

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/engXmlNode.h"

class IParticleAPI;

// An XML document: parses, loads, saves and creates its root. Errors go to the interface's
// log when there is one. Handles taken from the document die with it.
class engXml {
 public:
  explicit engXml(IParticleAPI* api = nullptr);
  ~engXml() = default;
  engXml(const engXml&) = delete;
  engXml& operator=(const engXml&) = delete;

  void Clear();
  // False on a parse error, on a document without a root element and on one nested more than
  // 256 elements deep (which TinyXML, recursing, could not read safely). Every XML text of the
  // game is read here.
  bool Parse(const char* text);
  // Reads the file through the interface.
  bool Load(const BaseString<char>& path);
  // Writes the whole document atomically: an absolute path stands for itself, a relative one is
  // under the writable directory.
  bool Save(const BaseString<char>& path) const;
  // Renames the root when there is one; otherwise adds the declaration and the root.
  engXmlNode& SetRoot(const char* name);
  engXmlNode& Root() { return m_root; }
  const engXmlNode& Root() const { return m_root; }
  bool IsValid() const { return m_valid; }
  // The whole document as compact text, without indentation or line breaks.
  BaseString<char> Print() const;

  // Kept for numbering document dumps; nothing reads or changes it.
  static int ms_dumpIndex;

 private:
  TiXmlDocument m_document;
  IParticleAPI* m_api;
  bool m_valid = false;
  engXmlNode m_root;

  void Log(const BaseString<char>& message) const;
};
