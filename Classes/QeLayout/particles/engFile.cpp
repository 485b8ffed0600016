/*
 * Pairs a platform file handle with its path, mode and a slot for one pushed-back byte. Open sets
 * m_valid, which reading, writing and the queries test before they use the interface, and Close,
 * also run by the destructor, ends that state. The interface pointer is not owned.
 */
#include "QeLayout/particles/engFile.h"

#include <climits>

#include "QeLayout/particles/IParticleAPI.h"

engFile::engFile(IParticleAPI* api) : m_api(api) {}

engFile::~engFile() { Close(); }

bool engFile::Open(const BaseString<char>& path, OpenMode mode) {
  // Comes before the checks, so a failed Open still leaves the earlier file closed.
  Close();
  if (!m_api || (mode != READ && mode != WRITE)) return false;
  m_handle = m_api->OpenFile(path, mode == WRITE ? 1 : 0);
  m_valid = m_handle != 0;
  if (m_valid) {
    m_path = path;
    m_mode = mode;
  }
  return m_valid;
}

void engFile::Close() {
  if (!m_valid) return;
  m_api->CloseFile(m_handle);
  m_handle = 0;
  m_path = "";
  m_valid = false;
  // A pending byte belongs to the closed file and must not lead the next file's data.
  m_unread = -1;
}

bool engFile::Read(void* buffer, unsigned long size, unsigned int* count) const {
  if (!m_valid) return false;
  unsigned char* bytes = static_cast<unsigned char*>(buffer);
  unsigned long n = 0;
  // The pushed-back byte counts toward size: a request for 4 then reads 3 from the file.
  if (m_unread >= 0 && size > 0) {
    bytes[n++] = static_cast<unsigned char>(m_unread);
    m_unread = -1;
  }
  unsigned long want = size - n;
  // The interface takes an int count, so a larger request is cut short and returns false.
  if (want > INT_MAX) want = INT_MAX;
  if (want > 0) {
    int got = m_api->ReadFile(m_handle, bytes + n, 1, static_cast<int>(want));
    if (got > 0) n += static_cast<unsigned long>(got);
  }
  if (count) *count = static_cast<unsigned int>(n);
  return n == size;
}

bool engFile::Write(const void* buffer, unsigned long size, unsigned int* count) {
  if (!m_valid) return false;
  unsigned long want = size > INT_MAX ? INT_MAX : size;
  int got = want > 0 ? m_api->WriteFile(m_handle, buffer, 1, static_cast<int>(want)) : 0;
  unsigned long n = got > 0 ? static_cast<unsigned long>(got) : 0;
  if (count) *count = static_cast<unsigned int>(n);
  return n == size;
}

int engFile::GetSize() const { return m_valid ? m_api->FileSize(m_handle) : 0; }

// While a pushed-back byte waits, there is still something to read.
bool engFile::IsEOF() const { return !m_valid || (m_unread < 0 && m_api->FileEof(m_handle)); }

// There is one slot, so a second call before a read replaces the first byte.
void engFile::Unread(unsigned char byte) const { m_unread = byte; }
