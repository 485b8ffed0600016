/*
 * Splits, fills and cuts strings, decodes UTF-8 and formats seconds for the rest of the program.
 * The functions keep no state between calls, apart from the clock that SetTimestampSource installs
 * and GetTimestamp asks. Malformed UTF-8 is met in two ways: utf8_to_utf16 throws, while LetterAt
 * and StrlenUTF8 share one walk that ends the text at that spot.
 */
#include "QeLayout/QelHelpers.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace QelHelpers {

void SplitString(const std::string& text, char delimiter, std::vector<std::string>* destination) {
  // Cut in place: the launch splits every line of the word lists and strings this way.
  size_t start = 0;
  // A trailing delimiter leaves start equal to the size and so adds no piece: "a||" cut at '|'
  // gives "a" and "", then start is 3 and the loop ends.
  while (start < text.size()) {
    // Without a further delimiter find returns npos; the min turns it into the text size, so that
    // end + 1 below passes the size instead of wrapping to 0.
    const size_t end = std::min(text.find(delimiter, start), text.size());
    destination->emplace_back(text, start, end - start);
    start = end + 1;
  }
}

void SplitString(const std::string& text, char delimiter, float* destination, int room) {
  std::istringstream in(text);
  std::string piece;
  for (int i = 0; i < room && std::getline(in, piece, delimiter); ++i) {
    // An empty piece is still written, as 0: "5||7" gives 5, 0, 7. Only slots past the last piece
    // are left alone, which lets callers preset defaults there.
    destination[i] = static_cast<float>(std::atof(piece.c_str()));
  }
}

bool ReplaceString(std::string& text, const std::string& pattern, const std::string& replacement) {
  size_t at = text.find(pattern);
  if (at == std::string::npos) return false;
  text.replace(at, pattern.size(), replacement);
  return true;
}

std::string FormatString(const std::string& format, const std::vector<std::string>& arguments) {
  std::string result;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A '%' that ends the format is paired with NUL, matches no placeholder and is copied as it
    // is.
    char following = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c == '%' && following == '%') {
      result += '%';
      ++i;
    } else if (c == '%' && (following == 's' || following == 'd') && next < arguments.size()) {
      // An argument goes straight to the result and is not scanned again, so a "%s" inside it
      // stays text. "%s of %d" with the single argument "3" gives "3 of %d".
      result += arguments[next++];
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

bool IsPlainName(const std::string& text) {
  if (text.empty() || text[0] == '.') return false;
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::wstring utf8_to_utf16(const std::string& text) {
  const std::logic_error malformed("not a UTF-8 string");
  std::vector<unsigned long> codePoints;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i++]);
    unsigned long value;
    int follow;
    if (b <= 0x7F) {
      value = b;
      follow = 0;
    } else if (b <= 0xBF) {
      throw malformed;
    } else if (b <= 0xDF) {
      value = b & 0x1F;
      follow = 1;
    } else if (b <= 0xEF) {
      value = b & 0x0F;
      follow = 2;
    } else if (b <= 0xF7) {
      value = b & 0x07;
      follow = 3;
    } else {
      throw malformed;
    }
    for (int k = 0; k < follow; ++k) {
      if (i >= text.size()) throw malformed;
      unsigned char c = static_cast<unsigned char>(text[i++]);
      if (c < 0x80 || c > 0xBF) throw malformed;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (c & 0x3F);
    }
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) throw malformed;
    codePoints.push_back(value);
  }
  std::wstring result;
  for (unsigned long v : codePoints) {
    if (v <= 0xFFFF) {
      result.push_back(static_cast<wchar_t>(v));
    } else {
      // Code points above 0xFFFF take a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
      // upper bits give 0xD83D and lower ten bits 0xDE00.
      result.push_back(static_cast<wchar_t>(0xD800 + ((v - 0x10000) >> 10)));
      result.push_back(static_cast<wchar_t>(0xDC00 + ((v - 0x10000) & 0x3FF)));
    }
  }
  return result;
}

namespace {

// Calls visit(start, end) for each character before the first NUL or malformed sequence.
template <typename Visit>
void WalkLetters(const std::string& text, Visit visit) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  const char* it = begin;
  while (it < end) {
    const char* start = it;
    try {
      // next moves `it` past the letter, so start and it enclose its bytes for the visitor.
      if (utf8::next(it, end) == 0) return;
    } catch (const utf8::exception&) {
      return;  // invalid, truncated or out-of-range sequence: the text stops here
    }
    if (!visit(start, it)) return;
  }
}

}  // namespace

std::string LetterAt(const std::string& text, int index) {
  std::string letter;
  int count = 0;
  WalkLetters(text, [&](const char* start, const char* stop) {
    // The index counts from 0; a negative one or one past the last letter never matches and leaves
    // the result empty.
    if (count++ == index) {
      letter.assign(start, stop);
      return false;
    }
    return true;
  });
  return letter;
}

int StrlenUTF8(const std::string& text) {
  int count = 0;
  WalkLetters(text, [&](const char*, const char*) {
    ++count;
    return true;
  });
  return count;
}

namespace {
std::function<double()>& TimestampSource() {
  // Built on first use, so a source can be set even while other statics are being initialised.
  static std::function<double()> source;
  return source;
}
}  // namespace

double GetTimestamp() {
  const auto& source = TimestampSource();
  return source ? source() : static_cast<double>(std::time(nullptr));
}

void SetTimestampSource(std::function<double()> source) { TimestampSource() = std::move(source); }

std::string BoundedText(std::string text, size_t room) {
  if (room == 0) return "";
  if (text.size() < room) return text;
  size_t end = room - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string SecondsToFullTimeString(float seconds) {
  int s;
  if (std::isnan(seconds)) {
    s = 0;
  } else if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) {
    // The clamp comes before the cast because converting a float outside the int range is
    // undefined.
    s = std::numeric_limits<int>::max();
  } else if (seconds <= static_cast<float>(std::numeric_limits<int>::min())) {
    s = std::numeric_limits<int>::min();
  } else {
    s = static_cast<int>(seconds);
  }
  int hours = s / 3600;
  // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: "1:02:05".
  int minutes = s / 60 - hours * 60;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, s % 60);
  return buffer;
}

}  // namespace QelHelpers
