#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engParticleEmitter.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"
#include "support/FakeParticleAPI.h"
#include "support/TempDir.h"

// A manager over the recording interface whose effect folder is a fresh directory.
class ParticleTest : public ::testing::Test {
 protected:
  FakeParticleAPI api;
  TempDir dir;
  std::unique_ptr<engParticleManager> manager;

  void SetUp() override {
    Platform::rand_float_reset();
    manager = std::make_unique<engParticleManager>(&api);
    manager->SetSearchPath(dir.path().c_str());
  }
  void TearDown() override {
    manager.reset();
    Platform::rand_float_reset();
  }

  // An effect file of the folder, from the root element's attributes and children.
  void WriteEffect(const std::string& name, const std::string& attributes, const std::string& body) {
    dir.write(name + ".xml", "<emitter " + attributes + ">" + body + "</emitter>");
  }
  // The texture path the instances ask the interface for.
  std::string TexturePath(const std::string& texture) const { return dir.path() + texture; }
};

// Curve elements for effect files.
inline std::string CurveXml(const std::string& name, float value) {
  return "<" + name + "><Point x='0' y='" + std::to_string(value) + "'/></" + name + ">";
}
// A system channel with its variation (and over-life curve at 100 % when overLife is set).
inline std::string ChannelXml(const std::string& name, float value, float variation = 0, bool overLife = true) {
  std::string s = CurveXml(name, value) + CurveXml(name + "Variation", variation);
  if (overLife) s += "<" + name + "OverLife><Point x='0' y='100'/><Point x='1' y='100'/></" + name + "OverLife>";
  return s;
}
// Emitter channels at their usual values: factors 100 %, full emission range unless given.
inline std::string EmitterChannelsXml(float emissionRange = 0, float x = 50, float y = 50) {
  std::string s;
  for (const char* name : {"Life", "Number", "Size", "Velocity", "Weight", "Spin", "MotionRand", "Zoom", "Visibility"}) {
    s += CurveXml(name, 100);
  }
  return s + CurveXml("TintStrength", 0) + CurveXml("EmissionAngle", 0) + CurveXml("EmissionRange", emissionRange) +
         CurveXml("Angle", 0) + CurveXml("X", x) + CurveXml("Y", y);
}

// A particle system whose particles live 2 x life steps; number is the "Number" value (3.1 / 30
// of it is owed per step); velocity 0 keeps particles where they were emitted.
inline std::string SystemXml(const std::string& attributes, float life, float number, float size = 50,
                             float velocity = 0, const std::string& extra = "") {
  return "<ParticleSystem " + attributes + ">" + extra + CurveXml("Visibility", 100) + ChannelXml("Life", life, 0, false) +
         ChannelXml("Number", number, 0, false) + ChannelXml("Size", size) + ChannelXml("Velocity", velocity) +
         ChannelXml("Weight", 0) + ChannelXml("Spin", 0) + ChannelXml("MotionRand", 0) + "</ParticleSystem>";
}
// The "Number" value that owes n particles per step.
inline float NumberFor(float n) { return n * 30 / 3.1f; }
