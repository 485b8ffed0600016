// Arbitrary text through the XML layer: parse, walk every element with every navigation and
// attribute reader, write each typed value back and read it again, copy and print the tree.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "QeLayout/particles/engXml.h"
#include "support/FakeParticleAPI.h"

namespace {

// Shared by all the documents here and kept for the whole run, which is why its logs are emptied
// for each input.
FakeParticleAPI* g_api = nullptr;

// The GetType call below passes the length 5 by hand, so it has to change along with this list.
const char* const kTypeNames[] = {"none", "linear", "Additive", "", "point"};

// Reads every attribute with every reader; integer values go through a writer and back.
void ReadAttributes(const engXmlNode& node, engXmlNode& scratch) {
  StringArray names = node.AttributeArray();
  for (int i = 0; i < names.GetSize(); ++i) {
    const char* name = names[i].GetData();
    // The pointer belongs to the names array, which therefore has to live as long as the loop uses
    // it.
    if (!node.Get(name)) fuzz::Fail("listed attribute missing");
    BaseString<char> text;
    bool b;
    signed char sc;
    unsigned char uc;
    unsigned short us;
    unsigned int ui;
    int n;
    float f;
    StringArray parts;
    vec2<int> vi;
    vec2<float> vf;
    rect2<int> ri;
    rect2<float> rf;
    TBaseColor3<int> c3;
    TBaseColor<int> ci;
    TBaseColor<float> cf;
    BaseString<wchar_t> wide;
    StringuArray wideParts;
    node.Get(name, &text);
    node.Get(name, &b);
    node.Get(name, &sc);
    node.Get(name, &uc);
    node.Get(name, &us);
    node.Get(name, &ui);
    node.Get(name, &f);
    node.Get(name, &parts);
    node.Get(name, &vf);
    node.Get(name, &rf);
    node.Get(name, &cf);
    node.GetU(name);
    node.Get(name, &wide);
    node.Get(name, &wideParts);
    node.GetType(name, kTypeNames, 5, -1);
    // Searches for the attribute's own text, which the check at the top of the loop has shown to
    // be present.
    node.Find(node.Get(name));

    // Only a value the reader accepts is written back. The keys in scratch are the same for every
    // attribute, so these checks also show that Set replaces the earlier value: after attributes
    // holding 3 and then 7, the second read must give 7.
    if (node.Get(name, &n)) {
      scratch.Set("n", n);
      int back = 0;
      if (!scratch.Get("n", &back) || back != n) fuzz::Fail("int does not read back");
    }
    if (node.Get(name, &vi)) {
      scratch.Set("v", vi);
      vec2<int> back;
      if (!scratch.Get("v", &back) || back.x != vi.x || back.y != vi.y) fuzz::Fail("vec2<int> does not read back");
    }
    if (node.Get(name, &ri)) {
      scratch.Set("r", ri);
      rect2<int> back;
      if (!scratch.Get("r", &back) || back.x != ri.x || back.y != ri.y || back.width != ri.width || back.height != ri.height) {
        fuzz::Fail("rect2<int> does not read back");
      }
    }
    if (node.Get(name, &c3)) {
      scratch.Set("c3", c3);
      TBaseColor3<int> back;
      if (!scratch.Get("c3", &back) || back.red != c3.red || back.green != c3.green || back.blue != c3.blue) {
        fuzz::Fail("colour does not read back");
      }
    }
    if (node.Get(name, &ci)) {
      scratch.Set("c", ci);
      TBaseColor<int> back;
      if (!scratch.Get("c", &back) || back.red != ci.red || back.green != ci.green || back.blue != ci.blue ||
          back.alpha != ci.alpha) {
        fuzz::Fail("colour with alpha does not read back");
      }
    }
    if (!parts.IsEmpty()) scratch.Set("parts", parts);
    scratch.Set("f", f);
    scratch.Set("w", wide.GetData());
  }
  // No XML attribute name can contain spaces, so this lookup takes the path for a missing name.
  node.Get("no such attribute");
}

// Keeps the nodes still to visit in a vector instead of recursing, so deeply nested input uses
// heap memory rather than call stack. The last node pushed is taken first, so siblings are visited
// from last to first.
void Walk(engXmlNode root, engXmlNode& scratch) {
  std::vector<engXmlNode> pending{root};
  while (!pending.empty()) {
    // Copied before pop_back, which destroys the element that back() refers to.
    engXmlNode node = pending.back();
    pending.pop_back();
    const char* value = node.Value();
    node.ValueU();
    node.Text();
    BaseString<char> text;
    node.Text(&text);
    BaseString<wchar_t> wide;
    node.Text(&wide);
    ReadAttributes(node, scratch);
    node.Child(value);
    node.Next(value);
    node.Prev();
    node.Prev(value);
    node.LastChild();
    node.LastChild(value);
    engArray<engXmlNode> children;
    node.Childs(&children);
    for (int i = 0; i < children.GetSize(); ++i) pending.push_back(children[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  g_api = new FakeParticleAPI();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Parse receives a C string, so it sees nothing after the first NUL, although text holds all the
  // bytes.
  const std::string text(reinterpret_cast<const char*>(data), size);
  g_api->logs.clear();
  engXml xml(g_api);
  // Refusing the input is a valid outcome, but it must leave neither a valid document nor a valid
  // root behind.
  if (!xml.Parse(text.c_str())) {
    if (xml.IsValid() || xml.Root().Valid()) fuzz::Fail("failed parse leaves a root");
    return 0;
  }
  engXml scratchDocument(g_api);
  // This is a reference obtained from scratchDocument, so that document must stay alive until the
  // walk is over.
  engXmlNode& scratch = scratchDocument.SetRoot("scratch");
  Walk(xml.Root(), scratch);

  engXml copy(g_api);
  engXmlNode target = copy.SetRoot("copy");
  xml.Root().CopyTo(&target);
  copy.Print();
  engXml reparsed(g_api);
  // The temporary from Print lives until the end of this statement, long enough for Parse to read
  // its text. The result of Parse is not checked, so printed text that fails to parse is not
  // reported.
  reparsed.Parse(xml.Print().GetData());

  // The tree is changed only here, after the walk, the copy and the print that need it whole. For
  // a root without children, such as <a/>, there is no child to hand over and RemoveChild has to
  // accept that.
  engXmlNode first = xml.Root().Child();
  xml.Root().RemoveChild(&first);
  xml.Root().Clear();
  return 0;
}
