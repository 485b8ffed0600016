#include "QeLayout/particles/engTextFile.h"

#include <cstring>

bool engTextFile::Write(const char* text) { return engFile::Write(text, std::strlen(text), nullptr); }

int engTextFile::GetS(BaseString<char>* line, int maximum) const {
  if (!Valid()) return 0;
  const int limit = maximum > 0 && maximum <= 512 ? maximum : 512;
  BaseString<char> stored;
  unsigned char byte;
  while (Read(&byte, 1, nullptr)) {
    if (byte == '\r') continue;
    if (byte == '\n') break;
    if (stored.GetSize() >= limit - 1) {
      // Kept for the next call; with no room at all it is dropped so that reading moves on.
      if (limit > 1) Unread(byte);
      break;
    }
    stored += static_cast<char>(byte);
  }
  *line = stored;
  return stored.GetSize();
}
