/*
 * Holds an effect's settings and owns its particle systems, reads and writes them as XML, and
 * keeps running instances in step with the system list. Creating, removing, swapping or copying
 * systems ends in UpdateRefs, which makes the registered instances rebuild their records. Those
 * records hold plain pointers, so a system is deleted only after the instances have dropped it. An
 * instance enters m_refs from its own constructor and leaves through RemoveRef, which detaches it
 * without deleting it.
 */
#include "QeLayout/particles/engParticleEmitter.h"

#include "QeLayout/particles/engParticleEmitterRef.h"

const char* const engParticleEmitter::ms_shapeName[SHAPE_COUNT] = {"point",   "line",  "circle",    "area",
                                                                   "ellipse", "image", "areahollow"};

// Load and Save pass these as the XML names of the curves, so the order must follow the Channel
// enum and a renamed entry no longer matches existing files.
const char* const engParticleEmitter::ms_channelName[CH_COUNT] = {
    "Life", "Number",     "Size",          "Velocity",      "Weight", "Spin", "MotionRand", "Zoom",
    "Visibility", "TintStrength", "EmissionAngle", "EmissionRange", "Angle",  "X",    "Y"};

engParticleEmitter::engParticleEmitter(engParticleManager* manager) : m_manager(manager) {
  // Both tables run in Channel order. Each curve starts with a single point at frame 0: the first
  // ten at 100, the emission range at 360, X and Y at 50.
  static const float kDefault[CH_COUNT] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0, 360, 0, 50, 50};
  static const float kRange[CH_COUNT] = {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000,
                                         100,  100,  360,  360,  360,  1000, 1000};
  for (int i = 0; i < CH_COUNT; ++i) {
    m_channels[i].value.AddPoint(vec2<float>(0, kDefault[i]));
    m_channels[i].valueRange = vec2<float>(0, kRange[i]);
  }
}

engParticleEmitter::~engParticleEmitter() {
  // Instances are released first, while the systems they list are still there.
  ClearAllRefs();
  DeleteSystems();
}

// Adds to the systems already held and does not call UpdateRefs, so an instance made earlier sees
// the new ones only after a later UpdateRefs.
void engParticleEmitter::Load(const engXmlNode& root) {
  root.Get("Name", &m_name);
  root.Get("Group", &m_group);
  int frames = 0;
  if (root.Get("FramesToPreload", &frames)) SetFramesToPreload(frames);
  if (!root.Get("color", &m_tintColor)) {
    engXmlNode tint = root.Child("TintColor");
    if (tint.Valid()) {
      tint.Get("r", &m_tintColor.red);
      tint.Get("g", &m_tintColor.green);
      tint.Get("b", &m_tintColor.blue);
    }
  }

  engXmlNode shape = root.Child("Shape");
  if (shape.Valid()) {
    m_shapeType = static_cast<ShapeType>(shape.GetType("Type", ms_shapeName, SHAPE_COUNT, m_shapeType));
    shape.Get("In", &m_options.in);
    shape.Get("Out", &m_options.out);
    shape.Get("EmitAtPoints", &m_options.emitAtPoints);
    shape.Get("Points", &m_options.points);
    shape.Get("PointsBy", &m_options.pointsBy);
  }

  for (int i = 0; i < CH_COUNT; ++i) m_channels[i].Load(root, ms_channelName[i]);

  for (engXmlNode node = root.Child("ParticleSystem"); node.Valid(); node = node.Next("ParticleSystem")) {
    engParticleSystem* system = new engParticleSystem(this, "");
    m_systems.Add(system);
    system->Load(node);
  }
}

void engParticleEmitter::Save(engXmlNode root) const {
  if (!m_name.empty()) root.Set("Name", m_name.GetData());
  if (!m_group.empty()) root.Set("Group", m_group.GetData());
  if (m_framesToPreload > 0) root.Set("FramesToPreload", m_framesToPreload);
  if (m_tintColor != TBaseColor3<int>::White) root.Set("color", m_tintColor);

  engXmlNode shape = root.AddChild("Shape");
  // A type outside the table is written as entry 0, point, instead of reading past the end.
  shape.Set("Type", ms_shapeName[m_shapeType >= 0 && m_shapeType < SHAPE_COUNT ? m_shapeType : 0]);
  shape.Set("In", m_options.in);
  shape.Set("Out", m_options.out);
  if (m_options.emitAtPoints) {
    shape.Set("EmitAtPoints", true);
    shape.Set("Points", m_options.points);
    shape.Set("PointsBy", m_options.pointsBy);
  }

  for (int i = 0; i < CH_COUNT; ++i) m_channels[i].Save(root, ms_channelName[i]);
  for (int i = 0; i < m_systems.GetSize(); ++i) m_systems[i]->Save(root.AddChild("ParticleSystem"));
}

engParticleEmitterRef* engParticleEmitter::GetRef() { return new engParticleEmitterRef(this); }

void engParticleEmitter::AddRef(engParticleEmitterRef* ref) {
  if (ref) m_refs.insert(ref);
}

// Release calls back into RemoveRef if the instance is still valid. The nested call finds it
// erased and its second Release returns at once, so the recursion ends there. m_emitter is cleared
// only after Release, which needs it to give the particles back to the pool.
void engParticleEmitter::RemoveRef(engParticleEmitterRef* ref) {
  if (!ref) return;
  m_refs.erase(ref);
  ref->Release();
  ref->m_emitter = nullptr;
  // Its records point at systems that this emitter may delete.
  ref->m_systems.Clear();
}

// RemoveRef erases from the set, so the loop takes the first entry afresh each time; an iterator
// kept across the call would be invalid.
void engParticleEmitter::ClearAllRefs() {
  while (!m_refs.empty()) RemoveRef(*m_refs.begin());
}

int engParticleEmitter::FindPS(const engParticleSystem* system) const {
  if (!system || system->owner != this) return -1;
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    if (m_systems[i] == system) return i;
  }
  return -1;
}

// An index equal to the count still inserts, at the end. With three systems, 3 and 7 both put the
// new one last.
engParticleSystem* engParticleEmitter::CreatePS(const BaseString<char>& name, int index) {
  engParticleSystem* system = new engParticleSystem(this, name);
  if (index < 0 || index > m_systems.GetSize()) {
    m_systems.Add(system);
  } else {
    m_systems.InsertAt(index, system);
  }
  UpdateRefs();
  return system;
}

void engParticleEmitter::RemovePS(int index) {
  if (index < 0 || index >= m_systems.GetSize()) return;
  engParticleSystem* system = m_systems.TakeAt(index);
  // The instances drop their records of the system before it goes.
  UpdateRefs();
  delete system;
}

void engParticleEmitter::RemovePS(engParticleSystem* system) {
  int index = FindPS(system);
  if (index >= 0) RemovePS(index);
}

void engParticleEmitter::SwapPS(int a, int b) {
  if (a < 0 || b < 0 || a >= m_systems.GetSize() || b >= m_systems.GetSize()) return;
  m_systems.Swap(a, b);
  UpdateRefs();
}

// The name, the manager and the registered instances stay this emitter's own.
void engParticleEmitter::Copy(const engParticleEmitter& source) {
  // Onto itself: deleting the own systems would lose the source's.
  if (&source == this) return;
  m_group = source.m_group;
  m_shapeType = source.m_shapeType;
  m_tintColor = source.m_tintColor;
  m_framesToPreload = source.m_framesToPreload;
  m_options = source.m_options;
  for (int i = 0; i < CH_COUNT; ++i) m_channels[i].Copy(source.m_channels[i]);
  // The instances let go of the old systems before they are deleted.
  engArray<engParticleSystem*> old = m_systems;
  m_systems.Clear();
  UpdateRefs();
  for (int i = 0; i < old.GetSize(); ++i) delete old[i];
  for (int i = 0; i < source.m_systems.GetSize(); ++i) {
    engParticleSystem* system = new engParticleSystem(this, source.m_systems[i]->name);
    system->Copy(*source.m_systems[i]);
    m_systems.Add(system);
  }
  // The first UpdateRefs left the instances with no systems; this one gives them records of the
  // new ones.
  UpdateRefs();
}

void engParticleEmitter::DumpUsedInfo(StringArray& names) const {
  for (int i = 0; i < m_systems.GetSize(); ++i) {
    if (!m_systems[i]->texture.empty()) names.Add(m_systems[i]->texture);
  }
}

void engParticleEmitter::DeleteSystems() {
  for (int i = 0; i < m_systems.GetSize(); ++i) delete m_systems[i];
  m_systems.Clear();
}

// UpdatePS stops a running instance, which then needs StartAt to play again. It must not register
// or remove instances, since this loop is walking m_refs.
void engParticleEmitter::UpdateRefs() {
  for (engParticleEmitterRef* ref : m_refs) ref->UpdatePS();
}
