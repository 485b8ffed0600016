/*
 * Checks the XML wrapper built on TinyXML: engXml owns a document, and engXmlNode is a light
 * handle to one element in it. The tests parse text or start from SetRoot, walk and edit the tree
 * through handles, and read typed attributes back. Wide text, file access and logging go through
 * the interface given to engXml, here a fake that records messages. A handle may be empty, and
 * calls on an empty one do nothing or return empty results. A typed Get that fails returns false
 * and leaves its target alone.
 */
#include "QeLayout/particles/engXml.h"
#include "QeLayout/particles/engXmlNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "support/FakeParticleAPI.h"
#include "support/TempDir.h"

namespace {

// Copies into standard strings so that whole lists can be compared and printed by one EXPECT_EQ.
std::vector<std::string> names(const StringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i].GetData());
  return out;
}

using List = std::vector<std::string>;

// A document with one root element "r" to write attributes on.
class XmlAttributes : public ::testing::Test {
 protected:
  engXml doc;
  engXmlNode node;
  void SetUp() override { node = doc.SetRoot("r"); }
  // A missing attribute reads as a null pointer, from which a std::string must not be built, so it
  // is turned into a marker that can be compared.
  std::string text(const char* name) const {
    const char* t = node.Get(name);
    return t ? t : "<missing>";
  }
};

}  // namespace

TEST(engXml, ParseErrorsLogOnlyWithAnInterface) {
  FakeParticleAPI api;
  engXml withApi(&api);
  EXPECT_FALSE(withApi.Parse("abc"));
  EXPECT_FALSE(withApi.IsValid());
  EXPECT_TRUE(withApi.Root().Empty());
  ASSERT_EQ(api.logs.size(), 1u);
  EXPECT_EQ(api.logs[0].kind, Platform::ET_ERROR);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; the
  // rest of the message is left open.
  EXPECT_EQ(api.logs[0].message.rfind("engXml::Parse() Parse error '", 0), 0u) << api.logs[0].message;

  engXml quiet;
  EXPECT_FALSE(quiet.Parse("abc"));
  EXPECT_FALSE(quiet.Parse(nullptr));
}

TEST(engXml, DeclarationAloneHasNoRootAndFails) {
  FakeParticleAPI api;
  engXml doc(&api);
  EXPECT_FALSE(doc.Parse("<?xml version=\"1.0\"?>"));
  EXPECT_FALSE(doc.IsValid());
  EXPECT_TRUE(doc.Root().Empty());
  EXPECT_EQ(api.logs.size(), 1u);
}

TEST(engXml, FailedParseLeavesNothingForSetRoot) {
  engXml doc;
  EXPECT_FALSE(doc.Parse("<a><b></a>"));
  // The parser had already met <a> and <b> when it failed. Since SetRoot renames a root that
  // exists, leftovers would show up here as a child of "fresh".
  doc.SetRoot("fresh");
  EXPECT_STREQ(doc.Root().Value(), "fresh");
  EXPECT_TRUE(doc.Root().Child().Empty());
}

TEST(engXml, SetRootAddsTheDeclarationOnceAndRenames) {
  engXml doc;
  engXmlNode& root = doc.SetRoot("root");
  EXPECT_TRUE(doc.IsValid());
  EXPECT_STREQ(root.Value(), "root");
  std::string printed = doc.Print().GetData();
  EXPECT_EQ(printed.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>", 0), 0u) << printed;
  doc.SetRoot("top");
  EXPECT_STREQ(doc.Root().Value(), "top");
  // The reference from the first SetRoot still works after the rename, because the element is the
  // same one; the new child lands in <top>.
  root.AddChild("c").Set("k", 1);
  // Print puts no line breaks between elements, unlike Save, whose file text is checked further
  // down.
  EXPECT_EQ(std::string(doc.Print().GetData()),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><top><c k=\"1\" /></top>");
}

TEST(engXml, ParsedTreeNavigation) {
  engXml doc;
  ASSERT_TRUE(doc.Parse("<r><!--c--><a><b x=\"1\"/></a>text<a n=\"2\"/><z/></r>"));
  engXmlNode r = doc.Root();
  // Both slash directions separate path steps. The path starts below the node, and an empty path
  // returns the node itself.
  EXPECT_STREQ(r.Find("a\\b").Get("x"), "1");
  EXPECT_STREQ(r.Find("a/b").Get("x"), "1");
  EXPECT_TRUE(r.Find("a/x").Empty());
  EXPECT_TRUE(r.Find("r/a").Empty()) << "the first step names a child";
  EXPECT_STREQ(r.Find("").Value(), "r");

  engXmlNode first = r.Child("a");
  EXPECT_STREQ(first.Next("a").Get("n"), "2");
  // Next passes over the text between the two a elements. Prev looks only at the node directly
  // before, so a comment there gives an empty handle.
  EXPECT_STREQ(first.Next().Next().Value(), "z");
  EXPECT_TRUE(r.Child("z").Next().Empty());
  EXPECT_TRUE(first.Prev().Empty()) << "the previous node is a comment";
  EXPECT_TRUE(r.Child("z").Prev().Valid());
  EXPECT_STREQ(r.LastChild().Value(), "z");
  EXPECT_STREQ(r.LastChild("a").Get("n"), "2");
  // An empty handle answers navigation with another empty handle, so chains such as Find or Next
  // need no check at every step.
  EXPECT_TRUE(engXmlNode().Child().Empty());
  EXPECT_EQ(engXmlNode().Value(), nullptr);

  engArray<engXmlNode> children;
  r.Childs(&children);
  // Only elements are listed: a, a and z, without the comment and the text.
  ASSERT_EQ(children.GetSize(), 3);
  EXPECT_STREQ(children[2].Value(), "z");
}

TEST(engXml, TextNodes) {
  engXml doc;
  ASSERT_TRUE(doc.Parse("<r><t>hello</t><e><c/></e></r>"));
  BaseString<char> text("unchanged");
  EXPECT_STREQ(doc.Root().Child("t").Text(), "hello");
  // The element e holds only another element, so there is no text to return and the output string
  // keeps its old value.
  EXPECT_FALSE(doc.Root().Child("e").Text(&text));
  EXPECT_STREQ(text, "unchanged");
  engXmlNode t = doc.Root().Child("t");
  t.SetText(" more");
  EXPECT_STREQ(t.Text(), "hello") << "an existing text stays first";

  // TinyXML's default, kept: runs of white space in text read as one space.
  ASSERT_TRUE(doc.Parse("<r>  a \n\t b  </r>"));
  EXPECT_STREQ(doc.Root().Text(), "a b");
}

TEST(engXml, StructureEdits) {
  engXml doc;
  ASSERT_TRUE(doc.Parse("<r a=\"1\" b=\"2\" c=\"3\"><x/><y/><x/></r>"));
  engXmlNode r = doc.Root();
  EXPECT_EQ(names(r.AttributeArray()), (List{"a", "b", "c"}));

  engXml other;
  ASSERT_TRUE(other.Parse("<o><p/></o>"));
  engXmlNode foreign = other.Root().Child("p");
  r.RemoveChild(&foreign);
  EXPECT_TRUE(foreign.Valid()) << "not a child: nothing happens";

  engXmlNode y = r.Child("y");
  // The handle is passed by pointer so that it can be emptied; otherwise it would still refer to
  // the removed element.
  r.RemoveChild(&y);
  EXPECT_TRUE(y.Empty());
  // Removal by name takes one match only: of the two x elements, one is left.
  r.RemoveChild("x");
  engArray<engXmlNode> children;
  r.Childs(&children);
  EXPECT_EQ(children.GetSize(), 1);

  r.ClearAttributes();
  EXPECT_TRUE(r.AttributeArray().IsEmpty());
  // Gives Clear an attribute to remove, since the earlier ones are already gone; Clear drops both
  // the attributes and the children.
  r.Set("k", "v");
  r.Clear();
  EXPECT_TRUE(r.AttributeArray().IsEmpty());
  EXPECT_TRUE(r.Child().Empty());
}

TEST(engXml, CopyTo) {
  engXml doc;
  ASSERT_TRUE(doc.Parse("<r><src a=\"1\" b=\"2\"><k/><k2>t</k2></src><dst old=\"x\"><gone/></dst></r>"));
  engXmlNode r = doc.Root();
  engXmlNode dst = r.Child("dst");
  // The target takes over the name, attributes and children of the source and loses its own, but
  // keeps its place among its siblings.
  r.Child("src").CopyTo(&dst);
  EXPECT_STREQ(dst.Value(), "src");
  EXPECT_EQ(names(dst.AttributeArray()), (List{"a", "b"}));
  EXPECT_STREQ(dst.Find("k2").Text(), "t");
  EXPECT_TRUE(dst.Child("gone").Empty());
  EXPECT_STREQ(dst.Next().Value(), nullptr) << "still the last child of r";

  // Into an element of its own subtree, and onto itself.
  engXmlNode src = r.Child("src");
  engXmlNode inner = src.Child("k");
  // The target lies inside the source, so a copy that walked the live tree would meet its own
  // output. The element k becomes a src holding k and k2 as they were before the call.
  src.CopyTo(&inner);
  EXPECT_STREQ(src.Find("src/k2").Text(), "t");
  EXPECT_TRUE(src.Find("src/src").Empty()) << "copied from the state before the copy";
  // Clearing the target first would destroy the source here, so copying onto itself has to leave
  // everything as it is.
  src.CopyTo(&src);
  EXPECT_EQ(names(src.AttributeArray()), (List{"a", "b"}));

  engXmlNode loose;
  // An empty target handle receives a new element without a parent. No document owns it, so the
  // caller must delete it.
  src.CopyTo(&loose);
  ASSERT_TRUE(loose.Valid());
  EXPECT_EQ(loose.Element()->Parent(), nullptr);
  delete loose.Element();

  engXmlNode empty;
  dst.Set("z", 1);
  // Copying from an empty handle empties the target as well; it does not count as nothing to do.
  empty.CopyTo(&dst);
  EXPECT_TRUE(dst.AttributeArray().IsEmpty());
  EXPECT_TRUE(dst.Child().Empty());
}

TEST_F(XmlAttributes, NumbersAndBools) {
  node.Set("b", true);
  node.Set("b0", false);
  node.Set("i", -42);
  // Unsigned values are written through a signed int, so 4294967295 appears as -1. Reading
  // converts it back to the same unsigned value.
  node.Set("u", 4294967295u);
  // A whole float is written without a fraction, as "2", and others with six decimals, as
  // "0.250000".
  node.Set("f2", 2.0f);
  node.Set("fq", 0.25f);
  node.Set("sc", static_cast<signed char>(-3));
  EXPECT_EQ(text("b"), "1");
  EXPECT_EQ(text("b0"), "0");
  EXPECT_EQ(text("u"), "-1");
  EXPECT_EQ(text("f2"), "2");
  EXPECT_EQ(text("fq"), "0.250000");

  bool b = false;
  EXPECT_TRUE(node.Get("b", &b));
  EXPECT_TRUE(b);
  unsigned int u = 0;
  EXPECT_TRUE(node.Get("u", &u));
  EXPECT_EQ(u, 4294967295u);
  float f = 0;
  EXPECT_TRUE(node.Get("fq", &f));
  EXPECT_EQ(f, 0.25f);
  signed char sc = 0;
  EXPECT_TRUE(node.Get("sc", &sc));
  EXPECT_EQ(sc, -3);

  node.Set("wide", 300);
  unsigned char uc = 0;
  EXPECT_TRUE(node.Get("wide", &uc));
  // 300 - 256 = 44: the value is read as an int and then narrowed, with no range check. In the
  // same way 70000 becomes 4464 in an unsigned short.
  EXPECT_EQ(uc, 44) << "cut to the type's width";
  unsigned short us = 0;
  node.Set("us", 70000);
  EXPECT_TRUE(node.Get("us", &us));
  EXPECT_EQ(us, 70000 - 65536);

  node.Set("i", 7);
  EXPECT_EQ(names(node.AttributeArray()), (List{"b", "b0", "i", "u", "f2", "fq", "sc", "wide", "us"}))
      << "a rewritten attribute keeps its place";

  // A caller can set its default before the call, since a missing attribute leaves the variable
  // untouched.
  int missing = 99;
  EXPECT_FALSE(node.Get("nope", &missing));
  EXPECT_EQ(missing, 99);
  EXPECT_EQ(node.Get("nope"), nullptr);
}

TEST_F(XmlAttributes, StringArrays) {
  StringArray parts;
  parts << "a" << "b" << "c";
  node.Set("list", parts);
  EXPECT_EQ(text("list"), "a|b|c");
  StringArray one;
  one << "solo";
  node.Set("one", one);
  EXPECT_EQ(text("one"), "solo");
  // An empty array writes no attribute at all, whereas an empty string further down writes one
  // that reads back as a list without entries.
  node.Set("none", StringArray());
  EXPECT_EQ(text("none"), "<missing>");

  node.Set("sparse", "x||y|");
  StringArray read;
  // Get appends to the array without clearing it, so "keep" stays in front. Empty parts are
  // dropped: "x||y|" yields only x and y.
  read << "keep";
  EXPECT_TRUE(node.Get("sparse", &read));
  EXPECT_EQ(names(read), (List{"keep", "x", "y"}));
  node.Set("empty", "");
  StringArray nothing;
  EXPECT_TRUE(node.Get("empty", &nothing));
  EXPECT_TRUE(nothing.IsEmpty());
}

TEST_F(XmlAttributes, VectorsAndRectangles) {
  node.Set("vi", vec2<int>(1, -2));
  node.Set("vf", vec2<float>(0.5f, 3));
  node.Set("ri", rect2<int>(1, 2, 3, 4));
  node.Set("rf", rect2<float>(vec2<float>(0.5f, 1), vec2<float>(2, 2.25f)));
  EXPECT_EQ(text("vi"), "1|-2");
  EXPECT_EQ(text("vf"), "0.500000|3");
  EXPECT_EQ(text("ri"), "1|2|3|4");
  EXPECT_EQ(text("rf"), "0.500000|1|2|2.250000");

  vec2<float> vf;
  EXPECT_TRUE(node.Get("vf", &vf));
  EXPECT_EQ(vf, vec2<float>(0.5f, 3));
  rect2<float> rf;
  EXPECT_TRUE(node.Get("rf", &rf));
  EXPECT_EQ(rf, rect2<float>(0.5f, 1, 2, 2.25f));

  // Empty parts are dropped before counting, so "1||2" has the two numbers a vector needs.
  node.Set("gap", "1||2");
  vec2<int> v(9, 9);
  EXPECT_TRUE(node.Get("gap", &v));
  EXPECT_EQ(v, vec2<int>(1, 2));
  node.Set("three", "1|2|3");
  // The count must match exactly: three numbers are neither a vector nor a rectangle, and the
  // target is not partly overwritten.
  EXPECT_FALSE(node.Get("three", &v));
  EXPECT_EQ(v, vec2<int>(1, 2));
  rect2<int> r(5, 5, 5, 5);
  EXPECT_FALSE(node.Get("three", &r));
  EXPECT_EQ(r, rect2<int>(5, 5, 5, 5));
}

TEST_F(XmlAttributes, Colours) {
  // Full alpha, 255 for int or 1 for float, is left out of the text; any other alpha follows as a
  // fourth number.
  node.Set("opaque", TBaseColor<int>(1, 2, 3, 255));
  node.Set("half", TBaseColor<int>(1, 2, 3, 128));
  node.Set("c3", TBaseColor3<int>(10, 20, 30));
  node.Set("fo", TBaseColor<float>(1, 0.5f, 0, 1));
  node.Set("fa", TBaseColor<float>(1, 0.5f, 0, 0.25f));
  EXPECT_EQ(text("opaque"), "1|2|3");
  EXPECT_EQ(text("half"), "1|2|3|128");
  EXPECT_EQ(text("c3"), "10|20|30");
  EXPECT_EQ(text("fo"), "1|0.500000|0");
  EXPECT_EQ(text("fa"), "1|0.500000|0|0.250000");

  struct Case {
    const char* text;
    bool ok;
    TBaseColor<int> colour;
  };
  // Unlike vectors, colours accept extra numbers. Three numbers mean alpha 255, a fifth number is
  // ignored, and two are refused, which leaves the colour at its starting 7s.
  const Case cases[] = {
      {"10|20|30", true, {10, 20, 30, 255}},
      {"10|20|30|40|50", true, {10, 20, 30, 40}},
      {"10|20", false, {7, 7, 7, 7}},
  };
  for (const auto& c : cases) {
    node.Set("c", c.text);
    TBaseColor<int> colour(7, 7, 7, 7);
    EXPECT_EQ(node.Get("c", &colour), c.ok) << c.text;
    EXPECT_EQ(colour, c.colour) << c.text;
  }
  TBaseColor<float> f;
  EXPECT_TRUE(node.Get("fo", &f));
  EXPECT_EQ(f, TBaseColor<float>(1, 0.5f, 0, 1));
  TBaseColor3<int> c3;
  node.Set("c", "1|2|3|4");
  EXPECT_TRUE(node.Get("c", &c3));
  EXPECT_EQ(c3, TBaseColor3<int>(1, 2, 3));
}

TEST_F(XmlAttributes, Enumerations) {
  const char* const kinds[] = {"align", "random", "specify"};
  node.Set("mode", "RANDOM");
  // Letter case does not matter, and the result is the index in the table. The last argument comes
  // back both for an unknown word and for a missing attribute.
  EXPECT_EQ(node.GetType("mode", kinds, 3, 9), 1);
  node.Set("mode", "other");
  EXPECT_EQ(node.GetType("mode", kinds, 3, 9), 9);
  EXPECT_EQ(node.GetType("missing", kinds, 3, 2), 2);
}

TEST_F(XmlAttributes, EmptyHandleWritesNothing) {
  engXmlNode empty;
  empty.Set("a", 1);
  empty.SetText("t");
  EXPECT_TRUE(empty.AddChild("c").Empty());
  EXPECT_TRUE(empty.AttributeArray().IsEmpty());
  int v = 3;
  EXPECT_FALSE(empty.Get("a", &v));
}

TEST(engXmlWide, ThroughTheInterface) {
  FakeParticleAPI api;
  engXml doc(&api);
  // Each accented letter is two bytes in UTF-8 and one wide character; the interface does the
  // conversion in both directions.
  ASSERT_TRUE(doc.Parse("<r name=\"caf\xC3\xA9\">\xC3\xA9t\xC3\xA9</r>"));
  engXmlNode r = doc.Root();
  EXPECT_STREQ(r.GetU("name"), L"caf\u00E9");
  EXPECT_STREQ(r.ValueU(), L"r");
  BaseString<wchar_t> text;
  EXPECT_TRUE(r.Text(&text));
  EXPECT_STREQ(text.GetData(), L"\u00E9t\u00E9");

  r.Set("w", L"\u20AC|x");
  EXPECT_STREQ(r.Get("w"), "\xE2\x82\xAC|x");
  StringuArray parts;
  // Wide lists are split at the same "|" as narrow ones, after the conversion, so the three-byte
  // euro sign stays whole.
  EXPECT_TRUE(r.Get("w", &parts));
  ASSERT_EQ(parts.GetSize(), 2);
  EXPECT_STREQ(parts[0], L"\u20AC");
  StringuArray list;
  list.Add(L"a");
  list.Add(L"b");
  r.Set("list", list);
  EXPECT_STREQ(r.Get("list"), "a|b");
  r.SetValue(BaseString<wchar_t>(L"renamed"));
  EXPECT_STREQ(r.Value(), "renamed");
  EXPECT_EQ(r.GetU("missing"), nullptr);
}

TEST(engXmlWide, LongTextIsCutAtACharacterBoundary) {
  FakeParticleAPI api;
  engXml doc(&api);
  engXmlNode r = doc.SetRoot("r");
  // 1022 ASCII bytes and a two-byte letter: the 1023-byte scratch would split the letter.
  std::string value = std::string(1022, 'a') + "\xC3\xA9";
  r.Set("long", value.c_str());
  const wchar_t* wide = r.GetU("long");
  ASSERT_NE(wide, nullptr);
  // The wide side holds fewer characters still: 511 of the 1022 letters arrive.
  EXPECT_EQ(std::wstring(wide), std::wstring(511, L'a'));
  // Wide text on its way to narrow: 511 wide characters, each of three bytes, become whole
  // characters only.
  std::wstring euros(600, L'\u20AC');
  r.Set("euros", euros.c_str());
  std::string narrow = r.Get("euros");
  // 1023 bytes hold 341 characters of three bytes each; all 511 would need 1533.
  EXPECT_EQ(narrow.size(), 341u * 3);
}

TEST(engXmlFiles, LoadThroughTheInterface) {
  FakeParticleAPI api;
  api.files["ok.xml"] = "<root a=\"1\"/>";
  api.files["tiny.xml"] = "<r/>";
  api.files["bad.xml"] = "<root><open></root>";
  engXml doc(&api);
  EXPECT_TRUE(doc.Load("ok.xml"));
  EXPECT_STREQ(doc.Root().Get("a"), "1");
  EXPECT_TRUE(api.logs.empty());
  EXPECT_EQ(api.openFiles(), 0);

  // Four bytes are reported as too small, but only in the log: the document is parsed all the same
  // and Load returns true.
  EXPECT_TRUE(doc.Load("tiny.xml"));
  EXPECT_TRUE(api.logged("engXml::Load() Error loading file 'tiny.xml'. Too small file size 4"));

  EXPECT_FALSE(doc.Load("missing.xml"));
  EXPECT_TRUE(api.logged("engXml::Load() Can't open file 'missing.xml'"));
  // A failed Load also drops the document loaded before it, so no old data can be taken for the
  // new file.
  EXPECT_FALSE(doc.IsValid());

  EXPECT_FALSE(doc.Load("bad.xml"));
  EXPECT_TRUE(api.logged("engXml::Load() Error parse file 'bad.xml'"));
  for (const auto& entry : api.logs) EXPECT_EQ(entry.kind, Platform::ET_ERROR);
}

TEST(engXmlFiles, NegativeSizeFailsCleanly) {
  // Reports a negative length for a file that does open. Load has to stop before using that length
  // for a buffer, and must still close the file.
  struct BrokenSize : FakeParticleAPI {
    int FileSize(unsigned long) override { return -5; }
  } api;
  api.files["x.xml"] = "<root/>";
  engXml doc(&api);
  EXPECT_FALSE(doc.Load("x.xml"));
  EXPECT_FALSE(doc.IsValid());
  EXPECT_EQ(api.openFiles(), 0);
}

// The search paths hold the game's assets: a relative path is saved in the writable directory.
TEST(engXmlFiles, SaveWritesIntoTheWritableDirectoryAtomically) {
  TempDir assets, data;
  // FileUtils is shared by the whole process, so its paths are stored here and restored at the
  // end. The checks between are EXPECTs, which let a failing test still reach the restore.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string> savedSearch = files->getSearchPaths();
  const std::string savedWritable = files->getWritablePath();
  files->setSearchPaths({assets.path()});
  files->setWritablePath(data.path());
  // An asset of the same name sits in the search path. If Save looked up its target there, this
  // file would be overwritten, which the check on assets below would show.
  assets.write("fire.xml", "<emitter name=\"asset\"/>");

  FakeParticleAPI api;
  engXml doc(&api);
  doc.SetRoot("emitter").Set("name", "fire");
  EXPECT_TRUE(doc.Save("fire.xml"));
  EXPECT_EQ(data.read("fire.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\n<emitter name=\"fire\" />\n");
  EXPECT_EQ(data.names(), std::vector<std::string>{"fire.xml"}) << "no temporary file is left";
  EXPECT_EQ(assets.read("fire.xml"), "<emitter name=\"asset\"/>");

  doc.Root().Set("name", "smoke");
  // An absolute path is used as it stands and not placed under the writable directory.
  EXPECT_TRUE(doc.Save((assets.path() + "other.xml").c_str()));
  EXPECT_NE(assets.read("other.xml").find("smoke"), std::string::npos);

  EXPECT_FALSE(doc.Save("no/such/folder/x.xml"));
  EXPECT_TRUE(api.logged("engXml::Save() Can't write file 'no/such/folder/x.xml'"));
  EXPECT_NE(data.read("fire.xml").find("fire"), std::string::npos) << "the old file is untouched";

  engXml reread;
  EXPECT_TRUE(reread.Parse(data.read("fire.xml").c_str()));
  EXPECT_STREQ(reread.Root().Get("name"), "fire");
  files->setSearchPaths(savedSearch);
  files->setWritablePath(savedWritable);
}

// TinyXML recurses once a level: 50,000 nested elements crashed it. Markup inside comments,
// CDATA and attribute values does not nest. Once the text is read as UTF-8 (after a declaration
// or a byte order mark) a lead byte swallows what follows it, so "\xE8</a>" closes nothing and
// "\xE8\"/>" does not end a value.
TEST(engXml, DocumentsNestedTooDeepAreRefused) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  auto repeated = [](const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  // A thousand opening tags that are never closed: if the depth check counted those inside a
  // comment, CDATA or a value, the limit of 256 would be passed at once.
  const std::string markup = repeated("<b>", 1000);
  // The byte E8 announces three bytes. Read as UTF-8 it takes "</" with it, so no a closes and
  // 50000 levels build up; read byte by byte, each a closes and the depth stays at 2. In the
  // attribute cases it takes the closing quote and the slash, so the value runs on to the next
  // quote and the tag stays open. Siblings add no depth, however many there are.
  const struct {
    std::string text;
    bool parses;
  } cases[] = {
      {nested(256), true},
      {nested(257), false},
      {nested(50000), false},
      {"<r>" + repeated("<b/><c x='1'></c>", 10000) + "</r>", true},
      {"<r a=\"" + markup + "\" b='/>" + markup + "'><!--" + markup + "--><![CDATA[" + markup + "]]><!DOCTYPE x>" + markup.substr(0, 3) + "</b></r>", true},
      {"<r>" + repeated("<a>\xE8</a>", 50000) + "</r>", true},
      {"<?xml version=\"1.0\"?><r>" + repeated("<a>\xE8</a>", 50000) + "</r>", false},
      {"<r>" + repeated("<a x=\"\xE8\"/>\" >", 50000) + "</r>", true},
      {"\xEF\xBB\xBF<r>" + repeated("<a x=\"\xE8\"/>\" >", 50000) + "</r>", false},
  };
  for (const auto& c : cases) {
    FakeParticleAPI api;
    engXml doc(&api);
    EXPECT_EQ(doc.Parse(c.text.c_str()), c.parses) << c.text.substr(0, 40);
    // The depth message must appear exactly when the document is refused, so a refusal for some
    // other reason does not pass.
    EXPECT_EQ(api.logged("engXml::Parse() Parse error 'Document nested too deep."), !c.parses) << c.text.substr(0, 40);
  }
}

// Found by fuzzing: TinyXML steps over a whole UTF-8 sequence from its lead byte, so a text that
// ends inside one was read past its terminating NUL (into whatever memory follows: here the rest
// of the buffer, which must not close the element).
TEST(engXml, TextEndingInsideAUtf8SequenceEndsAtItsNul) {
  for (const std::string& text : {std::string("<?xml version=\"1.0\"?><a>x\xE8"), std::string("\xEF\xBB\xBF<a>\xE8\xE8")}) {
    // The lead byte E8 would step over the NUL into "yz", and the parser would then find "</a>"
    // and succeed. The false result therefore reveals an overrun even without a memory checker.
    const std::string buffer = text + '\0' + "yz</a>";
    engXml xml;
    EXPECT_FALSE(xml.Parse(buffer.data()));
  }
  // The input the fuzzer found parses without reading beyond it either.
  const std::string found =
      engine::FileUtils::getInstance()->getStringFromFile(TEST_SOURCE_DIR "/fuzz-inputs/xml-declaration-cut-in-utf8.xml");
  // Without this check a missing input file would turn the test into a parse of empty text.
  ASSERT_FALSE(found.empty());
  engXml xml;
  // Only the reading itself matters here, so the result is not compared.
  xml.Parse(found.c_str());
}
