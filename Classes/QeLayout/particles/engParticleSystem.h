#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/TBaseColor3.h"
#include "QeLayout/particles/engArray.h"
#include "QeLayout/particles/engXmlNode.h"
#include "QeLayout/particles/vec2.h"

class engParticleEmitter;

// One layer of particles of an effect: texture, drawing and angle settings, the curves of each
// particle's life, number, size, motion and visibility, and its colour and alpha over life.
// Shared by every running instance of the effect, which reads the fields directly.
class engParticleSystem {
 public:
  // Piecewise-linear function through points kept sorted by x. Points added from outside pass
  // through the editor's view transform.
  class Curve {
   public:
    Curve() { Clear(); }

    void Clear();
    int AddPoint(const vec2<float>& p);
    // A point inside the curve's x range takes the curve's value there.
    int AddPointLinked(const vec2<float>& p);
    void SortPoints();
    int FindPoint(const vec2<float>& p) const;
    // Outside the points (or for NaN) the last point's y.
    float GetValueOnCurve(float x) const;
    void Copy(const Curve& other);
    void Save(engXmlNode parent, const char* name) const;
    bool Load(const engXmlNode& parent, const char* name);

    // Editor operations.
    int AddNextPoint(float y);
    void ZoomInPt(const vec2<float>& p, float k, const vec2<float>& w);
    void MoveSelectedPoint(const vec2<float>& v);
    void DeleteSelectedPoint();
    vec2<float> GetPt(int i) const;

    engArray<vec2<float>> points;
    vec2<float> viewScale;
    vec2<float> viewOffset;
    int selected = -1;

   private:
    vec2<float> ToView(const vec2<float>& p) const;
  };

  // A value curve over the emitter's frame number.
  class Channel1 {
   public:
    float GetValue(int frame) const { return value.GetValueOnCurve(static_cast<float>(frame)); }
    // Percent curves as factors.
    float GetValueKf(int frame) const { return GetValue(frame) * 0.01f; }
    virtual float Get(int frame) const { return GetValue(frame); }
    // Uniform in [-v/2, v/2).
    virtual float GetMid(int frame) const;
    virtual void Save(engXmlNode parent, const BaseString<char>& name) const;
    virtual bool Load(const engXmlNode& parent, const BaseString<char>& name);
    void Copy(const Channel1& other);

    Curve value;
    vec2<float> valueRange;
  };

  // Adds a random variation to the value.
  class Channel2 : public Channel1 {
   public:
    // Uniform in [0, w).
    float GetVariation(int frame) const;
    // Uniform in [-w, w).
    float GetVariationMid(int frame) const;
    float Get(int frame) const override { return GetValue(frame) + GetVariation(frame); }
    float GetMid(int frame) const override { return GetValue(frame) + GetVariationMid(frame); }
    void Save(engXmlNode parent, const BaseString<char>& name) const override;
    bool Load(const engXmlNode& parent, const BaseString<char>& name) override;
    void Copy(const Channel2& other);

    Curve variation;
    vec2<float> variationRange;
  };

  // Adds a percentage curve over the particle's life (0 to 1).
  class Channel3 : public Channel2 {
   public:
    float GetKf(float lifeFraction) const { return overLife.GetValueOnCurve(lifeFraction) * 0.01f; }
    void Save(engXmlNode parent, const BaseString<char>& name) const override;
    bool Load(const engXmlNode& parent, const BaseString<char>& name) override;
    void Copy(const Channel3& other);

    Curve overLife;
    vec2<float> overLifeRange;
  };

  // Keys over a particle's life baked into 500 entries; entry i stands for life fraction i / 499.
  template <typename T>
  class Gradient {
   public:
    static constexpr int kSize = 500;
    struct Point {
      T value{};
      float time = 0;
      Point() = default;
      Point(float time_, const T& value_) : value(value_), time(time_) {}
    };

    virtual T Get(int index) const = 0;
    virtual void MakeGradient() = 0;

    engArray<Point> keys;
    T table[kSize];
    int repeat = 0;
  };

  class ColorGradient : public Gradient<TBaseColor3<int>> {
   public:
    TBaseColor3<int> Get(int index) const override { return table[index]; }
    void MakeGradient() override;
    int type = 0;
  };

  class AlphaGradient : public Gradient<unsigned char> {
   public:
    unsigned char Get(int index) const override { return table[index]; }
    void MakeGradient() override;
    int type = 1;
  };

  enum AngleMode { ANGLE_ALIGN = 0, ANGLE_RANDOM = 1, ANGLE_SPECIFY = 2 };
  static const char* const ms_angleName[3];

  struct Flags {
    bool intense = false;          // additive blending
    bool singleParticle = false;   // one particle for the whole run instead of a stream
    vec2<int> ref;                 // pivot offset from the image centre, image pixels, y down
    bool animated = false;         // particles step through the atlas frames
    bool randomStartFrame = false;
  };

  engParticleSystem(engParticleEmitter* owner, const BaseString<char>& name);

  void Load(const engXmlNode& node);
  void Save(engXmlNode node) const;
  void LoadGradient(const engXmlNode& node);
  void SaveGradient(engXmlNode node) const;
  void Copy(const engParticleSystem& source);

  engParticleEmitter* owner;
  BaseString<char> name;
  BaseString<char> texture;  // without ".png"
  vec2<int> drawOffset;
  int angleMode = ANGLE_SPECIFY;
  int range = 0;
  int offset = 0;
  bool keepAlign = false;
  float specify = 0;
  Flags flags;
  int animSpeed = 0;
  bool uniformSize = true;  // one size curve for both axes

  Channel1 visibility;
  Channel2 life;
  Channel2 number;
  Channel3 size;  // "Size", or "SizeX" when not uniform
  Channel3 sizeY;
  Channel3 velocity;
  Channel3 weight;
  Channel3 spin;
  Channel3 motionRand;

  AlphaGradient alpha;
  ColorGradient color;
};
