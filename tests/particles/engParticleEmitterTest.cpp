/*
 * Checks how an emitter is filled from XML, edited in memory, copied and written back. The tests
 * pass literal XML through Parse into Load and read the outcome with getters; the save test goes
 * through Saved, which writes the emitter into a fresh document and returns its text. Emitters are
 * constructed with nullptr and no effect file is touched, so each test depends only on the XML and
 * calls it contains. Loading does not reset an emitter completely, which matters where one object
 * is loaded twice.
 */
#include "QeLayout/particles/engParticleEmitter.h"

#include <gtest/gtest.h>

#include <string>

#include "ParticleFixture.h"
#include "QeLayout/particles/engXml.h"

namespace {

// Returns the caller's document so that Root() can be chained in the same expression. A failed
// parse prints the text but does not stop the test, because the check is an EXPECT.
engXml& Parse(engXml& doc, const std::string& text) {
  EXPECT_TRUE(doc.Parse(text.c_str())) << text;
  return doc;
}

// Save writes into an existing node, so the root has to be set first. The printed text is copied
// into the returned string before the local document goes away.
std::string Saved(const engParticleEmitter& e) {
  engXml doc;
  doc.SetRoot("emitter");
  e.Save(doc.Root());
  return doc.Print().GetData();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(engParticleEmitter, EmptyRootLoadsEmptyChannelsAndDefaults) {
  engXml doc;
  engParticleEmitter e(nullptr);
  // Loading replaces the constructed default curves: a channel that the XML lacks ends up empty
  // and evaluates to 0, while the fresh emitter below still gives 100, 360 and 50.
  e.Load(Parse(doc, "<emitter/>").Root());
  for (int i = 0; i < engParticleEmitter::CH_COUNT; ++i) {
    EXPECT_TRUE(e.GetChannel(i).value.points.IsEmpty()) << i;
    EXPECT_EQ(e.Get(i, 7), 0);
  }
  EXPECT_EQ(e.GetPSCount(), 0);
  EXPECT_EQ(e.GetTintColor(), TBaseColor3<int>::White);
  EXPECT_EQ(e.GetShapeType(), engParticleEmitter::SHAPE_POINT);
  EXPECT_TRUE(e.GetOptions().in);
  EXPECT_TRUE(e.GetOptions().out);
  EXPECT_FALSE(e.GetOptions().emitAtPoints);
  EXPECT_EQ(e.GetOptions().points, 1);
  EXPECT_EQ(e.GetOptions().pointsBy, 1);

  // A constructed emitter has its default curves.
  engParticleEmitter fresh(nullptr);
  EXPECT_EQ(fresh.Get(engParticleEmitter::CH_LIFE, 0), 100);
  EXPECT_EQ(fresh.Get(engParticleEmitter::CH_EMISSIONRANGE, 0), 360);
  EXPECT_EQ(fresh.Get(engParticleEmitter::CH_X, 0), 50);
  EXPECT_EQ(fresh.Get(engParticleEmitter::CH_ANGLE, 0), 0);
}

TEST(engParticleEmitter, ShapeTintAndPreload) {
  engXml doc;
  engParticleEmitter e(nullptr);
  e.Load(Parse(doc, "<emitter FramesToPreload='-5'><TintColor r='1' g='2' b='3'/>"
                    "<Shape Type='Circle' In='0' EmitAtPoints='1' Points='6'/></emitter>")
             .Root());
  EXPECT_EQ(e.GetShapeType(), engParticleEmitter::SHAPE_CIRCLE);
  // The -5 from the file is raised to 0, just as SetFramesToPreload does below.
  EXPECT_EQ(e.GetFramesToPreload(), 0);
  EXPECT_EQ(e.GetTintColor(), TBaseColor3<int>(1, 2, 3));
  EXPECT_FALSE(e.GetOptions().in);
  EXPECT_TRUE(e.GetOptions().emitAtPoints);
  EXPECT_EQ(e.GetOptions().points, 6);

  engXml doc2;
  e.Load(Parse(doc2, "<emitter color='9|8|7'><TintColor r='1' g='2' b='3'/><Shape Type='star'/></emitter>").Root());
  // 'star' matches no shape, so the circle from the previous Load stays; it does not fall back to
  // the point shape.
  EXPECT_EQ(e.GetShapeType(), engParticleEmitter::SHAPE_CIRCLE);
  // The color attribute wins over the TintColor child: 9, 8, 7 and not 1, 2, 3.
  EXPECT_EQ(e.GetTintColor(), TBaseColor3<int>(9, 8, 7));
  e.SetFramesToPreload(-5);
  EXPECT_EQ(e.GetFramesToPreload(), 0);
}

TEST(engParticleEmitter, SystemAttributes) {
  engXml doc;
  engParticleEmitter e(nullptr);
  e.Load(Parse(doc, "<emitter>"
                    "<ParticleSystem Texture='fx/spark.png'/>"
                    "<ParticleSystem Texture='a.png.png'><ParticleAngle Specify='10'/></ParticleSystem>"
                    "<ParticleSystem Animated='1' RandomStartFrmae='1' ref='3|4'/>"
                    "<ParticleSystem><RefPoint x='5' y='6'/><ParticleAngle Type='RANDOM'/></ParticleSystem>"
                    "</emitter>")
             .Root());
  ASSERT_EQ(e.GetPSCount(), 4);
  EXPECT_EQ(e.GetPS(0)->texture, "fx/spark");
  // Without a ParticleAngle element the mode is ANGLE_SPECIFY. With the element but no Type, as in
  // the second system, it is ANGLE_ALIGN, and the Specify number is still read.
  EXPECT_EQ(e.GetPS(0)->angleMode, engParticleSystem::ANGLE_SPECIFY);
  // Just one ".png" is taken off the end, so "a.png.png" keeps its first one.
  EXPECT_EQ(e.GetPS(1)->texture, "a.png");
  EXPECT_EQ(e.GetPS(1)->angleMode, engParticleSystem::ANGLE_ALIGN);
  EXPECT_EQ(e.GetPS(1)->specify, 10);
  EXPECT_TRUE(e.GetPS(2)->flags.randomStartFrame);
  // The reference point can come from a ref attribute, as here, or from a RefPoint child, as in
  // the next system.
  EXPECT_EQ(e.GetPS(2)->flags.ref, vec2<int>(3, 4));
  EXPECT_EQ(e.GetPS(3)->flags.ref, vec2<int>(5, 6));
  EXPECT_EQ(e.GetPS(3)->angleMode, engParticleSystem::ANGLE_RANDOM);
  EXPECT_EQ(e.GetPS(0)->owner, &e);
}

TEST(engParticleEmitter, SizeChannelsAndAnimationFlagsSaveAsRead) {
  engXml doc;
  engParticleEmitter e(nullptr);
  e.Load(Parse(doc, "<emitter Name='fx'><ParticleSystem Name='a'>" + ChannelXml("SizeX", 10) + ChannelXml("SizeY", 20) +
                        "</ParticleSystem><ParticleSystem Name='b' RandomStartFrame='1' AnimSpeed='4'>" +
                        ChannelXml("Size", 30) + "</ParticleSystem></emitter>")
             .Root());
  ASSERT_EQ(e.GetPSCount(), 2);
  // Separate SizeX and SizeY channels clear uniformSize and a single Size channel sets it. Saving
  // has to write back the same form that was read.
  EXPECT_FALSE(e.GetPS(0)->uniformSize);
  EXPECT_EQ(e.GetPS(0)->sizeY.GetValue(0), 20);
  EXPECT_TRUE(e.GetPS(1)->uniformSize);
  std::string saved = Saved(e);
  EXPECT_TRUE(Has(saved, "<SizeX>")) << saved;
  EXPECT_TRUE(Has(saved, "<SizeY>"));
  EXPECT_TRUE(Has(saved, "<Size>"));
  // System b gives both attributes without Animated, and neither of them reaches the saved text.
  EXPECT_FALSE(Has(saved, "RandomStartFrame"));
  EXPECT_FALSE(Has(saved, "AnimSpeed"));
  EXPECT_TRUE(Has(saved, "<emitter Name=\"fx\">"));

  // What is saved loads back the same.
  engXml again;
  engParticleEmitter back(nullptr);
  back.Load(Parse(again, saved).Root());
  // Comparing the two texts covers everything Save writes, including the order of attributes and
  // elements.
  EXPECT_EQ(Saved(back), saved);
}

TEST(engParticleEmitter, SystemListEditing) {
  engParticleEmitter e(nullptr);
  engParticleSystem* a = e.CreatePS("a", -1);
  e.CreatePS("b", -1);
  // Index -1 appends and 0 inserts at the front, so the order is now c, a, b.
  engParticleSystem* c = e.CreatePS("c", 0);
  EXPECT_EQ(e.GetPS(0), c);
  EXPECT_EQ(e.FindPS(a), 1);
  engParticleEmitter other(nullptr);
  engParticleSystem* foreign = other.CreatePS("x", -1);
  EXPECT_EQ(e.FindPS(foreign), -1);
  // A system that belongs to another emitter and an index past the end are both ignored; the count
  // stays 3.
  e.RemovePS(foreign);
  e.RemovePS(7);
  EXPECT_EQ(e.GetPSCount(), 3);
  // The swap turns c, a, b into b, a, c, and removing c then leaves b, a.
  e.SwapPS(0, 2);
  EXPECT_EQ(e.GetPS(2), c);
  e.RemovePS(c);
  EXPECT_EQ(e.GetPSCount(), 2);

  e.GetPS(0)->texture = "a";
  e.GetPS(1)->texture = "a";
  e.CreatePS("empty", -1);
  StringArray used;
  e.DumpUsedInfo(used);
  // Three systems give two entries: the shared texture "a" is listed once for each user, and the
  // system without a texture adds nothing.
  ASSERT_EQ(used.GetSize(), 2);
  EXPECT_EQ(used[1], "a");

  engParticleEmitter copy(nullptr);
  copy.SetName("keep");
  copy.Copy(e);
  // Copy brings over the systems but not the name. The copied systems must name the new emitter as
  // owner, not the one they came from.
  EXPECT_EQ(copy.GetName(), "keep");
  ASSERT_EQ(copy.GetPSCount(), 3);
  EXPECT_EQ(copy.GetPS(0)->texture, "a");
  EXPECT_EQ(copy.GetPS(0)->owner, &copy);
  // Copying onto itself keeps the systems.
  copy.Copy(copy);
  EXPECT_EQ(copy.GetPSCount(), 3);
}
