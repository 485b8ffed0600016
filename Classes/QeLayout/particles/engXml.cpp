#include "QeLayout/particles/engXml.h"

#include <string>
#include <vector>

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/engFile.h"
#include "engine/base/FileUtils.h"

engXml::engXml(IParticleAPI* api) : m_api(api) {}

void engXml::Clear() {
  m_document.Clear();
  m_document.ClearError();
  m_valid = false;
  m_root = engXmlNode();
}

void engXml::Log(const BaseString<char>& message) const {
  if (m_api) m_api->LogMessage(Platform::ET_ERROR, message);
}

bool engXml::Parse(const char* text) {
  Clear();
  // TinyXML steps over a whole UTF-8 sequence from its lead byte even when the text ends inside
  // it, past the terminating NUL: a few more NULs keep it inside the buffer.
  std::string padded(text ? text : "");
  padded.append(4, '\0');
  m_document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  const char* error = nullptr;
  if (m_document.Error()) {
    error = m_document.ErrorDesc();
  } else if (!m_document.RootElement()) {
    // TinyXML accepts a document holding only a declaration or a comment.
    error = "Document has no root element.";
  }
  if (error) {
    Log(BaseString<char>("engXml::Parse() Parse error '") + error);
    // A failed parse can leave part of the tree behind; SetRoot must not find it.
    Clear();
    return false;
  }
  m_root = engXmlNode(m_api, m_document.RootElement());
  m_valid = true;
  return true;
}

bool engXml::Load(const BaseString<char>& path) {
  Clear();
  engFile file(m_api);
  if (!file.Open(path, engFile::READ)) {
    Log(BaseString<char>("engXml::Load() Can't open file '") + path + "'");
    return false;
  }
  int size = file.GetSize();
  if (size < 10) {
    Log(BaseString<char>("engXml::Load() Error loading file '") + path + "'. Too small file size " +
        BaseString<char>::FromInt(size, 10));
    if (size < 0) return false;
  }
  std::vector<char> buffer(static_cast<size_t>(size) + 1);
  unsigned int read = 0;
  file.Read(buffer.data(), static_cast<unsigned long>(size), &read);
  buffer[read] = 0;
  if (!Parse(buffer.data())) Log(BaseString<char>("engXml::Load() Error parse file '") + path + "'");
  return m_valid;
}

bool engXml::Save(const BaseString<char>& path) const {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string target = files->fullPathForFilename(path.GetData());
  if (target.empty() && !path.IsEmpty()) {
    if (path[0] == '/') {
      target = path.GetData();
    } else if (!files->getSearchPaths().empty()) {
      target = files->getSearchPaths().front() + path.GetData();
    }
  }
  TiXmlPrinter printer;
  m_document.Accept(&printer);
  if (target.empty() || !files->writeStringToFile(printer.Str(), target)) {
    Log(BaseString<char>("engXml::Save() Can't write file '") + path + "'");
    return false;
  }
  return true;
}

engXmlNode& engXml::SetRoot(const char* name) {
  if (m_root.Valid()) {
    m_root.SetValue(name);
    return m_root;
  }
  m_valid = true;
  m_document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "yes"));
  m_document.LinkEndChild(new TiXmlElement(name ? name : ""));
  m_root = engXmlNode(m_api, m_document.RootElement());
  return m_root;
}

BaseString<char> engXml::Print() const {
  TiXmlPrinter printer;
  printer.SetStreamPrinting();
  m_document.Accept(&printer);
  return BaseString<char>(printer.Str());
}
