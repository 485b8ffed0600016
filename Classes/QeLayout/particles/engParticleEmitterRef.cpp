/*
 * Plays one instance of an emitter: it simulates particles in fixed steps and turns them into
 * quads for drawing. StartAt places the effect and runs the preload steps, Update gathers seconds
 * and calls NextFrame when more than a step's time has passed, and NextFrame ages and moves the
 * live particles before EmittShape and EmittParticle add new ones. UpdateQuads computes the
 * geometry that Draw sends out. Particle records come from the manager's pool and are listed per
 * system in m_systems, so dropping one means handing it back, which needs m_emitter still set.
 */
#include "QeLayout/particles/engParticleEmitterRef.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/Math.h"
#include "QeLayout/particles/engParticleEmitter.h"
#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/engParticleSystem.h"
#include "QeLayout/particles/engTexture.h"
#include "engine/base/FileUtils.h"

namespace {

// The fixed step, in single precision: a difference of exactly this much does not step.
constexpr float kStep = 1.0f / 30.0f;
constexpr int kLastEntry = engParticleSystem::Gradient<int>::kSize - 1;

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
int ToInt(double v) {
  if (!(v == v)) return 0;
  // Both int limits are exact in double, so the comparisons catch what the cast could not
  // represent: 2.9 gives 2, -2.9 gives -2 and 1e12 gives INT_MAX.
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

int FloorToInt(float v) { return ToInt(std::floor(v)); }

// A life in steps; it stays above INT_MIN so that a step can take one off it.
int ToLife(float v) {
  int life = FloorToInt(v);
  return life == INT_MIN ? INT_MIN + 1 : life;
}

// A count from a file as a loop bound: past the pool's capacity every attempt fails anyway.
int Attempts(double count) {
  // The negated test also sends NaN to 0. Fractions are cut off, so 2.9 allows two attempts and
  // 0.5 none.
  if (!(count > 0)) return 0;
  return count >= engParticleManager::kCapacity ? engParticleManager::kCapacity : static_cast<int>(count);
}

int ClampIndex(long long i) { return i < 0 ? 0 : i > kLastEntry ? kLastEntry : static_cast<int>(i); }

// Colour types 1 and 2 pick among the keys; without keys they follow the life like type 0.
int ColorType(const engParticleSystem& system) {
  int type = system.color.type;
  if ((type == 1 || type == 2) && system.color.keys.IsEmpty()) return 0;
  return type;
}

}  // namespace

engParticleEmitterRef::engParticleEmitterRef(engParticleEmitter* emitter) : m_emitter(emitter) {
  if (!emitter) return;
  m_valid = true;
  m_tintColor = emitter->GetTintColor();
  UpdatePS();
  emitter->AddRef(this);
}

engParticleEmitterRef::~engParticleEmitterRef() { Release(); }

engParticleManager* engParticleEmitterRef::Manager() const { return m_emitter ? m_emitter->Manager() : nullptr; }

// Clearing m_valid first makes the nested Release from RemoveRef return at once. Stop runs while
// m_emitter is still set, since Manager goes through it and the particles could not return to the
// pool otherwise.
void engParticleEmitterRef::Release() {
  if (!m_valid) return;
  m_valid = false;
  Stop();
  Uncache();
  DeleteTextures();
  if (m_emitter) m_emitter->RemoveRef(this);
}

void engParticleEmitterRef::DeleteTextures() {
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    delete m_systems[i].texture;
    m_systems[i].texture = nullptr;
  }
}

void engParticleEmitterRef::FreeParticles(PSInfo& ps) {
  engParticleManager* manager = Manager();
  for (int i = 0; i < ps.particles.GetSize(); ++i) {
    if (manager) manager->FreeParticle(ps.particles[i]);
  }
  ps.particles.Clear();
}

// Rebuilds the records from the emitter's current list, which ends playback. Particles and
// textures are given up first, because they are reached through the records being cleared. A
// cached instance stays cached, and UpdatePSTexture then loads the new pictures at once.
void engParticleEmitterRef::UpdatePS() {
  Stop();
  DeleteTextures();
  for (int i = 0; i < m_systems.GetSize(); ++i) FreeParticles(m_systems[i]);
  m_systems.Clear();
  if (!m_emitter) return;
  for (int i = 0; i < m_emitter->GetPSCount(); ++i) {
    PSInfo ps;
    ps.system = m_emitter->GetPS(i);
    m_systems.Add(ps);
  }
  for (int i = 0; i < m_systems.GetSize(); ++i) UpdatePSTexture(i);
}

// True means that the instance is valid, not that each picture loaded: the result of the texture's
// own Precache is not looked at here.
bool engParticleEmitterRef::Precache() {
  if (!m_valid) return false;
  if (m_cached) return true;
  m_cached = true;
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    if (m_systems[i].texture) m_systems[i].texture->Precache();
    UpdatePSTextureFrames(i);
  }
  return true;
}

void engParticleEmitterRef::Uncache() {
  if (!m_cached) return;
  Stop();
  m_cached = false;
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    if (m_systems[i].texture) m_systems[i].texture->Uncache();
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and clock

void engParticleEmitterRef::StartAt(const vec2<float>& point) {
  if (!Precache()) return;
  Stop();
  m_state = STATE_RUNNING;
  // Equal positions keep the first step from laying a trail from where the effect last stood.
  m_position = m_prevPosition = point;
  m_frameCount = 0;
  m_elapsedTime = m_lastStepTime = 0;
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    // Single particles are born only here; NextFrame revives them instead of freeing them and
    // leaves their systems out of emission.
    if (m_systems[i].system->flags.singleParticle) EmittParticle(m_systems[i], point, 0);
  }
  // Effects can come with downloaded packages: a huge preload count would freeze the screen that
  // starts them.
  const int preload = std::min(m_emitter->GetFramesToPreload(), kMaxPreloadFrames);
  for (int i = preload; i > 0; --i) NextFrame();
  // Built now so that a Draw before the first Update finds finished quads.
  UpdateQuads();
}

void engParticleEmitterRef::Stop() {
  if (!IsActive()) return;
  m_state = STATE_STOPPED;
  m_liveCount = 0;
  m_peakCount = 0;
  // SetPaused reads a positive m_fadeStep as a fade in progress, so it must be back at zero here.
  m_fadeStep = 0;
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    FreeParticles(m_systems[i]);
    m_systems[i].peakCount = 0;
  }
}

bool engParticleEmitterRef::Fade(int steps) {
  if (!IsActive()) return false;
  m_state = STATE_FADING;
  // With steps 3 the length is 4 and the factors are 0.75, 0.5, 0.25 and then 0. m_fadeStep starts
  // at 1, so a length of 1 or less goes straight to 0 without a division. A paused instance starts
  // moving again, now fading.
  m_fadeLength = steps + 1;
  m_fadeStep = 1;
  return true;
}

bool engParticleEmitterRef::SetPaused(bool paused) {
  if (!IsActive()) return false;
  if (paused) {
    m_state = STATE_PAUSED;
  } else if (m_state == STATE_PAUSED) {
    m_state = m_fadeStep > 0 ? STATE_FADING : STATE_RUNNING;
  }
  return true;
}

void engParticleEmitterRef::Update(float seconds) {
  if (!IsActive() || IsPaused()) return;
  m_elapsedTime += seconds;
  // At most one step runs per call, and the time beyond it is dropped: a call with 0.1 seconds
  // advances one step, not three. A low frame rate therefore slows the effect down.
  if (m_elapsedTime - m_lastStepTime > kStep) {
    NextFrame();
    m_lastStepTime = m_elapsedTime;
  }
  if (m_quadsDirty) {
    m_quadsDirty = false;
    UpdateQuads();
  }
}

// ---------------------------------------------------------------------------------------------
// Simulation

void engParticleEmitterRef::NextFrame() {
  if (!Precache()) return;
  ++m_frameCount;

  float fade = 1;
  if (m_state == STATE_FADING) {
    if (m_fadeStep < m_fadeLength) {
      fade = 1 - static_cast<float>(m_fadeStep) / static_cast<float>(m_fadeLength);
    } else {
      fade = 0;
      // Emission is off during a fade, so the count cannot grow; the instance stops at the first
      // step that finds the fade over and no particle alive.
      if (m_liveCount == 0) {
        Stop();
        return;
      }
    }
    ++m_fadeStep;
  }

  const float kZoom = GetValueKf(engParticleEmitter::CH_ZOOM);
  const float kMotion = GetValueKf(engParticleEmitter::CH_MOTIONRAND);
  const float kWeight = GetValueKf(engParticleEmitter::CH_WEIGHT);
  const float kVelocity = GetValueKf(engParticleEmitter::CH_VELOCITY);
  const float kSize = GetValueKf(engParticleEmitter::CH_SIZE);
  const float kSpin = GetValueKf(engParticleEmitter::CH_SPIN);
  const float kLife = GetValueKf(engParticleEmitter::CH_LIFE);
  const float kNumber = GetValueKf(engParticleEmitter::CH_NUMBER);
  engParticleManager* manager = Manager();
  const int f = m_frameCount;

  for (int s = 0; s < m_systems.GetSize(); ++s) {
    PSInfo& ps = m_systems[s];
    const engParticleSystem& sys = *ps.system;
    const bool single = sys.flags.singleParticle;
    const int colorType = ColorType(sys);
    if (ps.particles.GetSize() > ps.peakCount) ps.peakCount = ps.particles.GetSize();

    // Dead particles leave the list in one pass that keeps the order of the others.
    int kept = 0;
    for (int r = 0; r < ps.particles.GetSize(); ++r) {
      engParticle* p = ps.particles[r];
      // A life of 4 passes through the ages 0.25, 0.5 and 0.75, and the fourth step frees the
      // particle. One born with a life of 0 has an infinite ageStep, but unless single it is freed
      // here before that is used.
      p->life -= 1;
      if (p->life > 0) {
        p->age += p->ageStep;
      } else if (!single) {
        manager->FreeParticle(p);
        --m_liveCount;
        continue;
      } else {
        p->life = ToLife(sys.life.Get(f) * kLife * 2);
        // Zero must not reach the division below; it counts as a very long life instead.
        if (p->life == 0) p->life = 1000000;
        p->age = 0;
        p->ageStep = 1.0f / static_cast<float>(p->life);
      }
      // Since kept never runs ahead of r, this overwrites only entries already visited.
      ps.particles[kept++] = p;

      if (sys.flags.animated) {
        // An animSpeed of 0 shows each frame for 20 steps, 18 for 2 steps, and 19 or more changes
        // it every step. The subtraction is done in long long so that an extreme speed cannot
        // overflow it.
        if (++p->animationTick >= 20LL - sys.animSpeed) {
          p->animationTick = 0;
          if (++p->animationFrame >= ps.frameCount) p->animationFrame = 0;
        }
      }

      // A single particle sticks to the emitter and re-reads size and spin each step, so it
      // follows their curves over the frame number; the others keep the values of their birth.
      if (single) {
        p->position = m_position;
        p->baseSize.x = sys.size.Get(f);
        p->baseSize.y = sys.uniformSize ? p->baseSize.x : sys.sizeY.Get(f);
        p->spin = sys.spin.Get(f);
      } else {
        float m = p->motionRandomness * kMotion * sys.motionRand.GetKf(p->age) * kZoom * (1.0f / 3.0f);
        if (std::fabs(m) > 0.1f) {
          float b = Math::torad(p->direction + Math::rndf() * 360 - 180);
          p->velocity += vec2<float>(std::cos(b) * m, std::sin(b) * m);
        }
        // The fall is a displacement per step that builds up from step to step, which makes weight
        // act as an acceleration.
        p->fall = p->fall + p->weight * sys.weight.GetKf(p->age) * kWeight * kZoom * 0.0033333336f;
        float kv = sys.velocity.GetKf(p->age);
        vec2<float> d(p->velocity.x * kv * kVelocity * kZoom * 0.016666668f,
                      p->velocity.y * kv * kVelocity * kZoom * 0.016666668f);
        d.y = -(d.y + p->fall);
        p->position += d;
        // A particle that did not move keeps its direction (acos of 0 / 0 is not a number).
        float length = d.GetLength();
        if (length > 0) {
          // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN, and a NaN
          // direction would spread into the angle and velocity.
          float c = d.x / length;
          p->direction = Math::todeg(std::acos(c < -1 ? -1.0f : c > 1 ? 1.0f : c));
        }
      }

      float ks = sys.size.GetKf(p->age);
      p->drawnSize = vec2<float>(p->baseSize.x * ks * kSize * kZoom * 0.0073333336f,
                                 p->baseSize.y * ks * kSize * kZoom * 0.0073333336f);

      if (sys.angleMode == engParticleSystem::ANGLE_ALIGN && sys.keepAlign) {
        p->angle = p->direction + sys.specify;
      } else {
        p->angle = p->angle + p->spin * sys.spin.GetKf(p->age) * kSpin * (1.0f / 3.0f);
      }

      // Only type 0 follows the life; the other colour types keep the colour picked at birth.
      // Alpha types 0 and 1 are read again in either case.
      if (colorType == 0) p->color = GetColor(p->age, ps);
      if (sys.alpha.type == 0 || sys.alpha.type == 1) p->color.alpha = GetAlpha(p->age, ps);
      // The fade dims only single particles; the rest run out their life with their own alpha.
      if (single) p->color.alpha = ToInt(p->color.alpha * fade);
      Clampi(p->color.alpha, 0, 255);
    }
    // Cuts off the tail, whose leftover pointers may be to records already back in the pool.
    ps.particles.SetSize(kept);
  }

  if (m_state != STATE_FADING) {
    const float koef = manager->GetParticleCountKoef();
    for (int s = 0; s < m_systems.GetSize(); ++s) {
      PSInfo& ps = m_systems[s];
      if (ps.system->flags.singleParticle) continue;
      ps.accumulator += ps.system->number.Get(f) * kNumber * (1.0f / 30.0f) * 3.1f * koef;
      // The fraction carries over between steps: at 0.4 a step the sum goes 0.4, 0.8, 1.2, then
      // one call is made and 0.2 stays. A sum of exactly 1 waits for the next step.
      if (!(ps.accumulator > 1)) continue;
      float whole = std::floor(ps.accumulator);
      int n = ToInt(whole);
      // The calls end at the first one that finds the pool empty; the trail is still spaced
      // for all n.
      const int calls = Attempts(n);
      ps.accumulator -= whole;
      if (m_position == m_prevPosition) {
        for (int j = 0; j < calls; ++j) {
          if (!EmittShape(ps, m_position)) break;
        }
      } else {
        vec2<float> move = m_position - m_prevPosition;
        float length = move.GetLength();
        vec2<float> u = move / length;
        for (int j = 0; j < calls; ++j) {
          // A move of 30 with n of 3 emits at 0, 10 and 20 from the old position; the new position
          // is where the next step's trail begins.
          if (!EmittShape(ps, m_prevPosition + u * (length / n * j))) break;
        }
      }
    }
  }

  m_prevPosition = m_position;
  m_quadsDirty = true;
}

// The record may be a reused one, so each field that NextFrame reads must be set here. False means
// that nothing was added, and the shape code stops on it.
bool engParticleEmitterRef::EmittParticle(PSInfo& ps, const vec2<float>& point, float angle) {
  engParticleManager* manager = Manager();
  engParticle* p = manager ? manager->AllocateParticle() : nullptr;
  if (!p) return false;
  const engParticleSystem& sys = *ps.system;
  const int f = m_frameCount;
  const float kVelocity = GetValueKf(engParticleEmitter::CH_VELOCITY);

  p->life = ToLife(sys.life.Get(f) * GetValueKf(engParticleEmitter::CH_LIFE) * 2);
  if (sys.flags.singleParticle && p->life == 0) p->life = 100000;
  p->animationFrame = sys.flags.randomStartFrame && ps.frameCount > 1 ? Math::rndi(ps.frameCount) : 0;
  p->animationTick = 0;
  p->position = point;
  p->age = 0;
  p->ageStep = 1.0f / static_cast<float>(p->life);
  p->baseSize.x = sys.size.Get(f);
  p->baseSize.y = sys.uniformSize ? p->baseSize.x : sys.sizeY.Get(f);
  p->weight = sys.weight.GetMid(f);
  p->spin = sys.spin.GetMid(f);
  p->motionRandomness = sys.motionRand.GetMid(f);
  p->direction = angle + 360 - Get(engParticleEmitter::CH_EMISSIONANGLE) + GetMid(engParticleEmitter::CH_EMISSIONRANGE);
  float speed = sys.velocity.GetMid(f) * sys.velocity.GetKf(0) * kVelocity;
  float radians = Math::torad(p->direction);
  p->velocity = vec2<float>(speed * std::cos(radians), speed * std::sin(radians));
  p->fall = 0;

  // Colour types 3 and 4 and key-less types 1 and 2 start on the gradient's first entry.
  switch (ColorType(sys)) {
    case 1:
      // Picks a moment up to the last key's time. ColorType returns 1 or 2 only when keys exist,
      // so Last here and the key lookup below have something to return.
      p->color = GetColor(Math::rndf() * sys.color.keys.Last().time, ps);
      break;
    case 2:
      p->color = GetColor(sys.color.keys[Math::rndi(0, sys.color.keys.GetSize() - 1)].time, ps);
      break;
    default:
      p->color = GetColor(0, ps);
      break;
  }
  // GetColor has set alpha for the moment it picked; these types start from age 0 instead.
  if (sys.alpha.type == 0 || sys.alpha.type == 1) p->color.alpha = GetAlpha(0, ps);
  p->color.alpha = ToInt(p->color.alpha * m_alpha);

  switch (sys.angleMode) {
    case engParticleSystem::ANGLE_ALIGN:
      p->angle = p->direction + sys.specify;
      break;
    case engParticleSystem::ANGLE_RANDOM:
      p->angle = sys.offset + Math::rndf() * sys.range;
      break;
    default:
      p->angle = sys.specify;
      break;
  }
  // The emitter's rotation is taken in at birth, and UpdateQuads subtracts the 360 again: in the
  // default mode with specify 0 and m_angle 30, 330 is stored and -30 drawn.
  p->angle += 360 - m_angle;

  const float kf = sys.size.GetKf(0);
  const float kSize = GetValueKf(engParticleEmitter::CH_SIZE);
  const float kZoom = GetValueKf(engParticleEmitter::CH_ZOOM);
  // Emission comes after the move loop, so a newborn needs its drawn size now. The formula has to
  // match the one in NextFrame, or the size jumps at the next step.
  p->drawnSize = vec2<float>(p->baseSize.x * kf * kSize * kZoom * 0.0073333336f,
                             p->baseSize.y * kf * kSize * kZoom * 0.0073333336f);

  ++m_liveCount;
  if (m_liveCount > m_peakCount) m_peakCount = m_liveCount;
  ps.particles.Add(p);
  return true;
}

TBaseColor<int> engParticleEmitterRef::GetColor(float age, const PSInfo& ps) const {
  const engParticleSystem& sys = *ps.system;
  long long i = FloorToInt(age * kLastEntry);
  // A negative repeat count runs the gradient once.
  if (sys.color.repeat > 0) i = (i * (sys.color.repeat + 1LL)) % kLastEntry;
  int index = ClampIndex(i);

  TBaseColor3<int> entry = sys.color.Get(index);
  TBaseColor<int> color(entry);
  float k = GetValueKf(engParticleEmitter::CH_TINTSTRENGTH);
  if (k > 0) {
    // The share of the tint is k: with k 0.25, a tint red of 200 and an entry red of 100 give 50 +
    // 75 = 125.
    color.red = ToInt(k * m_tintColor.red + (1 - k) * entry.red);
    color.green = ToInt(k * m_tintColor.green + (1 - k) * entry.green);
    color.blue = ToInt(k * m_tintColor.blue + (1 - k) * entry.blue);
  }
  color.alpha = ToInt(sys.visibility.GetValueKf(m_frameCount) * GetValueKf(engParticleEmitter::CH_VISIBILITY) *
                      sys.alpha.Get(index));
  color.Clamp();
  return color;
}

int engParticleEmitterRef::GetAlpha(float age, const PSInfo& ps) const {
  const engParticleSystem& sys = *ps.system;
  long long i = FloorToInt(age * kLastEntry);
  if (sys.alpha.type == 1 && sys.alpha.repeat > 0) {
    i = FloorToInt(age * kLastEntry * (static_cast<float>(sys.alpha.repeat) + 1)) % kLastEntry;
  }
  float a = sys.visibility.GetValueKf(m_frameCount) * GetValueKf(engParticleEmitter::CH_VISIBILITY) *
            sys.alpha.Get(ClampIndex(i));
  // NaN fails this test and gives 0, and large values are cut before the cast, which could not
  // represent them.
  if (!(a > 0)) return 0;
  return a > 255 ? 255 : static_cast<int>(a);
}

// ---------------------------------------------------------------------------------------------
// Emission shapes

bool engParticleEmitterRef::Emit(PSInfo& ps, const vec2<float>& point, const vec2<float>& shapePoint,
                                 bool transformed, float angle) {
  return EmittParticle(ps, point + (transformed ? m_transform * shapePoint : shapePoint), angle);
}

// Makes one emission over the whole shape, which can add many particles. False means that no
// further particle was to be had, and NextFrame gives up its remaining calls.
bool engParticleEmitterRef::EmittShape(PSInfo& ps, const vec2<float>& point) {
  if (m_transformDirty) {
    m_transformDirty = false;
    m_transform = matrix3::Scale(m_scale) * matrix3::RotateDeg(m_angle);
  }
  const engParticleEmitter::ShapeOptions& o = m_emitter->GetOptions();
  const float k = Manager()->GetParticleCountKoef();
  float w = m_size.x, h = m_size.y;
  float rx = m_size.x / 2, ry = m_size.y / 2;
  if (m_inheritSize) {
    w = rx = Get(engParticleEmitter::CH_X);
    h = ry = Get(engParticleEmitter::CH_Y);
  }

  switch (m_emitter->GetShapeType()) {
    case engParticleEmitter::SHAPE_POINT:
      return EmittParticle(ps, point, 0);

    case engParticleEmitter::SHAPE_LINE: {
      // With k 1 and a width of 100, 3.5 is cut to 3 random places, and each can add two
      // particles, one per direction flag.
      int count = Attempts(o.emitAtPoints ? o.points : k * w / 40 + 1);
      for (int v = 0; v < count; ++v) {
        // Width 100 with 4 points gives -50, -25, 0 and 25, so the far end stays free. Zero points
        // give a count of 0, so the division is not reached.
        float x = o.emitAtPoints ? w / o.points * v - w / 2 : Math::rndf() * w - w / 2;
        if (o.in && !Emit(ps, point, vec2<float>(x, 0), true, 0)) return false;
        if (o.out && !Emit(ps, point, vec2<float>(x, 0), true, -180)) return false;
      }
      break;
    }

    case engParticleEmitter::SHAPE_CIRCLE:
    case engParticleEmitter::SHAPE_ELLIPSE: {
      const bool circle = m_emitter->GetShapeType() == engParticleEmitter::SHAPE_CIRCLE;
      const float a = rx, b = circle ? rx : ry;
      // Adding 1.0 in double keeps a saturated ToInt result from overflowing.
      int count = Attempts(o.emitAtPoints ? o.points : circle ? std::floor(k * a / 20 + 1) : ToInt(k * a / 20) + 1.0);
      const float base = Get(engParticleEmitter::CH_ANGLE);
      for (int v = 0; v < count; ++v) {
        float angle = o.emitAtPoints ? 360.0f / o.points * v + base : Math::rndf() * 360 + base;
        float radians = Math::torad(angle);
        vec2<float> p(std::cos(radians) * a, std::sin(radians) * b);
        // A circle passes false for the transform, so the emitter's angle and scale do not change
        // where its points lie; an ellipse does take them.
        if (o.in && !Emit(ps, point, p, !circle, angle - 90)) return false;
        if (o.out && !Emit(ps, point, p, !circle, angle - 180 - 90)) return false;
      }
      break;
    }

    case engParticleEmitter::SHAPE_AREA: {
      if (o.emitAtPoints) {
        const int columns = Attempts(o.points);
        // Rows are limited so that the grid can only just pass the pool's capacity, beyond which
        // every attempt fails. The spacing below still uses the unclamped numbers, so the grid
        // keeps its shape.
        const int rows = columns > 0 ? Attempts(std::min(o.pointsBy, engParticleManager::kCapacity / columns + 1)) : 0;
        for (int u = 0; u < rows; ++u) {
          for (int v = 0; v < columns; ++v) {
            if (!Emit(ps, point, vec2<float>(w / o.points * v - w / 2, h / o.pointsBy * u - h / 2), true, 0)) {
              return false;
            }
          }
        }
        break;
      }
      // The logarithm of a zero or negative area is no count at all.
      double area = std::log(static_cast<double>(k * w * h));
      // The count grows with the natural logarithm: 100 by 100 with k 1 gives 9.21, so 9
      // particles.
      int count = std::isfinite(area) ? Attempts(area) : 0;
      for (int v = 0; v < count; ++v) {
        float x = Math::rndf() * w - w / 2;
        float y = Math::rndf() * h - h / 2;
        if (!Emit(ps, point, vec2<float>(x, y), true, 0)) return false;
      }
      break;
    }

    case engParticleEmitter::SHAPE_AREAHOLLOW: {
      // Emits at one edge point in the directions that are switched on and stops at the first
      // failure. Each edge passes its own pair of angles, a half turn apart.
      auto edge = [&](const vec2<float>& p, float in, float out) {
        return (!o.in || Emit(ps, point, p, true, in)) && (!o.out || Emit(ps, point, p, true, out));
      };
      if (o.emitAtPoints) {
        const float s = w / (static_cast<float>(o.points) + 1);
        const int points = Attempts(o.points), pointsBy = Attempts(o.pointsBy);
        for (int i = 0; i < points; ++i) {
          // Width 100 with 3 points gives a spacing of 25 and places at -25, 0 and 25, which keeps
          // the corners free.
          if (!edge(vec2<float>(s * (i + 1) - w / 2, -h / 2), -180, 0)) return false;
        }
        for (int i = 0; i < points; ++i) {
          if (!edge(vec2<float>(w / 2 - s * (i + 1), h / 2), 0, -180)) return false;
        }
        for (int i = 0; i < pointsBy; ++i) {
          if (!edge(vec2<float>(w / 2, s * (i + 1) - h / 2), -90, -270)) return false;
        }
        for (int i = 0; i < pointsBy; ++i) {
          if (!edge(vec2<float>(-w / 2, h / 2 - s * (i + 1)), -270, -90)) return false;
        }
      } else {
        // A width of 200 with k 1 gives 2 + 1 = 3 places on each horizontal edge.
        const int countH = Attempts(ToInt(k * w / 80) + 1.0);
        const int countV = Attempts(ToInt(k * h / 80) + 1.0);
        for (int i = 0; i < countH; ++i) {
          if (!edge(vec2<float>(Math::rndf() * w - w / 2, -h / 2), -180, 0)) return false;
        }
        for (int i = 0; i < countH; ++i) {
          if (!edge(vec2<float>(Math::rndf() * w - w / 2, h / 2), 0, -180)) return false;
        }
        for (int i = 0; i < countV; ++i) {
          if (!edge(vec2<float>(-w / 2, Math::rndf() * h - h / 2), -270, -90)) return false;
        }
        for (int i = 0; i < countV; ++i) {
          if (!edge(vec2<float>(w / 2, Math::rndf() * h - h / 2), -90, -270)) return false;
        }
      }
      break;
    }

    default:  // image, and anything unknown: nothing
      break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Placement and queries

void engParticleEmitterRef::Transpose(const vec2<float>& offset) {
  if (offset.IsZero()) return;
  m_position += offset;
  for (int s = 0; s < m_systems.GetSize(); ++s) {
    for (int i = 0; i < m_systems[s].particles.GetSize(); ++i) {
      engParticle* p = m_systems[s].particles[i];
      p->position += offset;
      // The quads move along, so they need no rebuild for the shift. Setting the previous position
      // below keeps the shift from leaving a trail of emission.
      p->quad += offset;
    }
  }
  m_prevPosition = m_position;
}

void engParticleEmitterRef::SetAlpha(float alpha) {
  if (alpha == m_alpha) return;
  m_alpha = alpha;
  // The drawn alpha is worked out in UpdateQuads, so the quads have to be rebuilt.
  m_quadsDirty = true;
}

// Affects the shape transform and newborn particles; those alive are not turned.
void engParticleEmitterRef::SetAngle(float degrees) {
  if (degrees == m_angle) return;
  m_angle = degrees;
  m_transformDirty = true;
}

void engParticleEmitterRef::SetScale(const vec2<float>& scale) {
  if (scale == m_scale) return;
  // The factor is 1 plus the change in scale: going from 1 to 1.5, a particle 10 units from the
  // emitter moves to 15.
  vec2<float> factor(1 + scale.x - m_scale.x, 1 + scale.y - m_scale.y);
  m_scale = scale;
  m_transformDirty = true;
  for (int s = 0; s < m_systems.GetSize(); ++s) {
    for (int i = 0; i < m_systems[s].particles.GetSize(); ++i) {
      engParticle* p = m_systems[s].particles[i];
      p->position = m_position + (p->position - m_position) * factor;
    }
  }
}

// A negative index asks for the total. Others are not checked, so they must be below the number of
// systems.
int engParticleEmitterRef::GetParticleCount(int system) const {
  return system < 0 ? m_liveCount : m_systems[system].particles.GetSize();
}

int engParticleEmitterRef::GetMaxParticleCount(int system) const {
  return system < 0 ? m_peakCount : m_systems[system].peakCount;
}

// Replaces the pictures without stopping playback, unlike UpdatePS.
void engParticleEmitterRef::UpdatePSImages() {
  for (int i = 0; i < m_systems.GetSize(); ++i) UpdatePSTexture(i);
}

float engParticleEmitterRef::Get(int channel) const { return m_emitter->Get(channel, m_frameCount); }

float engParticleEmitterRef::GetMid(int channel) const { return m_emitter->GetMid(channel, m_frameCount); }

float engParticleEmitterRef::GetValueKf(int channel) const { return m_emitter->GetValueKf(channel, m_frameCount); }

// Scales first, then turns: (1, 0) at 90 degrees and scale 1 becomes (0, -1).
vec2<float> engParticleEmitterRef::RotateAndScale(const vec2<float>& v, float degrees, const vec2<float>& s) {
  float a = Math::torad(degrees);
  return vec2<float>(std::cos(a) * s.x * v.x + std::sin(a) * s.y * v.y,
                     std::cos(a) * s.y * v.y - std::sin(a) * s.x * v.x);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void engParticleEmitterRef::UpdatePSTexture(int i) {
  PSInfo& ps = m_systems[i];
  engParticleManager* manager = Manager();
  BaseString<char> path = manager->GetSearchPath() + ps.system->texture;
  delete ps.texture;
  ps.texture = new engTexture(manager->API());
  ps.peakCount = 0;
  // A texture name from the effect file must stay inside the effects' folder; left out, the
  // texture stays empty and the particles below lose the old picture's handle and frames.
  BaseString<char> text;
  if (engParticleManager::IsSafeName(ps.system->texture)) {
    ps.texture->SetPath(path);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    text = files->getStringFromFile(files->fullPathForFilename(path + ".txt")).c_str();
  } else {
    manager->API()->LogMessage(Platform::ET_WARNING,
                               BaseString<char>("engParticleEmitterRef: texture name left out '") +
                                   ps.system->texture + "'");
  }
  if (text.empty()) {
    ps.frameCount = 0;
    ps.frameSize = vec2<int>(0, 0);
  } else {
    StringArray parts;
    text.Split(' ', parts);
    if (parts.GetSize() > 2) {
      // The text holds width, height and count, so "32 32 8" means 8 frames of 32 by 32.
      ps.frameSize = vec2<int>(parts[0].ToInt(), parts[1].ToInt());
      ps.frameCount = parts[2].ToInt();
      // Frames need a positive size.
      if (ps.frameSize.x <= 0 || ps.frameSize.y <= 0 || ps.frameCount < 0) {
        ps.frameCount = 0;
        ps.frameSize = vec2<int>(0, 0);
      }
    }
  }

  if (IsCached()) {
    ps.texture->Precache();
    UpdatePSTextureFrames(i);
    // Live quads still hold the deleted picture's handle, and a Draw can come before the next
    // UpdateQuads.
    unsigned long handle = ps.texture->GetHandle();
    for (int j = 0; j < ps.particles.GetSize(); ++j) ps.particles[j]->quad.image = handle;
  }
}

void engParticleEmitterRef::UpdatePSTextureFrames(int i) {
  PSInfo& ps = m_systems[i];
  ps.frames.Clear();
  // A positive frameCount implies a positive frame size, because UpdatePSTexture resets both
  // together, so the divisions below are defined.
  if (!ps.texture || !ps.texture->Precache() || ps.frameCount <= 0) return;
  const vec2<int> frame = ps.frameSize;
  const vec2<int> texture = ps.texture->GetSize();
  // No more frames than the picture holds: a frame past its edge would address texture
  // coordinates beyond 1, which the renderer refuses together with the whole batch.
  long long fit = static_cast<long long>(texture.x / frame.x) * (texture.y / frame.y);
  // A 100 by 64 picture holds 3 times 2 frames of 32 by 32, so a count of 8 becomes 6. The lowered
  // count is also where NextFrame wraps the animation.
  if (ps.frameCount > fit) ps.frameCount = static_cast<int>(fit);
  int x = 0, y = 0;
  for (int n = 0; n < ps.frameCount; ++n) {
    ps.frames.Add(rect2<int>(x, y, frame.x, frame.y));
    x += frame.x;
    if (x + frame.x > texture.x) {
      x = 0;
      y += frame.y;
    }
  }
}

void engParticleEmitterRef::UpdateQuads() const {
  for (int s = 0; s < m_systems.GetSize(); ++s) {
    const PSInfo& ps = m_systems[s];
    const engParticleSystem& sys = *ps.system;
    unsigned long handle = ps.texture ? ps.texture->GetHandle() : 0;
    vec2<float> textureSize = ps.texture ? vec2<float>(ps.texture->GetSize()) : vec2<float>(0, 0);
    const vec2<float> drawOffset(sys.drawOffset);
    const vec2<float> ref(sys.flags.ref);
    for (int i = 0; i < ps.particles.GetSize(); ++i) {
      engParticle* p = ps.particles[i];
      // The result goes to drawAlpha and color.alpha is left alone, so repeated rebuilds do not
      // multiply m_alpha in again.
      int alpha = ToInt(p->color.alpha * m_alpha);
      p->drawAlpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;

      vec2<float> frame = textureSize;
      vec2<float> a(0, 0), b(1, 1);
      if (!ps.frames.IsEmpty()) {
        // A frame past the frames (after a reload with fewer) shows the first.
        int index = p->animationFrame >= 0 && p->animationFrame < ps.frames.GetSize() ? p->animationFrame : 0;
        const rect2<int>& r = ps.frames[index];
        frame = vec2<float>(static_cast<float>(r.width), static_cast<float>(r.height));
        // In a 128 by 64 picture, the frame at (32, 0) sized 32 by 32 gives a (0.25, 0) and b
        // (0.5, 0.5).
        a = vec2<float>(r.x / textureSize.x, r.y / textureSize.y);
        b = a + vec2<float>(r.width / textureSize.x, r.height / textureSize.y);
      }
      // The rectangle is in picture pixels, so drawnSize acts as a factor and not as a size: 0.5
      // draws a 32 pixel frame 16 wide at m_scale 1.
      rect2<float> local(-ref.x - frame.x / 2, ref.y - frame.y / 2, frame.x, frame.y);
      p->quad = matrix3::Transform(p->position + drawOffset, p->angle - 360, p->drawnSize * m_scale) *
                engQuad(local, handle, a, b);
    }
  }
}

void engParticleEmitterRef::Draw() const {
  if (!IsCached() || !m_emitter) return;
  for (int i = 0; i < m_systems.GetSize(); ++i) DrawPS(i);
}

void engParticleEmitterRef::DrawPS(int i) const {
  const PSInfo& ps = m_systems[i];
  IParticleAPI* api = Manager()->API();
  if (ps.system->flags.intense) api->SetAdditiveMode(true);
  for (int j = 0; j < ps.particles.GetSize(); ++j) {
    const engParticle* p = ps.particles[j];
    api->SetColor(TBaseColor<int>(p->color.red, p->color.green, p->color.blue, p->drawAlpha));
    api->DrawQuad(p->quad);
  }
  // Reset even if this system did not switch it on, so the next one starts without additive
  // blending.
  api->SetAdditiveMode(false);
}
