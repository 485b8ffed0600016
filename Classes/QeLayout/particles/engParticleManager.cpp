/*
 * Keeps particle effects loaded by name and hands out particles from a pool of blocks. A name is
 * reduced to a key, and the key map gives the effect's position in the emitter array, so finding,
 * loading and creating end at the same index. Unloading an effect moves the ones behind it down,
 * and the map is renumbered in the same call. The pool adds a block when the existing ones are
 * full, and each particle carries the slot number that leads back to its block.
 */
#include "QeLayout/particles/engParticleManager.h"

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/engParticleEmitter.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engXml.h"
#include "engine/base/FileUtils.h"

engParticleManager::engParticleManager(IParticleAPI* api) : m_api(api) { SetSearchPath("gfx/particles"); }

engParticleManager::~engParticleManager() {
  UnloadAll();
  // UnloadAll has already deleted the empty blocks and nulled their entries. This takes the blocks
  // that still count particles in use, so pointers to those particles end here.
  for (Block*& block : m_blocks) {
    delete block;
    block = nullptr;
  }
}

void engParticleManager::SetSearchPath(const char* path) {
  m_searchPath = path ? path : "";
  if (!m_searchPath.empty() && m_searchPath.back() != '/') m_searchPath += '/';
}

bool engParticleManager::IsSafeName(const BaseString<char>& name) {
  if ((!name.empty() && name[0] == '/') || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  // Only a ".." component leads out of the folder; "spark..v2" is an ordinary name.
  for (size_t start = 0;;) {
    const size_t end = name.find('/', start);
    // For "fx/../a" the second round has start 3 and end 5 and compares exactly "..". After a
    // trailing '/' start equals the length, which compare() accepts as an empty component.
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

BaseString<char> engParticleManager::Key(const char* name) {
  BaseString<char> key(name ? name : "");
  // Loading, finding and creating all build their key here; a name matches only because they share
  // this form. Null counts as an empty name.
  key.TrimRightAtFind(".xml");
  return key;
}

int engParticleManager::Register(engParticleEmitter* emitter, const BaseString<char>& key) {
  int index = m_emitters.Add(emitter);
  m_names[key] = index;
  return index;
}

int engParticleManager::LoadEmitter(const char* name) {
  BaseString<char> key = Key(name);
  auto found = m_names.find(key);
  // Only successful loads are in the map, so a name that failed is read, and warned about, again
  // on the next request.
  if (found != m_names.end()) return found->second;

  BaseString<char> path = m_searchPath + key + ".xml";
  // The name is tested before any file access; a refused one ends in the same warning and -1 as a
  // file that does not parse.
  if (IsSafeName(key)) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(files->fullPathForFilename(path));
    engXml document;
    if (document.Parse(text.c_str())) {
      engParticleEmitter* emitter = new engParticleEmitter(this);
      emitter->Load(document.Root());
      // A name given in the file wins over the key, but the map still uses the key, so GetName()
      // can differ from the name used for lookup.
      if (emitter->GetName().empty()) emitter->SetName(key);
      return Register(emitter, key);
    }
  }
  m_api->LogMessage(Platform::ET_WARNING,
                    BaseString<char>("engParticleManager::LoadEmitter() Can't load emitter '") + path + "'");
  return -1;
}

int engParticleManager::FindEmitter(const char* name) const {
  auto found = m_names.find(Key(name));
  return found == m_names.end() ? -1 : found->second;
}

engParticleEmitter* engParticleManager::GetEmitter(const char* name) {
  int index = LoadEmitter(name);
  return index < 0 ? nullptr : m_emitters[index];
}

engParticleEmitterRef* engParticleManager::GetEmitterRef(const char* name) {
  engParticleEmitter* emitter = GetEmitter(name);
  return emitter ? emitter->GetRef() : nullptr;
}

int engParticleManager::CreateEmitter(const char* name) {
  BaseString<char> key = Key(name);
  // A name already taken is refused, not returned: -1 covers both cases.
  if (m_names.count(key) || !IsSafeName(key)) return -1;
  engParticleEmitter* emitter = new engParticleEmitter(this);
  emitter->SetName(key);
  return Register(emitter, key);
}

void engParticleManager::UnloadEmitter(int index) {
  if (index < 0 || index >= m_emitters.GetSize()) return;
  engParticleEmitter* emitter = m_emitters.TakeAt(index);
  for (auto it = m_names.begin(); it != m_names.end();) {
    if (it->second == index) {
      it = m_names.erase(it);
      continue;
    }
    // With effects at 0, 1 and 2, unloading 1 erases its entry and turns 2 into 1. An index kept
    // by a caller goes stale in the same way.
    if (it->second > index) --it->second;
    ++it;
  }
  // Deleted last, when neither the array nor the map leads to it any more.
  delete emitter;
}

void engParticleManager::UnloadEmitter(const char* name) {
  int index = FindEmitter(name);
  if (index >= 0) UnloadEmitter(index);
}

void engParticleManager::ClearUnused() {
  for (bool found = true; found;) {
    found = false;
    for (int i = 0; i < m_emitters.GetSize(); ++i) {
      if (m_emitters[i]->GetRefCount() == 0) {
        // The removal shifts the array, so the scan starts over from 0 and ends with a full pass
        // that finds nothing.
        UnloadEmitter(i);
        found = true;
        break;
      }
    }
  }
  for (Block*& block : m_blocks) {
    if (block && block->used == 0) {
      delete block;
      block = nullptr;
    }
  }
}

// Unlike ClearUnused, this does not look at the reference count: effects with instances go too.
void engParticleManager::UnloadAll() {
  while (m_emitters.GetSize() > 0) UnloadEmitter(0);
  ClearUnused();
}

void engParticleManager::PreloadAll() {
  StringArray names = m_api->FilesInDir(m_searchPath + "*.xml");
  for (int i = 0; i < names.GetSize(); ++i) LoadEmitter(names[i]);
}

void engParticleManager::SaveAll() {
  for (int i = 0; i < m_emitters.GetSize(); ++i) {
    engXml document(m_api);
    document.SetRoot("emitter");
    m_emitters[i]->Save(document.Root());
    document.Save(m_searchPath + "/" + m_emitters[i]->GetName() + ".xml");
  }
}

engParticle* engParticleManager::AllocateParticle() {
  for (Block* block : m_blocks) {
    if (!block || block->used >= kBlockSize) continue;
    for (int word = 0; word < kBlockSize / 64; ++word) {
      uint64_t bits = block->inUse[word];
      if (bits == ~uint64_t(0)) continue;
      // Inverting makes the lowest free bit the lowest set one: bits ending in 0111 give 3. A full
      // word was skipped above because the count of trailing zeros is undefined for 0.
      int bit = __builtin_ctzll(~bits);
      block->inUse[word] |= uint64_t(1) << bit;
      ++block->used;
      // Word 2, bit 5 is particle 133. A reused particle still holds the values of its last use.
      return &block->particles[word * 64 + bit];
    }
  }
  for (int j = 0; j < kBlockCount; ++j) {
    if (m_blocks[j]) continue;
    Block* block = new Block();
    // The slot encodes block and index: particle 10 of block 3 gets 1546. The highest, 10239, fits
    // 16 bits.
    for (int i = 0; i < kBlockSize; ++i) block->particles[i].poolSlot = static_cast<uint16_t>(j * kBlockSize + i);
    block->used = 1;
    block->inUse[0] = 1;
    m_blocks[j] = block;
    return &block->particles[0];
  }
  return nullptr;
}

void engParticleManager::FreeParticle(engParticle* particle) {
  if (!particle) return;
  Block* block = m_blocks[particle->poolSlot / kBlockSize];
  int index = particle->poolSlot % kBlockSize;
  // Slot 1546 leads back to block 3, index 10. The address must match too, since a particle of
  // another manager can carry the same slot number.
  if (!block || &block->particles[index] != particle) return;
  uint64_t mask = uint64_t(1) << (index % 64);
  // A bit already clear means the particle was freed before; leaving here keeps the used count
  // right.
  if (!(block->inUse[index / 64] & mask)) return;
  block->inUse[index / 64] &= ~mask;
  --block->used;
}

int engParticleManager::UsedCount() const {
  int count = 0;
  for (const Block* block : m_blocks) {
    if (block) count += block->used;
  }
  return count;
}

int engParticleManager::FreeCount() const {
  int count = 0;
  for (const Block* block : m_blocks) {
    // Counts free places in existing blocks only: one block with 12 in use gives 500, although
    // more blocks could still be made.
    if (block) count += kBlockSize - block->used;
  }
  return count;
}

void engParticleManager::SetParticleCountKoef(float factor) {
  // NaN fails every comparison: it counts as 0, like any other bad factor below the range.
  m_particleCountKoef = !(factor >= 0) ? 0.0f : factor > 1 ? 1.0f : factor;
}
