/*
 * Implements text, number and random helpers on top of the C library, with narrow and wide
 * overloads sharing the templates copyAtMost and itoa. Output that does not fit the caller's
 * buffer is cut, and a size of 0 or less leaves the buffer untouched. There are two separate
 * random sources: rand_int draws from the C library, while rand_float advances a 32-bit state held
 * in this namespace.
 */
#include "QeLayout/particles/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>

namespace Platform {

namespace {

uint32_t g_randFloatState = kRandFloatStart;

template <typename T>
size_t length(const T* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

// Stops at the source's NUL or at the limit, whichever comes first, and zero-fills the rest. With
// size 6, "abcdefgh" becomes "abcde" and a NUL, while "ab" is followed by four NULs.
template <typename T>
bool copyAtMost(T* destination, int size, const T* source, long limit) {
  if (size <= 0) return true;
  long room = size - 1;
  if (limit > room) limit = room;
  long i = 0;
  for (; i < limit && source[i]; ++i) destination[i] = source[i];
  for (; i < room; ++i) destination[i] = 0;
  destination[room] = 0;
  return true;
}

// Digits are collected lowest first and then reversed in place. In base 16, -255 leaves remainders
// -15 and -15, which give "ff", then "-" is added and the reversal makes "-ff".
template <typename T>
bool itoa(int value, T* destination, int size, int base) {
  static const char digits[] = "0123456789abcdef";
  // The longest result is the smallest int in base 2: 32 digits, a sign and the NUL take 34
  // places.
  T text[40];
  int n = 0;
  if (base >= 2 && base <= 16) {
    int v = value;
    // The body runs at least once, so 0 gives "0" and not an empty text.
    do {
      int r = v % base;
      // Only the remainder loses its sign. Negating the whole value would overflow for the
      // smallest int.
      text[n++] = static_cast<T>(digits[r < 0 ? -r : r]);
      v /= base;
    } while (v != 0);
    if (value < 0) text[n++] = '-';
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
      T t = text[i];
      text[i] = text[j];
      text[j] = t;
    }
  }
  text[n] = 0;
  return copyAtMost(destination, size, text, n);
}

// Wide text as narrow bytes for the C number parsers; empty when it cannot be converted.
struct NarrowNumber {
  char bytes[32];
  explicit NarrowNumber(const wchar_t* text) {
    // One byte is held back because wcstombs writes no NUL when the converted bytes fill the
    // limit.
    size_t n = std::wcstombs(bytes, text, sizeof(bytes) - 1);
    if (n == static_cast<size_t>(-1)) n = 0;
    bytes[n] = 0;
  }
};

}  // namespace

int string_compare(const char* a, const char* b, bool caseSensitive) {
  return caseSensitive ? std::strcmp(a, b) : strcasecmp(a, b);
}

int string_compare(const wchar_t* a, const wchar_t* b, bool caseSensitive) {
  if (caseSensitive) return std::wcscmp(a, b);
  size_t la = length(a), lb = length(b);
  // Length decides before content, so L"aa" compares greater than L"b".
  if (la != lb) return la > lb ? 1 : -1;
  for (size_t i = 0; i < la; ++i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

bool string_copy(char* destination, int size, const char* source) {
  return copyAtMost(destination, size, source, size);
}

bool string_copy(wchar_t* destination, int size, const wchar_t* source) {
  return copyAtMost(destination, size, source, size);
}

bool string_ncopy(char* destination, int size, const char* source, int count) {
  return copyAtMost(destination, size, source, count);
}

bool string_ncopy(wchar_t* destination, int size, const wchar_t* source, int count) {
  return copyAtMost(destination, size, source, count);
}

int string_atoi(const char* text) { return std::atoi(text); }

int string_atoi(const wchar_t* text) { return std::atoi(NarrowNumber(text).bytes); }

float string_atof(const char* text) { return static_cast<float>(std::atof(text)); }

float string_atof(const wchar_t* text) {
  return static_cast<float>(std::atof(NarrowNumber(text).bytes));
}

bool string_itoa(int value, char* destination, int size, int base) {
  return itoa(value, destination, size, base);
}

bool string_itoa(int value, wchar_t* destination, int size, int base) {
  return itoa(value, destination, size, base);
}

bool string_ftoa(float value, char* destination, int size) {
  if (size > 0) std::snprintf(destination, size, "%f", value);
  return true;
}

bool string_ftoa(float value, wchar_t* destination, int size) {
  // swprintf returns a negative value when the text does not fit, so the last place is set to NUL
  // to make sure the buffer ends.
  if (size > 0 && std::swprintf(destination, size, L"%f", value) < 0) destination[size - 1] = 0;
  return true;
}

void string_vformat(char* destination, int size, const char* format, va_list args) {
  if (size > 0) std::vsnprintf(destination, size, format, args);
}

void string_vformat(wchar_t* destination, int size, const wchar_t* format, va_list args) {
  if (size <= 0) return;
  // vswprintf reports overflow without terminating the text on every C library.
  if (std::vswprintf(destination, size, format, args) < 0) destination[size - 1] = 0;
}

void string_format(char* destination, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  string_vformat(destination, size, format, args);
  va_end(args);
}

void string_format(wchar_t* destination, int size, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  string_vformat(destination, size, format, args);
  va_end(args);
}

void rand_seed(unsigned int seed) { std::srand(seed); }

int rand_int() { return std::rand(); }

float rand_float() {
  // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
  g_randFloatState = g_randFloatState * 1664525u + 1013904223u;
  // The exponent bits of 1.0 with 23 generated mantissa bits make a float from 1 to just under 2,
  // and the subtraction below moves it to 0. Mantissa bits 0x400000 give 1.5 and so return 0.5.
  uint32_t bits = 0x3F800000u | (g_randFloatState & 0x007FFFFFu);
  float value;
  // Copies the bit pattern; reading it through a cast pointer would break the aliasing rules.
  std::memcpy(&value, &bits, sizeof(value));
  return value - 1.0f;
}

void rand_float_reset(uint32_t state) { g_randFloatState = state; }

void system_messagebox(const char*, const char*) {}

}  // namespace Platform
