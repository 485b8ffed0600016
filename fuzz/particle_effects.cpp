// A particle effect file from arbitrary bytes: loaded by the manager, an instance started and
// run for a few dozen steps with moves, a fade and its quads built; then the effect is saved,
// loaded again and saved again, which must give the same text.
#include <utf8.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engParticleEmitter.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/engXml.h"
#include "support/FakeParticleAPI.h"

namespace {

std::string g_folder;
FakeParticleAPI* g_api = nullptr;

std::string Saved(const engParticleEmitter& emitter) {
  engXml document(g_api);
  document.SetRoot("emitter");
  emitter.Save(document.Root());
  return document.Print().GetData();
}

void Run(engParticleEmitterRef* ref) {
  ref->StartAt(100, 200);
  for (int step = 0; step < 40; ++step) {
    ref->Update(1.0f / 30.0f);
    if (step == 10) ref->Move(15, -5);
    if (step == 20) ref->TransposeTo(-40, 80);
    if (step == 25) {
      ref->SetScale(0.5f);
      ref->SetAngle(45);
      ref->SetAlpha(0.5f);
    }
    if (step == 30) ref->Fade(5);
  }
  ref->UpdateQuads();
  ref->Stop();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  g_api = new FakeParticleAPI();
  g_folder = fuzz::ScratchDir() + "particles/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(g_folder + "fx.xml", std::string(reinterpret_cast<const char*>(data), size));
  g_api->logs.clear();
  g_api->quads.clear();
  g_api->colors.clear();
  g_api->additive.clear();
  Platform::rand_float_reset();
  engParticleManager manager(g_api);
  manager.SetSearchPath(g_folder.c_str());

  std::unique_ptr<engParticleEmitterRef> ref(manager.GetEmitterRef("fx"));
  if (!ref) return 0;
  Run(ref.get());
  ref.reset();

  // Saving is stable once the values have been through the file's text form. Saved files
  // declare UTF-8, in which TinyXML takes a stray lead byte with the bytes after it (a closing
  // quote included): only valid UTF-8 can come back.
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (!utf8::is_valid(input.begin(), input.end())) return 0;
  engParticleEmitter* emitter = manager.GetEmitter("fx");
  fuzz::WriteFile(g_folder + "again.xml", Saved(*emitter));
  engParticleEmitter* again = manager.GetEmitter("again");
  if (!again) fuzz::Fail("a saved effect does not load");
  const std::string once = Saved(*again);
  fuzz::WriteFile(g_folder + "third.xml", once);
  engParticleEmitter* third = manager.GetEmitter("third");
  if (!third || Saved(*third) != once) fuzz::Fail("saving a loaded effect changes it");
  std::unique_ptr<engParticleEmitterRef> second(third->GetRef());
  if (second) Run(second.get());
  return 0;
}
