/*
 * Reads names from a skeleton JSON and page names from an atlas, then keeps track of requested
 * animations without playing them. init loads both files first and adds a still sprite only
 * afterwards, since the sprite needs the atlas folder and pages. The loaded flag decides how
 * strict later calls are: with a skeleton, unknown animations and skins are refused; without one,
 * every name is accepted.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Also strips the carriage return that getline leaves on files with CRLF line ends, which would
// otherwise become part of a page name. A line of blanks only comes back empty.
std::string trimmed(const std::string& line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::create(const std::string& jsonPath,
                                             const std::string& atlasPath, float scale) {
  return createAutoreleased<SkeletonAnimation>(jsonPath, atlasPath, scale);
}

bool SkeletonAnimation::init(const std::string& jsonPath, const std::string& atlasPath,
                             float scale) {
  if (!Node::init()) return false;
  scale_ = scale;
  // Failures of either file do not fail init. The order matters: showFirstPage uses what loadAtlas
  // stored.
  loaded_ = loadSkeleton(jsonPath);
  loadAtlas(atlasPath);
  if (loaded_) showFirstPage();
  return true;
}

void SkeletonAnimation::showFirstPage() {
  if (atlasPages_.empty()) return;
  // Only a picture beside the atlas: the page name comes from the file.
  const std::string& page = atlasPages_[0];
  // page[0] exists because loadAtlas stores no empty names. A name such as "../a.png" or
  // "sub/a.png" is refused, so the path stays in the atlas's folder.
  if (page[0] == '.' || page.find('/') != std::string::npos || page.find('\\') != std::string::npos) return;
  if (!FileUtils::getInstance()->isFileExist(atlasFolder_ + page)) return;
  Sprite* picture = Sprite::create(atlasFolder_ + page);
  if (!picture) return;
  // The scale goes on the picture, not on this node. The sprite's centred anchor puts the middle
  // of the picture at this node's origin.
  picture->setScale(scale_);
  addChild(picture);
}

bool SkeletonAnimation::loadSkeleton(const std::string& path) {
  std::string text = FileUtils::getInstance()->getStringFromFile(path);
  if (text.empty()) {
    log("Skeleton file missing or empty: %s", path.c_str());
    return false;
  }
  // The files come from downloaded packages: the iterative parser keeps a file nested a
  // million deep off the call stack.
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) {
    log("Skeleton file broken: %s", path.c_str());
    return false;
  }
  // A file without this member still counts as loaded, with an empty list, so setAnimation then
  // refuses every name.
  auto animations = doc.FindMember("animations");
  if (animations != doc.MemberEnd() && animations->value.IsObject()) {
    for (const auto& a : animations->value.GetObject()) animations_.push_back(a.name.GetString());
  }
  // Skins are an object keyed by name in older exports, an array of named objects in newer ones.
  auto skins = doc.FindMember("skins");
  if (skins != doc.MemberEnd() && skins->value.IsObject()) {
    for (const auto& s : skins->value.GetObject()) skins_.push_back(s.name.GetString());
  } else if (skins != doc.MemberEnd() && skins->value.IsArray()) {
    for (const auto& s : skins->value.GetArray()) {
      // Entries that are not objects or have no string name are skipped, and the rest of the list
      // is still read.
      if (!s.IsObject()) continue;
      auto name = s.FindMember("name");
      if (name != s.MemberEnd() && name->value.IsString()) skins_.push_back(name->value.GetString());
    }
  }
  return true;
}

void SkeletonAnimation::loadAtlas(const std::string& path) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  std::string text = FileUtils::getInstance()->getStringFromFile(full);
  if (text.empty()) {
    log("Atlas file missing: %s", path.c_str());
    return;
  }
  // A page starts with its picture's name on the first line or after a blank line.
  std::string folder = full.substr(0, full.find_last_of('/') + 1);
  // The folder keeps its trailing slash, so page names can be appended directly. Without a slash,
  // npos + 1 wraps to 0 and the folder is empty.
  atlasFolder_ = folder;
  std::istringstream lines(text);
  std::string line;
  // Only the first non-blank line of each block is looked at: "a.png", "size: 64,64", "", "b.png"
  // yields the pages a.png and b.png.
  bool pageNext = true;
  while (std::getline(lines, line)) {
    std::string item = trimmed(line);
    if (item.empty()) {
      pageNext = true;
      continue;
    }
    if (!pageNext) continue;
    // Cleared before the colon test, so a block that opens with a header line adds no page at all.
    pageNext = false;
    if (item.find(':') != std::string::npos) continue;  // a header line, not a page
    // The page is listed even when its picture is missing, so hasAtlas() can be true with nothing
    // to show; showFirstPage checks the file again.
    atlasPages_.push_back(item);
    if (!FileUtils::getInstance()->isFileExist(folder + item)) {
      log("Atlas page missing: %s", (folder + item).c_str());
    }
  }
}

bool SkeletonAnimation::knowsAnimation(const std::string& name) const {
  if (!loaded_) return true;  // nothing to check against: keep what was asked for
  if (std::find(animations_.begin(), animations_.end(), name) != animations_.end()) return true;
  log("Animation not found: %s", name.c_str());
  return false;
}

void SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  if (!knowsAnimation(name)) return;
  // The one-element list drops the current entry and its whole queue.
  tracks_[track] = {TrackEntry{name, loop, 0}};
}

void SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  if (!knowsAnimation(name)) return;
  // operator[] creates an unused track, so the first entry added this way becomes its current one
  // and keeps its delay.
  tracks_[track].push_back(TrackEntry{name, loop, delay});
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (loaded_ && std::find(skins_.begin(), skins_.end(), name) == skins_.end()) {
    log("Skin not found: %s", name.c_str());
    return false;
  }
  skin_ = name;
  return true;
}

std::vector<SkeletonAnimation::TrackEntry> SkeletonAnimation::getTrack(int track) const {
  // find is used because operator[] would insert the track. The result is a copy, unaffected by
  // later changes.
  auto found = tracks_.find(track);
  return found == tracks_.end() ? std::vector<TrackEntry>{} : found->second;
}

}  // namespace engine
