/*
 * Checks the manager that loads effects by file name, keeps them in an indexed list and hands out
 * particles from a pool. Tests on the fixture write effect files into a temporary folder, let the
 * manager read them and inspect the fake interface's log; the others build their own interface and
 * manager. The interface is always declared before the manager that points to it, so it is
 * destroyed later. Indices are positions in the list and shift when an earlier effect is removed.
 */
#include "QeLayout/particles/engParticleManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ParticleFixture.h"

using engParticleManagerTest = ParticleTest;

TEST(engParticleManager, SearchPath) {
  FakeParticleAPI api;
  engParticleManager m(&api);
  EXPECT_EQ(m.GetSearchPath(), "gfx/particles/");
  // A missing slash is added and an existing one is not doubled. The empty path stays empty, since
  // a lone "/" would mean the root of the file system.
  m.SetSearchPath("fx");
  EXPECT_EQ(m.GetSearchPath(), "fx/");
  m.SetSearchPath("fx/");
  EXPECT_EQ(m.GetSearchPath(), "fx/");
  m.SetSearchPath("");
  EXPECT_EQ(m.GetSearchPath(), "");
}

TEST(engParticleManager, CountFactorStaysInsideZeroToOne) {
  // Not-a-number compares false with both bounds, so a clamp made of two comparisons could let it
  // through; it has to come out as 0. The infinities go to the nearest bound.
  const struct {
    float given, kept;
  } cases[] = {
      {2.5f, 1.0f},
      {-1.0f, 0.0f},
      {0.25f, 0.25f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f},
  };
  FakeParticleAPI api;
  engParticleManager m(&api);
  for (const auto& c : cases) {
    m.SetParticleCountKoef(c.given);
    EXPECT_EQ(m.GetParticleCountKoef(), c.kept) << c.given;
  }
}

TEST_F(engParticleManagerTest, LoadsEachEffectOnceByFileName) {
  WriteEffect("fire", "Name='Sparkle'", "");
  int index = manager->LoadEmitter("fire.xml");
  ASSERT_EQ(index, 0);
  // Changing the file does not matter any more: the effect is loaded.
  dir.write("fire.xml", "not xml");
  // "fire.xml" and "fire" name the same entry. Had the file been read again, its broken content
  // would have given -1.
  EXPECT_EQ(manager->LoadEmitter("fire"), 0);
  EXPECT_EQ(manager->GetEmitterCount(), 1);
  EXPECT_EQ(manager->GetEmitter(index)->GetName(), "Sparkle");
  // The Name attribute sets what GetName returns but is no search key; effects are found by file
  // name. Without the attribute, GetName gives the file name, as with "plain" below.
  EXPECT_EQ(manager->FindEmitter("Sparkle"), -1);

  WriteEffect("plain", "", "");
  EXPECT_EQ(manager->GetEmitter("plain")->GetName(), "plain");
  EXPECT_TRUE(api.logs.empty());
}

TEST_F(engParticleManagerTest, MissingOrBrokenEffectLogsAndIsTriedAgain) {
  EXPECT_EQ(manager->LoadEmitter("nope"), -1);
  ASSERT_EQ(api.logs.size(), 1u);
  EXPECT_EQ(api.logs[0].kind, Platform::ET_WARNING);
  EXPECT_EQ(api.logs[0].message, "engParticleManager::LoadEmitter() Can't load emitter '" + dir.path() + "nope.xml'");
  EXPECT_EQ(manager->GetEmitterRef("nope"), nullptr);
  dir.write("bad.xml", "<emitter");
  EXPECT_EQ(manager->LoadEmitter("bad"), -1);

  WriteEffect("nope", "", "");
  // Index 0 shows that the failed tries for "nope" and "bad" left no entry behind, and that a
  // failure is not remembered once the file exists.
  EXPECT_EQ(manager->LoadEmitter("nope"), 0);
}

TEST(engParticleManager, DefaultFolderIsFoundThroughTheEngineSearchPaths) {
  FakeParticleAPI api;
  engParticleManager m(&api);
  EXPECT_EQ(m.LoadEmitter("nope"), -1);
  // With no SetSearchPath call the name is joined to the default folder, and the log shows that
  // relative path, not a resolved one.
  EXPECT_TRUE(api.logged("Can't load emitter 'gfx/particles/nope.xml'"));
}

// The cross-promotion manager reads a downloaded folder: names must not lead out of it.
TEST_F(engParticleManagerTest, NamesThatLeaveTheFolderAreRefused) {
  dir.write("outside.xml", "<emitter/>");
  // The search path is one level below the folder that holds outside.xml, so "../outside" leads to
  // a real file and a refusal cannot be mistaken for a missing one.
  manager->SetSearchPath((dir.path() + "company").c_str());
  // Backslashes count as separators too. The explicit length 7 keeps the NUL and the "../x" behind
  // it, where a plain C string would end at "ok".
  const std::vector<std::string> bad = {"../outside", "a/../../outside", "/etc/passwd", "..\\outside",
                                        "..",          "sub/..",          std::string("ok\0../x", 7)};
  for (const std::string& name : bad) {
    EXPECT_FALSE(engParticleManager::IsSafeName(BaseString<char>(name))) << name;
  }
  EXPECT_EQ(manager->LoadEmitter("../outside"), -1);
  EXPECT_EQ(manager->CreateEmitter("../outside"), -1);
  // What gets refused is a path step that is exactly "..". Dots within a longer step, as in
  // "spark..v2" or "sub/..x/fx", are ordinary names.
  for (const char* name : {"coin_pick up", "sub/effect", "spark..v2", "..spark", "sub/..x/fx", "fx.."}) {
    EXPECT_TRUE(engParticleManager::IsSafeName(name)) << name;
  }
  dir.write("company/spark..v2.xml", "<emitter/>");
  EXPECT_EQ(manager->LoadEmitter("spark..v2"), 0);

  // A texture that points out of the folder is not asked for.
  dir.write("company/fx.xml", "<emitter><ParticleSystem Texture='../secret.png'/></emitter>");
  // The image is registered under the very path that must not be requested, so a request would
  // succeed and leave one live image. The effect itself still loads and yields an instance.
  api.images[dir.path() + "company/../secret"] = vec2<int>(8, 8);
  std::unique_ptr<engParticleEmitterRef> ref(manager->GetEmitterRef("fx"));
  ASSERT_TRUE(ref);
  EXPECT_EQ(api.liveImages(), 0);
  EXPECT_TRUE(api.logged("../secret"));
}

TEST_F(engParticleManagerTest, CreateFindAndUnload) {
  int index = manager->CreateEmitter("boom.xml");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(manager->FindEmitter("boom"), 0);
  EXPECT_EQ(manager->FindEmitter("boom.xml"), 0);
  // Creating a name that exists fails with -1, whereas loading such a name returns its index.
  EXPECT_EQ(manager->CreateEmitter("boom"), -1);
  EXPECT_EQ(manager->GetEmitter(index)->GetName(), "boom");

  manager->UnloadEmitter("boom");
  for (const char* name : {"a", "b", "c"}) manager->CreateEmitter(name);
  // The gap closes: a, b, c stood at 0, 1, 2, and b and c move to 0 and 1. An index kept from
  // before an unload may therefore point to another effect.
  manager->UnloadEmitter("a");
  EXPECT_EQ(manager->FindEmitter("a"), -1);
  EXPECT_EQ(manager->FindEmitter("b"), 0);
  EXPECT_EQ(manager->FindEmitter("c"), 1);

  // Emitters with running instances survive ClearUnused.
  std::unique_ptr<engParticleEmitterRef> ref(manager->GetEmitterRef("c"));
  manager->ClearUnused();
  EXPECT_EQ(manager->GetEmitterCount(), 1);
  // b had no instance and was dropped, so c moved from 1 to 0.
  EXPECT_EQ(manager->FindEmitter("c"), 0);
}

TEST(engParticleManager, PreloadAllLoadsWhatTheHostLists) {
  // Records the pattern it is asked for and returns one name with the extension and one without.
  // Both must load, in the order listed, which the indices below confirm.
  struct ListingAPI : FakeParticleAPI {
    std::string asked;
    StringArray FilesInDir(const BaseString<char>& path) override {
      asked = path.GetData();
      StringArray names;
      names << "two.xml" << "one";
      return names;
    }
  } api;
  TempDir dir;
  dir.write("one.xml", "<emitter/>");
  dir.write("two.xml", "<emitter/>");
  engParticleManager m(&api);
  m.SetSearchPath(dir.path().c_str());
  m.PreloadAll();
  EXPECT_EQ(api.asked, dir.path() + "*.xml");
  EXPECT_EQ(m.GetEmitterCount(), 2);
  EXPECT_EQ(m.FindEmitter("two"), 0);
  EXPECT_EQ(m.FindEmitter("one"), 1);
}

TEST(engParticlePool, BlocksLowestFreeFirstAndTheCap) {
  FakeParticleAPI api;
  engParticleManager m(&api);
  std::vector<engParticle*> all;
  engParticle* first = m.AllocateParticle();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->poolSlot, 0);
  // The pool grows in blocks of 512 slots: the first particle brings 512, and the 513th, at slot
  // 512, brings the total to 1024.
  EXPECT_EQ(m.AllocCount(), 512);
  all.push_back(first);
  for (int i = 1; i < 512; ++i) all.push_back(m.AllocateParticle());
  engParticle* p513 = m.AllocateParticle();
  EXPECT_EQ(p513->poolSlot, 512);
  EXPECT_EQ(m.AllocCount(), 1024);
  all.push_back(p513);

  m.FreeParticle(all[3]);
  // Slot 3 is reused although slots 513 to 1023 are free as well, because the lowest free slot
  // goes first.
  EXPECT_EQ(m.AllocateParticle(), all[3]);

  // Slots 0 to 512 are taken, so the loop fills the rest up to 10240, which is 20 blocks of 512.
  // After that an allocation returns nullptr.
  for (int i = 513; i < 10240; ++i) {
    engParticle* p = m.AllocateParticle();
    ASSERT_TRUE(p) << i;
    EXPECT_EQ(p->poolSlot, i);
  }
  EXPECT_EQ(m.AllocateParticle(), nullptr);
  EXPECT_EQ(m.UsedCount(), 10240);
  EXPECT_EQ(m.FreeCount(), 0);
  EXPECT_EQ(m.AllocCount(), 10240);

  m.FreeParticle(all[10]);
  // Freeing the same particle twice, or nullptr, changes nothing: the used count drops by one
  // only, to 10239.
  m.FreeParticle(all[10]);
  m.FreeParticle(nullptr);
  EXPECT_EQ(m.UsedCount(), 10239);

  // Empty blocks go only with ClearUnused.
  for (int i = 0; i < 512; ++i) m.FreeParticle(all[i]);
  EXPECT_EQ(m.AllocCount(), 10240);
  m.ClearUnused();
  EXPECT_EQ(m.AllocCount(), 10240 - 512);
}

TEST_F(engParticleManagerTest, SaveAllWritesWhatLoadsBack) {
  int index = manager->CreateEmitter("made");
  engParticleEmitter* made = manager->GetEmitter(index);
  made->SetShapeType(engParticleEmitter::SHAPE_AREAHOLLOW);
  made->CreatePS("layer", -1)->texture = "dot";
  manager->SaveAll();
  ASSERT_TRUE(dir.exists("made.xml"));

  // A second manager has an empty list, so the effect must come from the file that was just
  // written.
  engParticleManager other(&api);
  other.SetSearchPath(dir.path().c_str());
  engParticleEmitter* back = other.GetEmitter("made");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetShapeType(), engParticleEmitter::SHAPE_AREAHOLLOW);
  ASSERT_EQ(back->GetPSCount(), 1);
  EXPECT_EQ(back->GetPS(0)->texture, "dot");
  // The default curve was written out too; a channel absent from the file would load empty and
  // give 0.
  EXPECT_EQ(back->Get(engParticleEmitter::CH_X, 0), 50);
}
