/*
 * Ties one host image handle to its path and size. SetPath replaces the image, and GetHandle goes
 * through Precache, so a caller gets a handle only once the host has accepted the image.
 */
#include "QeLayout/particles/engTexture.h"

#include "QeLayout/particles/IParticleAPI.h"

engTexture::~engTexture() {
  if (!m_handle) return;
  if (m_cached) m_api->UncacheImage(m_handle);
  m_api->DeleteImage(m_handle);
}

void engTexture::SetPath(const BaseString<char>& path) {
  if (m_handle) {
    m_api->DeleteImage(m_handle);
    m_handle = 0;
    m_valid = false;
  }
  m_path = path;
  m_size = vec2<int>(0, 0);
  m_handle = m_api->CreateImage(path);
  if (!m_handle) return;
  m_valid = true;
  m_size = m_api->ImageSize(m_handle);
}

bool engTexture::Precache() {
  if (!m_valid) return false;
  if (m_cached) return true;
  if (!m_api->PrecacheImage(m_handle)) return false;
  // Read again after precaching, replacing the size stored by SetPath.
  m_size = m_api->ImageSize(m_handle);
  return true;
}

void engTexture::Uncache() {
  if (!m_cached) return;
  m_api->UncacheImage(m_handle);
  m_cached = false;
}

unsigned long engTexture::GetHandle() { return Precache() ? m_handle : 0; }
