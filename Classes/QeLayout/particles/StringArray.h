/*
 * Adds a C-string << to an array of narrow strings and keeps the inherited << visible beside it.
 */
#pragma once

#include "QeLayout/particles/BaseString.h"
#include "QeLayout/particles/engArray.h"

// Narrow strings, as splitting fills them.
class StringArray : public engArray<BaseString<char>> {
 public:
  StringArray() = default;
  ~StringArray() = default;

  using engArray<BaseString<char>>::operator<<;
  // Returns StringArray, so a chain can go on with C strings.
  StringArray& operator<<(const char* text) {
    Add(BaseString<char>(text));
    return *this;
  }
};

// Wide strings.
using StringuArray = engArray<BaseString<wchar_t>>;
