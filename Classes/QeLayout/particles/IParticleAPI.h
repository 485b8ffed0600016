#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/StringArray.h"
#include "QeLayout/particles/TBaseColor.h"
#include "QeLayout/particles/engQuad.h"
#include "QeLayout/particles/vec2.h"

// Everything the core library and the particle engine need from outside: images, quad
// drawing, files, log and text conversion. Handles are opaque to callers; 0 means none.
// Implementations are never deleted through this interface.
class IParticleAPI {
 public:
  // Images: 0 when the picture cannot be loaded; size (0, 0) for handle 0.
  virtual unsigned long CreateImage(const BaseString<char>& path) = 0;
  virtual void DeleteImage(unsigned long image) = 0;
  virtual vec2<int> ImageSize(unsigned long image) = 0;
  virtual bool PrecacheImage(unsigned long image) = 0;
  virtual void UncacheImage(unsigned long image) = 0;

  // Drawing: blend mode and colour of the quads drawn next.
  virtual void SetAdditiveMode(signed char additive) = 0;
  virtual void SetColor(const TBaseColor<int>& color) = 0;
  virtual void DrawQuad(const engQuad& quad) = 0;

  // Files: write opens create or empty the file; reads return whole elements read.
  virtual StringArray FilesInDir(const BaseString<char>& path) = 0;
  virtual unsigned long OpenFile(const BaseString<char>& path, signed char write) = 0;
  virtual void CloseFile(unsigned long file) = 0;
  virtual int ReadFile(unsigned long file, void* buffer, int size, int count) = 0;
  virtual int WriteFile(unsigned long file, const void* buffer, int size, int count) = 0;
  // Bytes; the read position stays where it was.
  virtual int FileSize(unsigned long file) = 0;
  virtual bool FileEof(unsigned long file) = 0;

  // The host may drop the message.
  virtual void LogMessage(Platform::ErrorType kind, const BaseString<char>& message) = 0;
  virtual BaseString<char> WcsToMbs(const BaseString<wchar_t>& text) = 0;
  virtual BaseString<wchar_t> MbsToWcs(const BaseString<char>& text) = 0;

 protected:
  ~IParticleAPI() = default;
};
