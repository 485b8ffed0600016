#pragma once

#include <set>

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/StringArray.h"
#include "QeLayout/particles/TBaseColor3.h"
#include "QeLayout/particles/engArray.h"
#include "QeLayout/particles/engParticleSystem.h"
#include "QeLayout/particles/engXmlNode.h"

class engParticleEmitterRef;
class engParticleManager;

// The loaded form of one effect file: emission shape and options, tint, emitter-level curves
// over the frame number, and the particle systems. Shared by its running instances, which it
// keeps track of so that changes to the systems reach them.
class engParticleEmitter {
 public:
  enum ShapeType {
    SHAPE_POINT = 0,
    SHAPE_LINE,
    SHAPE_CIRCLE,
    SHAPE_AREA,
    SHAPE_ELLIPSE,
    SHAPE_IMAGE,
    SHAPE_AREAHOLLOW,
    SHAPE_COUNT
  };
  static const char* const ms_shapeName[SHAPE_COUNT];

  enum Channel {
    CH_LIFE = 0,
    CH_NUMBER,
    CH_SIZE,
    CH_VELOCITY,
    CH_WEIGHT,
    CH_SPIN,
    CH_MOTIONRAND,
    CH_ZOOM,
    CH_VISIBILITY,
    CH_TINTSTRENGTH,
    CH_EMISSIONANGLE,
    CH_EMISSIONRANGE,
    CH_ANGLE,
    CH_X,
    CH_Y,
    CH_COUNT
  };
  static const char* const ms_channelName[CH_COUNT];

  struct ShapeOptions {
    bool in = true;
    bool out = true;
    bool emitAtPoints = false;
    int points = 1;
    int pointsBy = 1;
  };

  explicit engParticleEmitter(engParticleManager* manager);
  ~engParticleEmitter();
  engParticleEmitter(const engParticleEmitter&) = delete;
  engParticleEmitter& operator=(const engParticleEmitter&) = delete;

  void Load(const engXmlNode& root);
  void Save(engXmlNode root) const;

  // A new running instance, registered here; the caller owns it.
  engParticleEmitterRef* GetRef();
  void AddRef(engParticleEmitterRef* ref);
  // Stops and releases the instance, which then no longer refers to this emitter.
  void RemoveRef(engParticleEmitterRef* ref);
  void ClearAllRefs();
  int GetRefCount() const { return static_cast<int>(m_refs.size()); }
  const std::set<engParticleEmitterRef*>& GetAllRefs() const { return m_refs; }

  const BaseString<char>& GetName() const { return m_name; }
  void SetName(const BaseString<char>& name) { m_name = name; }
  const BaseString<char>& GetGroup() const { return m_group; }
  void SetGroup(const BaseString<char>& group) { m_group = group; }
  ShapeType GetShapeType() const { return m_shapeType; }
  void SetShapeType(ShapeType type) { m_shapeType = type; }
  const TBaseColor3<int>& GetTintColor() const { return m_tintColor; }
  void SetTintColor(const TBaseColor3<int>& color) { m_tintColor = color; }
  int GetFramesToPreload() const { return m_framesToPreload; }
  void SetFramesToPreload(int frames) { m_framesToPreload = frames > 0 ? frames : 0; }
  ShapeOptions& GetOptions() { return m_options; }
  const ShapeOptions& GetOptions() const { return m_options; }

  engParticleSystem::Channel1& GetChannel(int index) { return m_channels[index]; }
  const engParticleSystem::Channel1& GetChannel(int index) const { return m_channels[index]; }
  float Get(int channel, int frame) const { return m_channels[channel].Get(frame); }
  float GetMid(int channel, int frame) const { return m_channels[channel].GetMid(frame); }
  float GetValueKf(int channel, int frame) const { return m_channels[channel].GetValueKf(frame); }

  engParticleSystem* GetPS(int index) const { return m_systems[index]; }
  int GetPSCount() const { return m_systems.GetSize(); }
  int FindPS(const engParticleSystem* system) const;
  // Appended when index < 0, else inserted there.
  engParticleSystem* CreatePS(const BaseString<char>& name, int index);
  void RemovePS(int index);
  void RemovePS(engParticleSystem* system);
  void SwapPS(int a, int b);
  void Copy(const engParticleEmitter& source);
  // Texture names of the systems, in order, duplicates kept.
  void DumpUsedInfo(StringArray& names) const;

  engParticleManager* Manager() const { return m_manager; }

 private:
  void DeleteSystems();
  void UpdateRefs();

  engParticleManager* m_manager;
  BaseString<char> m_name;
  BaseString<char> m_group;
  ShapeType m_shapeType = SHAPE_POINT;
  TBaseColor3<int> m_tintColor = TBaseColor3<int>::White;
  int m_framesToPreload = 0;
  ShapeOptions m_options;
  engParticleSystem::Channel1 m_channels[CH_COUNT];
  engArray<engParticleSystem*> m_systems;
  std::set<engParticleEmitterRef*> m_refs;
};
