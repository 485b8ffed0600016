#pragma once

#include <cstdint>
#include <map>

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/engArray.h"
#include "QeLayout/particles/engParticle.h"

class IParticleAPI;
class engParticleEmitter;
class engParticleEmitterRef;

// The particle registry: effect files of one folder, each loaded once by name and kept, running
// instances handed out by name, and the pool of at most 20 blocks of 512 particles.
class engParticleManager {
 public:
  static constexpr int kBlockSize = 512;
  static constexpr int kBlockCount = 20;
  // The most particles alive at once, over every instance of every manager's pool.
  static constexpr int kCapacity = kBlockSize * kBlockCount;

  struct Block {
    uint16_t used = 0;
    uint64_t inUse[kBlockSize / 64] = {};
    engParticle particles[kBlockSize];
  };

  explicit engParticleManager(IParticleAPI* api);
  ~engParticleManager();
  engParticleManager(const engParticleManager&) = delete;
  engParticleManager& operator=(const engParticleManager&) = delete;

  // Adds the trailing '/' to a non-empty path.
  void SetSearchPath(const char* path);
  const BaseString<char>& GetSearchPath() const { return m_searchPath; }
  IParticleAPI* API() const { return m_api; }

  // Position of the effect, loading its file the first time; -1 when it does not load.
  int LoadEmitter(const char* name);
  int FindEmitter(const char* name) const;
  engParticleEmitter* GetEmitter(int index) const { return m_emitters[index]; }
  engParticleEmitter* GetEmitter(const char* name);
  // A new running instance of the effect, or null; the caller owns it.
  engParticleEmitterRef* GetEmitterRef(const char* name);
  int GetEmitterCount() const { return m_emitters.GetSize(); }
  int CreateEmitter(const char* name);
  void UnloadEmitter(int index);
  void UnloadEmitter(const char* name);
  // Unloads the emitters without instances and frees the empty pool blocks.
  void ClearUnused();
  void UnloadAll();
  void PreloadAll();
  void SaveAll();

  // Null when the pool is full.
  engParticle* AllocateParticle();
  // Null and a second free are harmless.
  void FreeParticle(engParticle* particle);
  int UsedCount() const;
  int FreeCount() const;
  int AllocCount() const { return UsedCount() + FreeCount(); }

  void SetParticleCountKoef(float factor);
  float GetParticleCountKoef() const { return m_particleCountKoef; }

  // An effect or texture name that stays inside the search path: no "..", no leading '/',
  // no '\' and no NUL. The folder may hold downloaded content.
  static bool IsSafeName(const BaseString<char>& name);

 private:
  static BaseString<char> Key(const char* name);
  int Register(engParticleEmitter* emitter, const BaseString<char>& key);

  IParticleAPI* m_api;
  BaseString<char> m_searchPath;
  float m_particleCountKoef = 1.0f;
  engArray<engParticleEmitter*> m_emitters;
  std::map<BaseString<char>, int> m_names;
  Block* m_blocks[kBlockCount] = {};
};
