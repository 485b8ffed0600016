#pragma once

#include <string>
#include <vector>

namespace engine {
class HeadlessView;
}

// Timed input for a headless run, one event a line:
//   <frame> down|move|up|cancel <touch id> <x> <y>
//   <frame> key <back|code> [press|release]     (no third word: press, then release)
//   <frame> wheel <steps> <x> <y>
//   <frame> screenshot <file>
// Frames count from 1; input of frame N is delivered in frame N's input phase, a screenshot
// is taken once frame N has been drawn. Coordinates are design units, y up. A word starting
// with '#' begins a comment to the end of the line; blank lines are skipped. Frames never go
// down from one line to the next.
class InputScript {
 public:
  struct Event {
    enum class Kind { Down, Move, Up, Cancel, KeyPress, KeyRelease, Wheel, Screenshot };
    int frame = 0;
    Kind kind = Kind::Down;
    int id = 0;  // touch id or key code
    float x = 0;
    float y = 0;
    float steps = 0;
    std::string file;
    int line = 0;
  };

  // False with "line N: ..." in error.
  bool Parse(const std::string& text, std::string* error);
  const std::vector<Event>& events() const { return events_; }
  int LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

  // Hands the input of that frame to the view (before the frame is stepped).
  void InjectInput(int frame, engine::HeadlessView* view) const;
  // Screenshot files due once that frame is drawn.
  std::vector<std::string> ScreenshotsAfter(int frame) const;

 private:
  std::vector<Event> events_;
};
