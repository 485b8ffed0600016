#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/engFile.h"

// Line reading and text writing over engFile.
class engTextFile : public engFile {
 public:
  using engFile::engFile;
  using engFile::Write;

  // The characters without their NUL.
  virtual bool Write(const char* text);
  // One line without its '\r' and '\n' characters, at most maximum - 1 of them (511 when the
  // maximum is 0 or below, or above 512). A longer line goes on in the next call.
  // Returns the length: an empty line and the end of the file both give 0.
  virtual int GetS(BaseString<char>* line, int maximum) const;
};
