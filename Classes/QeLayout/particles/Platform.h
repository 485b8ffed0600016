#pragma once

#include <cstdarg>
#include <cstdint>

// Portable C-string, number and random functions of the core library, each string function
// for narrow and wide text. Buffer sizes count characters of the buffer's type, NUL included.
namespace Platform {

// Kinds of diagnostic messages handed to IParticleAPI::LogMessage.
enum ErrorType {
  ET_INFO = 1,
  ET_DEBUG = 2,
  ET_WARNING = 4,
  ET_ERROR = 8,
};

// With the flag: strcmp / wcscmp order. Without it: narrow is strcasecmp; wide orders the longer
// text first and compares equal lengths by code value, with no case folding.
int string_compare(const char* a, const char* b, bool caseSensitive);
int string_compare(const wchar_t* a, const wchar_t* b, bool caseSensitive);

// Copies at most size - 1 characters, pads the rest of those places with NULs and ends the buffer
// at index size - 1. A size of 0 or less writes nothing. Always true.
bool string_copy(char* destination, int size, const char* source);
bool string_copy(wchar_t* destination, int size, const wchar_t* source);
// As string_copy, copying at most the smaller of count and size - 1 characters.
bool string_ncopy(char* destination, int size, const char* source, int count);
bool string_ncopy(wchar_t* destination, int size, const wchar_t* source, int count);

int string_atoi(const char* text);
// Through at most 31 converted bytes; 0 when the text cannot be converted.
int string_atoi(const wchar_t* text);
float string_atof(const char* text);
float string_atof(const wchar_t* text);

// Digits "0123456789abcdef" in bases 2 to 16, "-" for negative values; empty for other bases.
bool string_itoa(int value, char* destination, int size, int base);
bool string_itoa(int value, wchar_t* destination, int size, int base);
// "%f", at most size characters with the NUL.
bool string_ftoa(float value, char* destination, int size);
bool string_ftoa(float value, wchar_t* destination, int size);

void string_vformat(char* destination, int size, const char* format, va_list args);
void string_vformat(wchar_t* destination, int size, const wchar_t* format, va_list args);
void string_format(char* destination, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void string_format(wchar_t* destination, int size, const wchar_t* format, ...);

// The C library generator.
void rand_seed(unsigned int seed);
int rand_int();

// The library's own generator, in [0, 1): a linear congruential step over 32 bits whose low
// 23 bits become a float mantissa. Independent of rand_seed; the same sequence in every run.
float rand_float();
constexpr uint32_t kRandFloatStart = 0x12345678u;
// Puts the generator back to a known state (the start state by default).
void rand_float_reset(uint32_t state = kRandFloatStart);

void system_messagebox(const char* title, const char* text);

}  // namespace Platform
