#include "QeLayout/particles/engXml.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/engFile.h"
#include "engine/base/FileUtils.h"

namespace {

// The game's documents nest a few levels. TinyXML recurses once a level when it reads, copies,
// prints and frees a tree, so a document nested tens of thousands deep would crash it.
constexpr int kMaxNesting = 256;

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool StartsWith(const char* p, const char* prefix) { return std::strncmp(p, prefix, std::strlen(prefix)) == 0; }

bool StartsWithNoCase(const char* p, const char* prefix) { return strncasecmp(p, prefix, std::strlen(prefix)) == 0; }

// What TinyXML takes for the first letter of an element name.
bool IsNameStart(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 127 || std::isalpha(u) || c == '_';
}

bool IsNameChar(char c) { return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':'; }

const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

const char* SkipPast(const char* p, const char* end) {
  const char* found = std::strstr(p, end);
  return found ? found + std::strlen(end) : p + std::strlen(p);
}

// The depth TinyXML reaches on the text, found by following its reading rules without building
// anything, so the two cannot disagree on where markup starts. Where TinyXML would stop at an
// error the scan may go on: that only looks further.
class NestingScan {
 public:
  NestingScan(const char* text, bool utf8AfterDeclaration) : p_(text), utf8AfterDeclaration_(utf8AfterDeclaration) {}

  bool DeeperThan(int limit) {
    if (StartsWith(p_, "\xEF\xBB\xBF")) utf8_ = decided_ = true;
    int depth = 0;
    while (p_ && *p_) {
      if (*p_ != '<') {
        if (depth == 0) {
          // At the top level TinyXML reads markup only and stops at anything else.
          if (utf8_ && (StartsWith(p_, "\xEF\xBB\xBF") || StartsWith(p_, "\xEF\xBF\xBE") || StartsWith(p_, "\xEF\xBF\xBF"))) {
            p_ += 3;
          } else if (IsSpace(*p_)) {
            ++p_;
          } else {
            return false;
          }
        } else {
          p_ += Step(p_);
        }
      } else if (p_[1] == '/' && depth > 0) {
        --depth;
        p_ = SkipPast(p_, ">");
      } else if (StartsWithNoCase(p_, "<?xml")) {
        p_ = Declaration(p_ + 5);
        // The first declaration of the top level sets how the rest is read.
        if (depth == 0 && !decided_) {
          utf8_ = utf8AfterDeclaration_;
          decided_ = true;
        }
      } else if (StartsWith(p_, "<!--")) {
        p_ = SkipPast(p_ + 4, "-->");
      } else if (StartsWith(p_, "<![CDATA[")) {
        p_ = SkipPast(p_ + 9, "]]>");
      } else if (IsNameStart(p_[1])) {
        if (++depth > limit) return true;
        if (StartTag(p_ + 1)) --depth;
      } else {
        p_ = SkipPast(p_, ">");  // anything else TinyXML skips up to the next '>'
      }
    }
    return false;
  }

 private:
  const char* p_;
  bool utf8AfterDeclaration_;
  bool utf8_ = false;
  bool decided_ = false;

  // Read as UTF-8, TinyXML steps over a whole sequence from its lead byte in text and values,
  // whatever the following bytes are.
  int Step(const char* p) const {
    const unsigned char c = static_cast<unsigned char>(*p);
    int length = 1;
    if (utf8_) length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
    for (int i = 1; i < length; ++i) {
      if (!p[i]) return i;
    }
    return length;
  }

  const char* Quoted(const char* p, char quote) const {
    while (*p && *p != quote) p += Step(p);
    return *p ? p + 1 : p;
  }

  // From after "<name"; true for an empty element ("/>").
  bool StartTag(const char* p) {
    while (*p) {
      if (*p == '"' || *p == '\'') {
        p = Quoted(p + 1, *p);
      } else if (*p == '/' && p[1] == '>') {
        p_ = p + 2;
        return true;
      } else if (*p == '>') {
        p_ = p + 1;
        return false;
      } else {
        ++p;
      }
    }
    p_ = p;
    return false;
  }

  // From after "<?xml", as TinyXML reads a declaration; null where it stops with an error.
  const char* Declaration(const char* p) const {
    while (*p) {
      if (*p == '>') return p + 1;
      p = SkipSpace(p);
      if (StartsWithNoCase(p, "version") || StartsWithNoCase(p, "encoding") || StartsWithNoCase(p, "standalone")) {
        while (IsNameChar(*p)) ++p;
        p = SkipSpace(p);
        if (*p != '=') return nullptr;
        p = SkipSpace(p + 1);
        if (*p == '"' || *p == '\'') {
          p = Quoted(p + 1, *p);
        } else {
          for (; *p && !IsSpace(*p) && *p != '/' && *p != '>'; ++p) {
            if (*p == '"' || *p == '\'') return nullptr;
          }
        }
      } else {
        while (*p && *p != '>' && !IsSpace(*p)) ++p;
      }
    }
    return nullptr;
  }
};

// Whichever way the declaration has the rest read.
bool NestedTooDeep(const char* text) {
  return NestingScan(text, false).DeeperThan(kMaxNesting) || NestingScan(text, true).DeeperThan(kMaxNesting);
}

}  // namespace

int engXml::ms_dumpIndex = 0;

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
  const char* error = nullptr;
  if (NestedTooDeep(padded.c_str())) {
    error = "Document nested too deep.";
  } else {
    m_document.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (m_document.Error()) {
      error = m_document.ErrorDesc();
    } else if (!m_document.RootElement()) {
      // TinyXML accepts a document holding only a declaration or a comment.
      error = "Document has no root element.";
    }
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
  // The search paths hold the game's read-only assets: a relative path names a file of the
  // writable directory.
  std::string target;
  if (!path.IsEmpty()) target = path[0] == '/' ? std::string(path.GetData()) : files->getWritablePath() + path.GetData();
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
