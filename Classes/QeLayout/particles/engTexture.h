#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/engAbstractResource.h"
#include "QeLayout/particles/vec2.h"

class IParticleAPI;

// One image of a particle system, made through the host interface.
class engTexture : public engAbstractResource {
 public:
  explicit engTexture(IParticleAPI* api) : m_api(api) {}
  ~engTexture() override;

  // Drops the old image and makes one for the path (without extension).
  void SetPath(const BaseString<char>& path);
  // Asks the host every time: the texture never marks itself cached.
  bool Precache() override;
  void Uncache() override;
  // 0 unless the host has the image ready.
  unsigned long GetHandle();
  const vec2<int>& GetSize() const { return m_size; }
  const BaseString<char>& GetPath() const { return m_path; }

 private:
  IParticleAPI* m_api;
  unsigned long m_handle = 0;
  vec2<int> m_size;
  BaseString<char> m_path;
};
