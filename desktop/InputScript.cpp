/*
 * Reads a text script of timed touches, keys, wheel turns and screenshot requests into a list of
 * events, then serves that list frame by frame. Parse must run first; it refuses frames that go
 * backwards, so the list is in playing order. InjectInput and ScreenshotsAfter only read the list
 * and remove nothing, so asking twice for one frame yields its events twice.
 */
#include "InputScript.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/event/EventKeyboard.h"
#include "engine/platform/HeadlessView.h"

namespace {

bool ToInt(const std::string& text, int* value) {
  // Without this test an empty string would pass as 0, because strtol stops at once on the
  // terminator.
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  // The INT limits matter where long is wider than int: 3000000000 then parses without an error
  // but does not fit. Negative numbers pass, so callers check the sign themselves.
  if (errno != 0 || *end != '\0' || n < INT_MIN || n > INT_MAX) return false;
  *value = static_cast<int>(n);
  return true;
}

bool ToFloat(const std::string& text, float* value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  float f = std::strtof(text.c_str(), &end);
  // strtof accepts "inf" and "nan" without setting errno, hence the isfinite test.
  if (errno != 0 || *end != '\0' || !std::isfinite(f)) return false;
  *value = f;
  return true;
}

// A word starting with '#' begins a comment to the end of the line.
std::vector<std::string> Words(const std::string& line) {
  // Only a '#' at the start of a word opens a comment: "5 key back # leave" gives three words,
  // while a file name like "a#b.png" stays whole.
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word && word[0] != '#') words.push_back(word);
  return words;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
  events_.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  int lastFrame = 1;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // script.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    // Returns false so that a caller can report and leave in one statement. It also drops the
    // events read so far: a failed script leaves none to play.
    auto fail = [&](const std::string& what) {
      *error = "line " + std::to_string(lineNumber) + ": " + what;
      events_.clear();
      return false;
    };
    Event event;
    event.line = lineNumber;
    if (!ToInt(w[0], &event.frame) || event.frame < 1) return fail("a frame number from 1 comes first");
    // Equal frames are allowed, and their events keep the order of the script: 5, 5, 9 passes, but
    // 5 then 3 fails.
    if (event.frame < lastFrame) return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
    lastFrame = event.frame;
    if (w.size() < 2) return fail("an event follows the frame number");
    const std::string& kind = w[1];
    if (kind == "down" || kind == "move" || kind == "up" || kind == "cancel") {
      // Five words in all, counting the frame and the kind, as in "10 down 0 384 512".
      if (w.size() != 5 || !ToInt(w[2], &event.id) || !ToFloat(w[3], &event.x) || !ToFloat(w[4], &event.y))
        return fail(kind + " takes a touch id and x y");
      event.kind = kind == "down"   ? Event::Kind::Down
                   : kind == "move" ? Event::Kind::Move
                   : kind == "up"   ? Event::Kind::Up
                                    : Event::Kind::Cancel;
      events_.push_back(event);
    } else if (kind == "key") {
      if (w.size() < 3 || w.size() > 4) return fail("key takes a key and optionally press or release");
      if (w[2] == "back") {
        event.id = static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK);
      } else if (!ToInt(w[2], &event.id) || event.id < 0) {
        return fail("key takes back or a key code");
      }
      if (w.size() == 4 && w[3] != "press" && w[3] != "release") return fail("key ends in press or release");
      // With neither word given, both this test and the next one hold, so "12 key back" stores a
      // press and then a release in the same frame.
      if (w.size() == 3 || w[3] == "press") {
        event.kind = Event::Kind::KeyPress;
        events_.push_back(event);
      }
      if (w.size() == 3 || w[3] == "release") {
        event.kind = Event::Kind::KeyRelease;
        events_.push_back(event);
      }
    } else if (kind == "wheel") {
      if (w.size() != 5 || !ToFloat(w[2], &event.steps) || !ToFloat(w[3], &event.x) || !ToFloat(w[4], &event.y))
        return fail("wheel takes steps and x y");
      event.kind = Event::Kind::Wheel;
      events_.push_back(event);
    } else if (kind == "screenshot") {
      if (w.size() != 3) return fail("screenshot takes one file name without spaces");
      event.kind = Event::Kind::Screenshot;
      event.file = w[2];
      events_.push_back(event);
    } else {
      return fail("unknown event \"" + kind + "\"");
    }
  }
  return true;
}

void InputScript::InjectInput(int frame, engine::HeadlessView* view) const {
  for (const Event& e : events_) {
    if (e.frame != frame) continue;
    engine::Vec2 at(e.x, e.y);
    switch (e.kind) {
      case Event::Kind::Down: view->injectTouchBegan(e.id, at); break;
      case Event::Kind::Move: view->injectTouchMoved(e.id, at); break;
      case Event::Kind::Up: view->injectTouchEnded(e.id, at); break;
      case Event::Kind::Cancel: view->injectTouchCancelled(e.id, at); break;
      case Event::Kind::KeyPress:
        // For key events id holds the key code, not a touch id.
        view->injectKey(static_cast<engine::EventKeyboard::KeyCode>(e.id), true);
        break;
      case Event::Kind::KeyRelease:
        view->injectKey(static_cast<engine::EventKeyboard::KeyCode>(e.id), false);
        break;
      case Event::Kind::Wheel: view->injectScroll(0, e.steps, at); break;
      // Nothing to inject: ScreenshotsAfter hands out these file names separately.
      case Event::Kind::Screenshot: break;
    }
  }
}

// One frame may name several files; they come back in script order, and the result is empty when
// there are none.
std::vector<std::string> InputScript::ScreenshotsAfter(int frame) const {
  std::vector<std::string> files;
  for (const Event& e : events_) {
    if (e.frame == frame && e.kind == Event::Kind::Screenshot) files.push_back(e.file);
  }
  return files;
}
