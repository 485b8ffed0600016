#pragma once

#include "QeLayout/particles/BaseString.h"

class IParticleAPI;

// A file handle that works only through the platform interface. Every operation on a closed
// file gives its closed answer (false, 0, end of file) without calling the interface.
class engFile {
 public:
  enum OpenMode { READ = 0, WRITE = 1 };

  explicit engFile(IParticleAPI* api);
  virtual ~engFile();
  engFile(const engFile&) = delete;
  engFile& operator=(const engFile&) = delete;

  // Closes what is open first; false when the file cannot be opened.
  bool Open(const BaseString<char>& path, OpenMode mode);
  void Close();

  bool Valid() const { return m_valid; }
  bool IsOpened() const { return m_valid; }
  bool IsOpenRead() const { return m_valid && m_mode == READ; }
  bool IsOpenWrite() const { return m_valid && m_mode == WRITE; }

  // True when exactly size bytes moved; the number moved goes to count when asked for.
  bool Read(void* buffer, unsigned long size, unsigned int* count) const;
  bool Write(const void* buffer, unsigned long size, unsigned int* count);

  int GetSize() const;
  bool IsEOF() const;
  // The path of the open file; empty when closed.
  const char* GetPath() const { return m_path.GetData(); }

 protected:
  // One byte read ahead and given back; the next read starts with it.
  void Unread(unsigned char byte) const;

 private:
  IParticleAPI* m_api;
  unsigned long m_handle = 0;
  BaseString<char> m_path;
  OpenMode m_mode = READ;
  bool m_valid = false;
  mutable int m_unread = -1;
};
