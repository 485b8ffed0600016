#pragma once

#include "QeLayout/particles/TBaseColor.h"
#include "QeLayout/particles/TBaseColor3.h"
#include "QeLayout/particles/engAbstractResource.h"
#include "QeLayout/particles/engArray.h"
#include "QeLayout/particles/engParticle.h"
#include "QeLayout/particles/matrix3.h"
#include "QeLayout/particles/rect2.h"
#include "QeLayout/particles/vec2.h"

class engParticleEmitter;
class engParticleManager;
class engParticleSystem;
class engTexture;

// One running instance of an effect: its live particles per system, a fixed clock of 30 steps a
// second (at most one step per update), emission from the effect's shape, and one quad per
// particle ready to draw. Made by the effect (engParticleEmitter::GetRef); its holder deletes it.
class engParticleEmitterRef : public engAbstractResource {
 public:
  enum State { STATE_STOPPED = 0, STATE_RUNNING = 1, STATE_PAUSED = 2, STATE_FADING = 3 };

  // Most steps a start runs ahead: a minute of the fixed clock.
  static constexpr int kMaxPreloadFrames = 1800;

  struct PSInfo {
    engParticleSystem* system = nullptr;
    float accumulator = 0;          // particles owed to the next step
    engTexture* texture = nullptr;  // owned by the instance
    engArray<engParticle*> particles;
    int peakCount = 0;
    int frameCount = 0;  // animation frames, from the atlas side file
    vec2<int> frameSize;
    engArray<rect2<int>> frames;
  };

  // Null makes an invalid, empty instance.
  explicit engParticleEmitterRef(engParticleEmitter* emitter);
  ~engParticleEmitterRef() override;

  bool Precache() override;
  void Uncache() override;
  // Colour and alpha of a particle of the system at a life fraction.
  virtual TBaseColor<int> GetColor(float age, const PSInfo& ps) const;
  virtual int GetAlpha(float age, const PSInfo& ps) const;
  virtual void NextFrame();
  // Both answer false when the pool had no particle left: every further try would fail too.
  virtual bool EmittShape(PSInfo& ps, const vec2<float>& point);
  virtual bool EmittParticle(PSInfo& ps, const vec2<float>& point, float angle);

  void UpdatePS();
  void StartAt(const vec2<float>& point);
  void StartAt(float x, float y) { StartAt(vec2<float>(x, y)); }
  void Start() { StartAt(m_position); }
  void Stop();
  bool Fade(int steps);
  bool SetPaused(bool paused);
  bool IsActive() const { return m_state != STATE_STOPPED; }
  bool IsPaused() const { return m_state == STATE_PAUSED; }
  int GetState() const { return m_state; }
  void Update(float seconds);
  // Stops, returns the particles to the pool, drops the textures and leaves the effect.
  void Release();

  void Move(const vec2<float>& offset) { m_position += offset; }
  void Move(float x, float y) { Move(vec2<float>(x, y)); }
  void MoveTo(const vec2<float>& point) { m_position = point; }
  void MoveTo(float x, float y) { MoveTo(vec2<float>(x, y)); }
  // Carries the live particles along; no emission is spread over the jump.
  void Transpose(const vec2<float>& offset);
  void Transpose(float x, float y) { Transpose(vec2<float>(x, y)); }
  void TransposeTo(const vec2<float>& point) { Transpose(point - m_position); }
  void TransposeTo(float x, float y) { TransposeTo(vec2<float>(x, y)); }
  const vec2<float>& GetPos() const { return m_position; }
  void SetAlpha(float alpha);
  float GetAlpha() const { return m_alpha; }
  void SetAngle(float degrees);
  float GetAngle() const { return m_angle; }
  void SetScale(const vec2<float>& scale);
  void SetScale(float x, float y) { SetScale(vec2<float>(x, y)); }
  void SetScale(float s) { SetScale(vec2<float>(s, s)); }
  const vec2<float>& GetScale() const { return m_scale; }
  void SetSize(const vec2<float>& size) { m_size = size; }
  void SetSize(float w, float h) { SetSize(vec2<float>(w, h)); }
  const vec2<float>& GetSize() const { return m_size; }
  void SetInheritSize(bool inherit) { m_inheritSize = inherit; }
  bool GetInheritSize() const { return m_inheritSize; }
  void SetTintColor(const TBaseColor3<int>& color) { m_tintColor = color; }
  void SetTintColor(int r, int g, int b) { m_tintColor = TBaseColor3<int>(r, g, b); }
  const TBaseColor3<int>& GetTintColor() const { return m_tintColor; }
  int GetFrameCount() const { return m_frameCount; }
  float GetElapsedTime() const { return m_elapsedTime; }
  engParticleEmitter* GetEmitter() const { return m_emitter; }
  // A negative index gives the whole instance.
  int GetParticleCount(int system) const;
  int GetMaxParticleCount(int system) const;
  void UpdatePSImages();
  // The effect's channel at the frame count.
  float Get(int channel) const;
  float GetMid(int channel) const;
  float GetValueKf(int channel) const;
  static vec2<float> RotateAndScale(const vec2<float>& v, float degrees, const vec2<float>& s);

  // Drawing.
  void UpdatePSTexture(int system);
  void UpdatePSTextureFrames(int system);
  void UpdateQuads() const;
  void Draw() const;
  void DrawPS(int system) const;

  PSInfo& GetPSInfo(int system) { return m_systems[system]; }
  const PSInfo& GetPSInfo(int system) const { return m_systems[system]; }
  int GetPSInfoCount() const { return m_systems.GetSize(); }

 private:
  friend class engParticleEmitter;

  engParticleManager* Manager() const;
  void DeleteTextures();
  void FreeParticles(PSInfo& ps);
  bool Emit(PSInfo& ps, const vec2<float>& point, const vec2<float>& shapePoint, bool transformed, float angle);

  int m_state = STATE_STOPPED;
  float m_elapsedTime = 0;
  float m_lastStepTime = 0;
  int m_frameCount = 0;
  vec2<float> m_position;
  vec2<float> m_prevPosition;
  int m_fadeLength = 0;
  int m_fadeStep = 0;
  float m_alpha = 1;
  float m_angle = 0;
  vec2<float> m_scale{1, 1};
  vec2<float> m_size{50, 50};
  TBaseColor3<int> m_tintColor;
  bool m_inheritSize = true;
  bool m_transformDirty = true;
  matrix3 m_transform{matrix3::IDENTITY};
  engArray<PSInfo> m_systems;
  int m_liveCount = 0;
  int m_peakCount = 0;
  engParticleEmitter* m_emitter = nullptr;
  mutable bool m_quadsDirty = false;
};
