/*
 * Holds the curves, channels and gradients that describe one particle system, and reads and writes
 * them as XML. A curve is a list of points ordered by x and read by linear interpolation. Channels
 * stack such curves: a value, then a random variation, then a course over life. Gradients bake
 * their keys into lookup tables, so MakeGradient has to run after the keys change. The constructor
 * sets defaults, Load puts a node's content in their place, and Save writes the form that Load
 * reads.
 */
#include "QeLayout/particles/engParticleSystem.h"

#include <climits>
#include <cmath>
#include <vector>

#include "QeLayout/particles/Math.h"

// Save picks the name by the angle mode, so the order here must follow the mode values.
const char* const engParticleSystem::ms_angleName[3] = {"align", "random", "specify"};

// ---------------------------------------------------------------------------------------------
// Curve

void engParticleSystem::Curve::Clear() {
  points.Clear();
  viewScale = vec2<float>(1, 1);
  viewOffset = vec2<float>(0, 0);
  // -1 means that no point is selected.
  selected = -1;
}

vec2<float> engParticleSystem::Curve::ToView(const vec2<float>& p) const {
  // Turns a view position into curve coordinates: with scale 2 and offset 10, x 3 is stored as 16,
  // and GetPt turns 16 back into 3. After Clear the mapping changes nothing.
  return vec2<float>(p.x * viewScale.x + viewOffset.x, p.y * viewScale.y + viewOffset.y);
}

int engParticleSystem::Curve::AddPoint(const vec2<float>& p) {
  vec2<float> t = ToView(p);
  points.Add(t);
  SortPoints();
  // Sorting may have moved the point, so its index is searched for. If an equal point exists, the
  // first of them is returned.
  return FindPoint(t);
}

int engParticleSystem::Curve::AddPointLinked(const vec2<float>& p) {
  if (points.GetSize() < 2) return AddPoint(p);
  vec2<float> t = ToView(p);
  if (t.x < points[0].x || t.x > points.Last().x) return AddPoint(p);
  // Inside the existing x range the given y is dropped for the curve's own value, so the new point
  // does not change the shape. Outside the range, or with fewer than two points, the given y is
  // kept.
  t.y = GetValueOnCurve(t.x);
  points.Add(t);
  SortPoints();
  return FindPoint(t);
}

void engParticleSystem::Curve::SortPoints() {
  int count = points.GetSize();
  bool swapped = true;
  for (int pass = 1; swapped; ++pass) {
    swapped = false;
    // Each pass carries the largest remaining x to the end, so the next one can stop a place
    // earlier.
    for (int i = 0; i < count - pass; ++i) {
      // Only a strictly greater x swaps, which keeps points with equal x in the order they were
      // added.
      if (points[i].x > points[i + 1].x) {
        points.Swap(i, i + 1);
        // The selection belongs to the point, not to the index, so it follows the swap.
        if (selected == i) {
          selected = i + 1;
        } else if (selected == i + 1) {
          selected = i;
        }
        swapped = true;
      }
    }
  }
}

int engParticleSystem::Curve::FindPoint(const vec2<float>& p) const {
  for (int i = 0; i < points.GetSize(); ++i) {
    if (points[i].x == p.x && points[i].y == p.y) return i;
  }
  return -1;
}

float engParticleSystem::Curve::GetValueOnCurve(float x) const {
  int count = points.GetSize();
  if (count == 0) return 0;
  if (count == 1) return points[0].y;
  for (int i = 0; i < count - 1; ++i) {
    const vec2<float>& a = points[i];
    const vec2<float>& b = points[i + 1];
    // Both ends belong to the segment, so at an x shared by two segments the earlier one answers:
    // with (0,0), (1,5), (1,9), (2,9), x 1 gives 5. The negated test also skips NaN.
    if (!(a.x <= x && x <= b.x)) continue;
    // A zero-wide first segment (two points at the start's x) reads as the curve after it.
    if (a.x == b.x) return b.y;
    // Between (0,100) and (10,50), x 4 gives 100 + 0.4 * -50 = 80.
    return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
  }
  // Reached when no segment holds x: beyond either end, or NaN. The last point answers in all
  // these cases, even for an x before the first.
  return points.Last().y;
}

void engParticleSystem::Curve::Copy(const Curve& other) {
  Clear();
  viewOffset = other.viewOffset;
  viewScale = other.viewScale;
  selected = other.selected;
  points = other.points;
}

// Only the points are written. View and selection are not, and Load resets them through Clear.
void engParticleSystem::Curve::Save(engXmlNode parent, const char* name) const {
  engXmlNode node = parent.AddChild(name);
  for (int i = 0; i < points.GetSize(); ++i) {
    engXmlNode point = node.AddChild("Point");
    point.Set("x", points[i].x);
    point.Set("y", points[i].y);
  }
}

bool engParticleSystem::Curve::Load(const engXmlNode& parent, const char* name) {
  Clear();
  engXmlNode node = parent.Child(name);
  // The curve has already been emptied, so without the child it reads as 0 and its earlier points
  // are gone.
  if (!node.Valid()) return false;
  for (engXmlNode point = node.Child("Point"); point.Valid(); point = point.Next()) {
    vec2<float> p(0, 0);
    point.Get("x", &p.x);
    point.Get("y", &p.y);
    // Points in ascending x keep their y. One that falls inside the range read so far takes the
    // curve's value: after (0,0) and (1,10), a point (0.5,99) is stored as (0.5,5).
    AddPointLinked(p);
  }
  return true;
}

int engParticleSystem::Curve::AddNextPoint(float y) {
  int count = points.GetSize();
  float x = 0;
  if (count == 1) {
    x = points[0].x + 0.1f;
  } else if (count > 1) {
    // Repeats the last spacing: after x 0 and 0.5 comes 1. In an ordered curve the new x is never
    // below the last, so no sort is needed, and the view mapping is not applied.
    x = points[count - 1].x + (points[count - 1].x - points[count - 2].x);
  }
  vec2<float> p(x, y);
  points.Add(p);
  return FindPoint(p);
}

void engParticleSystem::Curve::ZoomInPt(const vec2<float>& p, float k, const vec2<float>& w) {
  // Moves the curve position under p to the middle of a view of size w. With scale 1, offset 0, p
  // 30, w 100 and k 0.5, the offset becomes 5 and the scale 0.5, so view position 50 maps to 30.
  // The offsets need the old scale and must be computed before it changes.
  viewOffset.x = p.x * viewScale.x + viewOffset.x - w.x * viewScale.x * 0.5f * k;
  viewOffset.y = p.y * viewScale.y + viewOffset.y - w.y * viewScale.y * 0.5f * k;
  viewScale.x *= k;
  viewScale.y *= k;
}

void engParticleSystem::Curve::MoveSelectedPoint(const vec2<float>& v) {
  if (selected < 0) return;
  // The first point is held at x 0 and only its y follows v. The sort afterwards keeps the
  // selection on the moved point.
  points[selected] = vec2<float>(selected == 0 ? 0.0f : v.x, v.y);
  SortPoints();
}

void engParticleSystem::Curve::DeleteSelectedPoint() {
  // The first point cannot be deleted, so index 0 is refused along with -1. After a removal the
  // selection goes to the point before.
  if (selected <= 0) return;
  points.RemoveAt(selected);
  --selected;
  if (points.IsEmpty()) selected = -1;
}

vec2<float> engParticleSystem::Curve::GetPt(int i) const {
  // The inverse of ToView; neither view scale may be 0.
  return vec2<float>((points[i].x - viewOffset.x) / viewScale.x, (points[i].y - viewOffset.y) / viewScale.y);
}

// ---------------------------------------------------------------------------------------------
// Channels

float engParticleSystem::Channel1::GetMid(int frame) const {
  float v = GetValue(frame);
  // Centres the random part on 0: for a value of 10, a draw of 0.75 gives 2.5.
  return Math::rndf() * v - v / 2;
}

void engParticleSystem::Channel1::Save(engXmlNode parent, const BaseString<char>& name) const {
  value.Save(parent, name);
}

bool engParticleSystem::Channel1::Load(const engXmlNode& parent, const BaseString<char>& name) {
  return value.Load(parent, name);
}

void engParticleSystem::Channel1::Copy(const Channel1& other) {
  value.Copy(other.value);
  valueRange = other.valueRange;
}

float engParticleSystem::Channel2::GetVariation(int frame) const {
  return Math::rndf() * variation.GetValueOnCurve(static_cast<float>(frame));
}

float engParticleSystem::Channel2::GetVariationMid(int frame) const {
  float w = variation.GetValueOnCurve(static_cast<float>(frame));
  // Twice as wide as GetMid for the same number: a variation of 10 and a draw of 0.75 give 5.
  return Math::rndf() * w * 2 - w;
}

void engParticleSystem::Channel2::Save(engXmlNode parent, const BaseString<char>& name) const {
  Channel1::Save(parent, name);
  variation.Save(parent, name + "Variation");
}

bool engParticleSystem::Channel2::Load(const engXmlNode& parent, const BaseString<char>& name) {
  // Stops at the first curve that is absent. Without the value curve, the variation keeps the
  // points it had before the call.
  if (!Channel1::Load(parent, name)) return false;
  return variation.Load(parent, name + "Variation");
}

void engParticleSystem::Channel2::Copy(const Channel2& other) {
  Channel1::Copy(other);
  // The variation is stored beside the value under a longer name, but the ranges are not written
  // to the file, so Copy has to carry them.
  variation.Copy(other.variation);
  variationRange = other.variationRange;
}

void engParticleSystem::Channel3::Save(engXmlNode parent, const BaseString<char>& name) const {
  Channel2::Save(parent, name);
  overLife.Save(parent, name + "OverLife");
}

bool engParticleSystem::Channel3::Load(const engXmlNode& parent, const BaseString<char>& name) {
  if (!Channel2::Load(parent, name)) return false;
  // Reached only if both value and variation were found; otherwise the over-life curve stays as it
  // was, for a new system flat at 100.
  return overLife.Load(parent, name + "OverLife");
}

void engParticleSystem::Channel3::Copy(const Channel3& other) {
  Channel2::Copy(other);
  overLife.Copy(other.overLife);
  overLifeRange = other.overLifeRange;
}

// ---------------------------------------------------------------------------------------------
// Gradients

namespace {

// floor() as an int, saturating where the int range ends (NaN gives 0).
int FloorToInt(float v) {
  // NaN is the one value that does not equal itself.
  if (!(v == v)) return 0;
  // INT_MAX has no exact float, but a double holds it, so the limits compare correctly. Converting
  // a value outside the int range would be undefined.
  const double f = std::floor(static_cast<double>(v));
  if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (f <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(f);
}

// Bakes one channel of the keys (already stripped of non-finite times) into the 500 entries as
// the floor of the interpolated value. Indices stay inside the table whatever the keys say; the
// slope between two keys is the one their unclamped positions give.
template <typename Store>
void BakeChannel(const std::vector<float>& times, const std::vector<int>& values, Store store) {
  const int size = engParticleSystem::Gradient<int>::kSize;
  size_t count = times.size();
  // Without keys the table keeps its earlier contents.
  if (count == 0) return;
  // A last time too small to scale by (k would be infinite) collapses like a last time of 0.
  const float k = times.back() > 0 ? size / times.back() : 0.0f;
  if (count == 1 || !(k > 0) || !std::isfinite(k)) {
    for (int j = 0; j < size; ++j) store(j, values.back());
    return;
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    float s = std::floor(times[i] * k);
    float e = std::floor(times[i + 1] * k);
    // The last time scales to 500, one past the table, and is pulled back to 499. Keys 0 at time 0
    // and 100 at time 1 therefore give a step of 100 / 499, about 0.2.
    if (e >= size) e = size - 1;
    // A pair whose times run backwards, or that ends before entry 0, writes nothing.
    if (s > e || e < 0) continue;
    // Two keys on the same entry would divide by 0; the step is then 0 and the first key's value
    // is stored. A following pair starts on that entry and overwrites it.
    float step = s == e ? 0.0f : (static_cast<float>(values[i]) - static_cast<float>(values[i + 1])) / (s - e);
    float v = static_cast<float>(values[i]);
    if (s < 0) {
      // Advances the value to where entry 0 lies. From -100 to 400 with values 0 and 100 the step
      // is 0.2, so entry 0 starts at 20.
      v += step * -s;
      s = 0;
    }
    for (int j = static_cast<int>(s), last = static_cast<int>(e); j <= last; ++j) {
      store(j, FloorToInt(v));
      v += step;
    }
  }
}

}  // namespace

void engParticleSystem::ColorGradient::MakeGradient() {
  std::vector<float> times;
  std::vector<int> red, green, blue;
  for (int i = 0; i < keys.GetSize(); ++i) {
    // The last time sets the scale of the whole table, so one infinite or NaN time could spoil
    // every entry. The key is dropped with its colours, which keeps the four lists the same
    // length.
    if (!std::isfinite(keys[i].time)) continue;
    times.push_back(keys[i].time);
    red.push_back(keys[i].value.red);
    green.push_back(keys[i].value.green);
    blue.push_back(keys[i].value.blue);
  }
  // Entries beyond 0..255 stay as they are: the tint blend mixes them and clamps its result.
  BakeChannel(times, red, [this](int j, int v) { table[j].red = v; });
  BakeChannel(times, green, [this](int j, int v) { table[j].green = v; });
  BakeChannel(times, blue, [this](int j, int v) { table[j].blue = v; });
}

void engParticleSystem::AlphaGradient::MakeGradient() {
  std::vector<float> times;
  std::vector<int> values;
  for (int i = 0; i < keys.GetSize(); ++i) {
    if (!std::isfinite(keys[i].time)) continue;
    times.push_back(keys[i].time);
    values.push_back(keys[i].value);
  }
  // Float steps towards a key of 0 can end a hair below it, and -1 in a byte is 255: an alpha
  // fading out would flash opaque at its end.
  BakeChannel(times, values,
              [this](int j, int v) { table[j] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); });
}

// ---------------------------------------------------------------------------------------------
// The system

namespace {

void SetPoint(engParticleSystem::Curve& curve, float x, float y) { curve.AddPoint(vec2<float>(x, y)); }

// Default points and view ranges of a channel over life.
void Setup(engParticleSystem::Channel3& c, float value, vec2<float> r1, vec2<float> r2, vec2<float> r3) {
  SetPoint(c.value, 0, value);
  SetPoint(c.variation, 0, 0);
  SetPoint(c.overLife, 0, 100);
  SetPoint(c.overLife, 1, 100);
  c.valueRange = r1;
  c.variationRange = r2;
  c.overLifeRange = r3;
}

}  // namespace

engParticleSystem::engParticleSystem(engParticleEmitter* owner_, const BaseString<char>& name_)
    : owner(owner_), name(name_) {
  SetPoint(visibility.value, 0, 100);
  // The ranges come from here or from Copy; Load and Save leave them alone.
  visibility.valueRange = vec2<float>(0, 100);
  SetPoint(life.value, 0, 10);
  SetPoint(life.variation, 0, 0);
  life.valueRange = life.variationRange = vec2<float>(0, 2000);
  SetPoint(number.value, 0, 1);
  SetPoint(number.variation, 0, 0);
  number.valueRange = number.variationRange = vec2<float>(0, 2000);
  const vec2<float> wide(0, 2000), percent(0, 200);
  Setup(size, 50, wide, wide, percent);
  Setup(sizeY, 50, wide, wide, percent);
  Setup(velocity, 0, wide, wide, percent);
  Setup(weight, 0, vec2<float>(-1000, 2000), wide, vec2<float>(-100, 200));
  Setup(spin, 0, vec2<float>(-200, 400), wide, vec2<float>(-100, 200));
  Setup(motionRand, 0, wide, wide, percent);
  color.keys.Add(ColorGradient::Point(0, TBaseColor3<int>::White));
  alpha.keys.Add(AlphaGradient::Point(0, 255));
  // Baked at once so that the tables are filled before any Load: a single key gives all 500
  // entries its value.
  color.MakeGradient();
  alpha.MakeGradient();
}

void engParticleSystem::Load(const engXmlNode& node) {
  // Save writes these flags only when they are true, and the reference point only when it is not
  // 0, so an absent one has to read as the default, also when the system is loaded a second time.
  flags.intense = false;
  flags.singleParticle = false;
  flags.animated = false;
  flags.ref = vec2<int>(0, 0);

  node.Get("Name", &name);
  node.Get("Texture", &texture);
  node.Get("drawOffset", &drawOffset);
  node.Get("Intense", &flags.intense);
  node.Get("SingleParticle", &flags.singleParticle);
  node.Get("Animated", &flags.animated);
  if (!node.Get("RandomStartFrame", &flags.randomStartFrame)) {
    // Files with this spelling are accepted too; Save writes the other one.
    node.Get("RandomStartFrmae", &flags.randomStartFrame);
  }
  node.Get("AnimSpeed", &animSpeed);
  node.Get("KeepAlign", &keepAlign);
  texture.TrimRightAtFind(".png");

  // The reference point comes as one attribute or as a child with x and y. The attribute wins, and
  // it is the form Save writes.
  if (!node.Get("ref", &flags.ref)) {
    engXmlNode ref = node.Child("RefPoint");
    if (ref.Valid()) {
      ref.Get("x", &flags.ref.x);
      ref.Get("y", &flags.ref.y);
    }
  }

  engXmlNode angle = node.Child("ParticleAngle");
  if (angle.Valid()) {
    angleMode = angle.GetType("Type", ms_angleName, 3, ANGLE_ALIGN);
    angle.Get("Specify", &specify);
    angle.Get("Range", &range);
    angle.Get("Offset", &offset);
  }

  engXmlNode colors = node.Child("Colors");
  // Without a Colors child the present keys and tables stay.
  if (colors.Valid()) LoadGradient(colors);

  visibility.Load(node, "Visibility");
  life.Load(node, "Life");
  number.Load(node, "Number");
  // A single Size channel serves both axes and leaves sizeY untouched. The failed attempt has
  // emptied the size value curve, and SizeX then fills it.
  if (size.Load(node, "Size")) {
    uniformSize = true;
  } else {
    size.Load(node, "SizeX");
    sizeY.Load(node, "SizeY");
    uniformSize = false;
  }
  velocity.Load(node, "Velocity");
  weight.Load(node, "Weight");
  spin.Load(node, "Spin");
  motionRand.Load(node, "MotionRand");
}

void engParticleSystem::Save(engXmlNode node) const {
  node.Set("Name", name.GetData());
  node.Set("Texture", texture.GetData());
  if (drawOffset != vec2<int>(0, 0)) node.Set("drawOffset", drawOffset);
  if (flags.intense) node.Set("Intense", true);
  if (flags.singleParticle) node.Set("SingleParticle", true);
  if (keepAlign) node.Set("KeepAlign", true);
  if (flags.animated) {
    node.Set("Animated", true);
    if (flags.randomStartFrame) node.Set("RandomStartFrame", true);
    if (animSpeed > 0) node.Set("AnimSpeed", animSpeed);
  }
  if (flags.ref != vec2<int>(0, 0)) node.Set("ref", flags.ref);

  engXmlNode angle = node.AddChild("ParticleAngle");
  // A mode outside the table is written as the first name instead of reading past the array.
  angle.Set("Type", ms_angleName[angleMode >= 0 && angleMode < 3 ? angleMode : 0]);
  if (specify != 0) angle.Set("Specify", specify);
  if (range != 0) angle.Set("Range", range);
  if (offset != 0) angle.Set("Offset", offset);

  SaveGradient(node.AddChild("Colors"));

  visibility.Save(node, "Visibility");
  life.Save(node, "Life");
  number.Save(node, "Number");
  // Load takes the presence of Size as the mark of a uniform system, so just one of the two forms
  // may be written.
  if (uniformSize) {
    size.Save(node, "Size");
  } else {
    size.Save(node, "SizeX");
    sizeY.Save(node, "SizeY");
  }
  velocity.Save(node, "Velocity");
  weight.Save(node, "Weight");
  spin.Save(node, "Spin");
  motionRand.Save(node, "MotionRand");
}

void engParticleSystem::LoadGradient(const engXmlNode& node) {
  color.keys.Clear();
  color.type = 0;
  alpha.keys.Clear();
  // Alpha and colour start from different types when the node names none.
  alpha.type = 1;
  node.Get("Repeat", &color.repeat);
  node.Get("ColorType", &color.type);
  node.Get("AlphaRepeat", &alpha.repeat);
  node.Get("AlphaType", &alpha.type);

  // A key without its value is white and opaque, like the default key.
  for (engXmlNode key = node.Child("Color"); key.Valid(); key = key.Next("Color")) {
    float time = 0;
    key.Get("Time", &time);
    TBaseColor3<int> value = TBaseColor3<int>::White;
    // The combined attribute is tried first; otherwise the components are read one by one, and an
    // absent one keeps its part of white.
    if (!key.Get("color", &value)) {
      key.Get("r", &value.red);
      key.Get("g", &value.green);
      key.Get("b", &value.blue);
    }
    color.keys.Add(ColorGradient::Point(time, value));
  }
  for (engXmlNode key = node.Child("Alpha"); key.Valid(); key = key.Next("Alpha")) {
    float time = 0;
    int value = 255;
    key.Get("Time", &time);
    key.Get("a", &value);
    // Clamped before narrowing: 300 would wrap to 44 in a byte, but becomes 255.
    alpha.keys.Add(AlphaGradient::Point(time, static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value)));
  }
  // Baked only after the last key is in, because the last key's time sets the scale.
  color.MakeGradient();
  alpha.MakeGradient();
}

void engParticleSystem::SaveGradient(engXmlNode node) const {
  node.Set("ColorType", color.type);
  // Written even when 0, since a missing AlphaType reads back as 1.
  node.Set("AlphaType", alpha.type);
  if (color.repeat != 0) node.Set("Repeat", color.repeat);
  if (alpha.repeat != 0) node.Set("AlphaRepeat", alpha.repeat);
  for (int i = 0; i < color.keys.GetSize(); ++i) {
    engXmlNode key = node.AddChild("Color");
    key.Set("Time", color.keys[i].time);
    key.Set("color", color.keys[i].value);
  }
  for (int i = 0; i < alpha.keys.GetSize(); ++i) {
    engXmlNode key = node.AddChild("Alpha");
    key.Set("Time", alpha.keys[i].time);
    key.Set("a", static_cast<int>(alpha.keys[i].value));
  }
}

// The receiving system keeps its own name and owner.
void engParticleSystem::Copy(const engParticleSystem& source) {
  texture = source.texture;
  angleMode = source.angleMode;
  specify = source.specify;
  range = source.range;
  offset = source.offset;
  keepAlign = source.keepAlign;
  flags = source.flags;
  life.Copy(source.life);
  number.Copy(source.number);
  size.Copy(source.size);
  velocity.Copy(source.velocity);
  weight.Copy(source.weight);
  spin.Copy(source.spin);
  motionRand.Copy(source.motionRand);
  color.repeat = source.color.repeat;
  color.type = source.color.type;
  color.keys = source.color.keys;
  alpha.repeat = source.alpha.repeat;
  alpha.type = source.alpha.type;
  alpha.keys = source.alpha.keys;
  // The tables are baked again from the copied keys instead of being copied.
  color.MakeGradient();
  alpha.MakeGradient();
}
