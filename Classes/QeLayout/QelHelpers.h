#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace QelHelpers {

// Pieces as std::getline cuts them: empty pieces between delimiters count, a trailing
// delimiter adds none, nothing is trimmed. Appends to what the destination holds.
void SplitString(const std::string& text, char delimiter, std::vector<std::string>* destination);

// One atof per piece into destination[0 .. room-1]; surplus pieces are dropped and
// slots past the last piece keep their values.
void SplitString(const std::string& text, char delimiter, float* destination, int room);

// Replaces the first occurrence; false when there is none.
bool ReplaceString(std::string& text, const std::string& pattern, const std::string& replacement);

// Fills a text that is used as a format: each "%s" or "%d" takes the next argument as it
// stands, "%%" reads as one '%'. Every other '%', and a placeholder left without an argument,
// stays literal, so no text from the content can read past the arguments.
std::string FormatString(const std::string& format, const std::vector<std::string>& arguments);

template <typename... Args>
std::string Format(const std::string& format, const Args&... arguments);

// At most room - 1 bytes of the text (room bytes with the NUL of a C buffer), never ending
// inside a UTF-8 sequence.
std::string BoundedText(std::string text, size_t room);

// One plain file name component: letters, digits, '.', '_' and '-', not starting with '.'. A name
// from a file or a download that becomes part of a path can then point nowhere but into its folder.
bool IsPlainName(const std::string& text);

// UTF-16 code units, one per element; throws std::logic_error("not a UTF-8 string").
std::wstring utf8_to_utf16(const std::string& text);

// Characters of the text up to its first NUL or its first malformed sequence.
std::string LetterAt(const std::string& text, int index);
int StrlenUTF8(const std::string& text);

// Seconds since the epoch, from time() unless a source is set.
double GetTimestamp();
// Tests inject a clock; an empty function restores time().
void SetTimestampSource(std::function<double()> source);
// "%d:%02d:%02d"; NaN reads as 0, values beyond the int range are clamped to it.
std::string SecondsToFullTimeString(float seconds);

namespace detail {
inline std::string FormatArgument(const std::string& value) { return value; }
inline std::string FormatArgument(const char* value) { return value ? value : ""; }
template <typename T>
std::string FormatArgument(const T& value) {
  static_assert(std::is_integral<T>::value, "a %d argument is an integer");
  return std::to_string(value);
}
}  // namespace detail

template <typename... Args>
std::string Format(const std::string& format, const Args&... arguments) {
  return FormatString(format, {detail::FormatArgument(arguments)...});
}

}  // namespace QelHelpers
