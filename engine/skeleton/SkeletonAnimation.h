#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Stands in for a skeletal-animation player: a node that reads the skeleton JSON and the atlas
// to learn the animations, skins and atlas pages, draws the first page's picture still in place
// of the skeleton, and records the animations asked for on each track. Missing or broken files
// leave it empty but usable (logged).
class SkeletonAnimation : public Node {
 public:
  struct TrackEntry {
    std::string name;
    bool loop = false;
    float delay = 0;
    bool operator==(const TrackEntry& o) const {
      return name == o.name && loop == o.loop && delay == o.delay;
    }
  };

  // Paths are relative to the search paths or full. Never null.
  static SkeletonAnimation* create(const std::string& jsonPath, const std::string& atlasPath,
                                   float scale);
  using Node::init;
  bool init(const std::string& jsonPath, const std::string& atlasPath, float scale);

  // Replaces whatever plays or waits on the track. When the skeleton is loaded, an animation
  // it does not have is refused (logged) and the track stays as it was.
  void setAnimation(int track, const std::string& name, bool loop);
  // Queues after the track's last entry; the delay is kept as given.
  void addAnimation(int track, const std::string& name, bool loop, float delay);
  // False when the skeleton is loaded and has no skin of that name (the skin is kept as it was).
  bool setSkin(const std::string& name);

  // True when the skeleton JSON was read and parsed; false leaves an empty animation.
  bool isLoaded() const { return loaded_; }
  bool hasAtlas() const { return !atlasPages_.empty(); }
  float getScale() const { return scale_; }
  const std::string& getSkin() const { return skin_; }
  const std::vector<std::string>& getAnimationNames() const { return animations_; }
  const std::vector<std::string>& getSkinNames() const { return skins_; }
  const std::vector<std::string>& getAtlasPages() const { return atlasPages_; }
  // The track's current entry followed by its queue; empty for a track never used.
  std::vector<TrackEntry> getTrack(int track) const;

 private:
  bool loadSkeleton(const std::string& path);
  void loadAtlas(const std::string& path);
  bool knowsAnimation(const std::string& name) const;
  void showFirstPage();

  bool loaded_ = false;
  float scale_ = 1;
  std::string skin_;
  std::vector<std::string> animations_;
  std::vector<std::string> skins_;
  std::vector<std::string> atlasPages_;
  std::string atlasFolder_;
  std::map<int, std::vector<TrackEntry>> tracks_;
};

}  // namespace engine
