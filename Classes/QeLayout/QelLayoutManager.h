#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class engXml;

// Reads each layout file once and keeps its document under the layout's name.
class QelLayoutManager {
 public:
  static QelLayoutManager* GetInstance();

  // "<prefix>/Layouts/<name>.xml", else "Layouts/<name>.xml". A missing file is logged and
  // stores an empty document; broken XML is logged and leaves the cache as it was.
  void LoadXml(const char* name);
  // Null when the name was never loaded.
  engXml* GetXmlByName(const std::string& name) const;
  // Forgets every document; only while no layout built from one is alive (tests and fuzzing
  // load thousands of documents).
  void Clear();
  // Folder in front of layout and picture paths; empty here.
  std::string GetLangFolderPrefix() const;

 private:
  QelLayoutManager() = default;

  static QelLayoutManager* m_instance;
  std::map<std::string, engXml*> documents;
  // Every document ever stored: a replaced one stays valid for the layouts that took it.
  std::vector<std::unique_ptr<engXml>> owned;
};
