/*
 * Carries the particle engine's drawing, image, file and text calls over to the game engine.
 * Install makes the pools, publishes the manager and arranges the rewind. While drawing, SetColor
 * and SetAdditiveMode leave state that the next DrawQuad puts into a pooled quad and command,
 * together with the shared renderer and transform, which must be set beforehand. Image and file
 * handles are plain pointers cast to integers, with 0 for failure.
 */
#include "QeLayout/particles/CParticleAPI.h"

#include <utf8.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "QeLayout/particles/engParticleManager.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

engParticleManager* CParticleAPI::g_manager = nullptr;
engine::Quad* CParticleAPI::mQuadPool = nullptr;
engine::QuadCommand* CParticleAPI::mQuadCommandsPool = nullptr;
int CParticleAPI::poolPointer = 0;
engine::Renderer* CParticleAPI::renderer = nullptr;
engine::Node* CParticleAPI::node = nullptr;
engine::AffineTransform CParticleAPI::transform;

namespace {

engine::Texture2D* Texture(unsigned long image) { return reinterpret_cast<engine::Texture2D*>(image); }
FILE* File(unsigned long file) { return reinterpret_cast<FILE*>(file); }

engine::Vec3 Position(const engVertex& v) { return engine::Vec3(v.x, v.y, 0); }
engine::Tex2F TexCoords(const engVertex& v) { return engine::Tex2F{v.u, v.v}; }

}  // namespace

// The pools outlive each draw call because the renderer is given the address of a command and its
// quad. Until they exist DrawQuad drops everything.
void CParticleAPI::InitPool() {
  if (mQuadPool) return;
  mQuadPool = new engine::Quad[kPoolSize]();
  mQuadCommandsPool = new engine::QuadCommand[kPoolSize];
}

// Entries are overwritten from 0 again in the drawing that follows. Each call adds one more
// listener; several do no harm, as all set the same 0.
void CParticleAPI::RewindPoolAfterEachUpdate() {
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      engine::Director::EVENT_AFTER_UPDATE, [](engine::EventCustom*) { poolPointer = 0; });
}

// May be called again with another manager: the last one is used, and the pools are kept.
void CParticleAPI::Install(engParticleManager* manager, const char* searchPath) {
  InitPool();
  manager->SetSearchPath(searchPath);
  g_manager = manager;
  RewindPoolAfterEachUpdate();
}

unsigned long CParticleAPI::CreateImage(const BaseString<char>& path) {
  StringArray parts;
  // Split drops empty parts, so "fx//star" becomes "fx/star.png". It also drops the leading slash
  // of an absolute path, which m_absolutePaths puts back.
  path.Split('/', parts);
  BaseString<char> file(m_absolutePaths ? "/" : "");
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (i > 0) file += '/';
    file += parts[i].GetData();
  }
  file += ".png";
  engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(file);
  if (!texture) return 0;
  // One hold per successful call, so the texture outlives a purge of the cache. Each handle needs
  // exactly one DeleteImage.
  texture->retain();
  return reinterpret_cast<unsigned long>(texture);
}

void CParticleAPI::DeleteImage(unsigned long image) {
  if (image) Texture(image)->release();
}

vec2<int> CParticleAPI::ImageSize(unsigned long image) {
  if (!image) return vec2<int>(0, 0);
  const engine::Size size = Texture(image)->getContentSize();
  return vec2<int>(static_cast<int>(size.width), static_cast<int>(size.height));
}

bool CParticleAPI::PrecacheImage(unsigned long) { return true; }

// DeleteImage gives the one hold back; releasing here too would free the texture twice.
void CParticleAPI::UncacheImage(unsigned long) {}

void CParticleAPI::SetAdditiveMode(signed char additive) { m_additive = additive != 0; }

void CParticleAPI::SetColor(const TBaseColor<int>& color) { m_color = color; }

void CParticleAPI::DrawQuad(const engQuad& quad) {
  if (!quad.image || !mQuadPool || !renderer || poolPointer >= kPoolSize) return;
  const engine::BlendFunc& blend =
      m_additive ? engine::BlendFunc::ADDITIVE_PREMULTIPLIED : engine::BlendFunc::ALPHA_PREMULTIPLIED;

  // Colour premultiplied by alpha; the vertex alpha is a x a / 255.
  const double c = m_color.alpha / 255.0;
  // Red 200 with alpha 128 gives 100, and the vertex alpha becomes 64; the casts cut off
  // fractions.
  const engine::Color4B color(static_cast<uint8_t>(m_color.red / 255.0 * c * 255),
                              static_cast<uint8_t>(m_color.green / 255.0 * c * 255),
                              static_cast<uint8_t>(m_color.blue / 255.0 * c * 255),
                              static_cast<uint8_t>(c * c * 255));

  // Texture coordinates from the vertically opposite corner: the picture's rows count from its
  // top, the particle quad's corners from the bottom.
  engine::Quad& q = mQuadPool[poolPointer];
  q.bl = {Position(quad.vertex[0]), color, TexCoords(quad.vertex[3])};
  q.br = {Position(quad.vertex[1]), color, TexCoords(quad.vertex[2])};
  q.tr = {Position(quad.vertex[2]), color, TexCoords(quad.vertex[1])};
  q.tl = {Position(quad.vertex[3]), color, TexCoords(quad.vertex[0])};

  // Every quad takes its own entry, since a queued command still refers to its quad after this
  // call returns. Reusing an entry within a frame would change what was queued earlier.
  engine::QuadCommand& command = mQuadCommandsPool[poolPointer];
  command.init(Texture(quad.image), blend, &q, 1, transform);
  renderer->addCommand(&command);
  ++poolPointer;
}

StringArray CParticleAPI::FilesInDir(const BaseString<char>&) { return StringArray(); }

// WriteFile writes nothing, so a file opened for writing would only be emptied: such opens fail.
unsigned long CParticleAPI::OpenFile(const BaseString<char>& path, signed char write) {
  if (write) return 0;
  std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path.GetData());
  if (full.empty()) return 0;
  // A failed open gives a null pointer and so handle 0, which the other file calls accept.
  return reinterpret_cast<unsigned long>(std::fopen(full.c_str(), "rb"));
}

void CParticleAPI::CloseFile(unsigned long file) {
  if (file) std::fclose(File(file));
}

// Returns whole items, not bytes: with size 4 and count 10, a file with 22 bytes left gives 5.
int CParticleAPI::ReadFile(unsigned long file, void* buffer, int size, int count) {
  if (!file || size <= 0 || count <= 0) return 0;
  return static_cast<int>(std::fread(buffer, static_cast<size_t>(size), static_cast<size_t>(count), File(file)));
}

int CParticleAPI::WriteFile(unsigned long, const void*, int, int) { return 0; }

// Measures by seeking to the end and back, so it can be called in the middle of reading. The seeks
// also clear the end-of-file mark that FileEof reports.
int CParticleAPI::FileSize(unsigned long file) {
  if (!file) return 0;
  FILE* f = File(file);
  long position = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fseek(f, position, SEEK_SET);
  // A failed ftell gives -1, reported as 0; a size beyond int is held at its maximum.
  return size < 0 ? 0 : size > 0x7FFFFFFFL ? 0x7FFFFFFF : static_cast<int>(size);
}

// True only after a read has run past the end, not when the last byte has just been read. Handle 0
// counts as ended, so a read loop on a failed open stops.
bool CParticleAPI::FileEof(unsigned long file) { return !file || std::feof(File(file)) != 0; }

void CParticleAPI::LogMessage(Platform::ErrorType, const BaseString<char>&) {}

BaseString<char> CParticleAPI::WcsToMbs(const BaseString<wchar_t>& text) {
  std::string out;
  for (wchar_t c : text) {
    uint32_t cp = static_cast<uint32_t>(c);
    // utf8::append throws on surrogates and on values above 0x10FFFF, so these are replaced first.
    // A negative wchar_t turns into a huge unsigned value and is caught by the same test.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    utf8::append(cp, std::back_inserter(out));
  }
  return BaseString<char>(out);
}

BaseString<wchar_t> CParticleAPI::MbsToWcs(const BaseString<char>& text) {
  std::string valid;
  // Has to run before the conversion, because utf8to32 throws on malformed bytes. The result holds
  // one wchar_t per code point.
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  std::wstring out;
  utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
  return BaseString<wchar_t>(out);
}
