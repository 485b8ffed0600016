// A headless run's input script from arbitrary bytes. A script that is refused names its line
// and keeps no events; one that is read has frames from 1 that never go down, reads back the
// same from its events written out again, and is replayed frame by frame into a headless view.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "InputScript.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"

namespace {

using Kind = InputScript::Event::Kind;

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// One line per event, in the script's own words.
std::string Written(const InputScript& script) {
  std::string out;
  for (const InputScript::Event& e : script.events()) {
    const std::string frame = std::to_string(e.frame) + " ";
    const std::string at = " " + Number(e.x) + " " + Number(e.y) + "\n";
    switch (e.kind) {
      case Kind::Down: out += frame + "down " + std::to_string(e.id) + at; break;
      case Kind::Move: out += frame + "move " + std::to_string(e.id) + at; break;
      case Kind::Up: out += frame + "up " + std::to_string(e.id) + at; break;
      case Kind::Cancel: out += frame + "cancel " + std::to_string(e.id) + at; break;
      case Kind::KeyPress: out += frame + "key " + std::to_string(e.id) + " press\n"; break;
      case Kind::KeyRelease: out += frame + "key " + std::to_string(e.id) + " release\n"; break;
      case Kind::Wheel: out += frame + "wheel " + Number(e.steps) + at; break;
      case Kind::Screenshot: out += frame + "screenshot " + e.file + "\n"; break;
    }
  }
  return out;
}

bool Same(const InputScript::Event& a, const InputScript::Event& b) {
  return a.frame == b.frame && a.kind == b.kind && a.id == b.id && a.x == b.x && a.y == b.y &&
         a.steps == b.steps && a.file == b.file;
}

engine::HeadlessView* g_view = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  g_view = engine::HeadlessView::create({32, 32});
  if (!g_view) fuzz::Fail(std::string("no headless view: ") + SDL_GetError());
  g_view->retain();
  g_view->setDesignResolutionSize(32, 32, engine::ResolutionPolicy::SHOW_ALL);
  engine::Director::getInstance()->setOpenGLView(g_view);
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!script.Parse(text, &error)) {
    if (error.compare(0, 5, "line ") != 0 || error.find(": ") == std::string::npos) fuzz::Fail("unnamed mistake: " + error);
    if (!script.events().empty()) fuzz::Fail("a refused script keeps events");
    return 0;
  }
  int last = 1;
  for (const InputScript::Event& e : script.events()) {
    if (e.frame < last) fuzz::Fail("frames go down");
    last = e.frame;
    if (e.kind == Kind::Screenshot && (e.file.empty() || e.file.find_first_of(" \t\r\n") != std::string::npos)) {
      fuzz::Fail("a screenshot file name that is not one word");
    }
  }
  if (script.LastFrame() != (script.events().empty() ? 0 : script.events().back().frame)) fuzz::Fail("wrong last frame");

  InputScript again;
  if (!again.Parse(Written(script), &error)) fuzz::Fail("its events written out are refused: " + error);
  if (again.events().size() != script.events().size()) fuzz::Fail("written out, it reads back another count");
  for (size_t i = 0; i < script.events().size(); ++i) {
    if (!Same(script.events()[i], again.events()[i])) fuzz::Fail("written out, an event reads back changed");
  }

  // Each frame that has input, in order; the frames between have none to give.
  engine::Director* director = engine::Director::getInstance();
  int replayed = 0;
  for (const InputScript::Event& e : script.events()) {
    if (e.frame == replayed) continue;
    replayed = e.frame;
    script.InjectInput(replayed, g_view);
    director->stepFrame(1.0f / 60);
  }
  // The next script starts with no touch down.
  g_view->handleAllTouchesCancelled();
  director->stepFrame(1.0f / 60);
  return 0;
}
