#pragma once

#include "QeLayout/particles/IParticleAPI.h"
#include "engine/base/AffineTransform.h"

class engParticleManager;

namespace engine {
class Node;
class Renderer;
class QuadCommand;
struct Quad;
}  // namespace engine

// The particle engine's platform on our engine: images from the texture cache, one pooled quad
// command per particle quad, files through the C library after the engine's path look-up.
// Log messages are dropped.
class CParticleAPI : public IParticleAPI {
 public:
  static constexpr int kPoolSize = 4096;

  CParticleAPI() = default;
  virtual ~CParticleAPI() = default;

  // Makes the per-frame pools once per process.
  static void InitPool();
  // The pools rewind after every update of the director.
  static void RewindPoolAfterEachUpdate();
  // Makes the manager the one every effect node uses, looking for effects under the folder,
  // with the pools made and rewound every frame.
  static void Install(engParticleManager* manager, const char* searchPath = "gfx/particles/");

  // Image paths are absolute file-system paths (a downloaded folder).
  void SetAbsolutePaths(bool absolute) { m_absolutePaths = absolute; }
  bool GetAbsolutePaths() const { return m_absolutePaths; }

  unsigned long CreateImage(const BaseString<char>& path) override;
  void DeleteImage(unsigned long image) override;
  vec2<int> ImageSize(unsigned long image) override;
  bool PrecacheImage(unsigned long image) override;
  void UncacheImage(unsigned long image) override;
  void SetAdditiveMode(signed char additive) override;
  void SetColor(const TBaseColor<int>& color) override;
  // Dropped with handle 0, and once the pool is used up in this frame.
  void DrawQuad(const engQuad& quad) override;
  StringArray FilesInDir(const BaseString<char>& path) override;
  unsigned long OpenFile(const BaseString<char>& path, signed char write) override;
  void CloseFile(unsigned long file) override;
  int ReadFile(unsigned long file, void* buffer, int size, int count) override;
  int WriteFile(unsigned long file, const void* buffer, int size, int count) override;
  int FileSize(unsigned long file) override;
  bool FileEof(unsigned long file) override;
  void LogMessage(Platform::ErrorType kind, const BaseString<char>& message) override;
  // UTF-8; malformed input becomes U+FFFD.
  BaseString<char> WcsToMbs(const BaseString<wchar_t>& text) override;
  BaseString<wchar_t> MbsToWcs(const BaseString<char>& text) override;

  // The manager of the game's own effects, set at launch.
  static engParticleManager* g_manager;
  static engine::Quad* mQuadPool;
  static engine::QuadCommand* mQuadCommandsPool;
  // Pool entries used in this frame; the director's after-update event sets it back to 0.
  static int poolPointer;
  // Where the current particle node draws: set by its draw.
  static engine::Renderer* renderer;
  static engine::Node* node;
  static engine::AffineTransform transform;

 private:
  bool m_absolutePaths = false;
  TBaseColor<int> m_color;
  bool m_additive = false;
};
