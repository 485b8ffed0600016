#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QelHelpers {

// Pieces as std::getline cuts them: empty pieces between delimiters count, a trailing
// delimiter adds none, nothing is trimmed. Appends to what the destination holds.
void SplitString(std::string text, char delimiter, std::vector<std::string>* destination);

// One atof per piece into destination[0 .. room-1]; surplus pieces are dropped and
// slots past the last piece keep their values.
void SplitString(std::string text, char delimiter, float* destination, int room);

// Replaces the first occurrence; false when there is none.
bool ReplaceString(std::string& text, const std::string& pattern, const std::string& replacement);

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

}  // namespace QelHelpers
