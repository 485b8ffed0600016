/*
 * Reads text files as raw bytes and looks for encoding and line-end faults in them. The UTF-8
 * check is the base: the NFC, lower-case and per-line checks run it before they hand text to ICU
 * or the decoder. The fault report and the table reader cut lines with the same splitter, so line
 * i of one is row i of the other.
 */
#include "support/ContentCheck.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utf8.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "QeLayout/QelHelpers.h"

namespace ContentCheck {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsValidUtf8(const std::string& text) { return utf8::is_valid(text.begin(), text.end()); }

bool IsNfc(const std::string& text) {
  // ICU's fromUTF8 replaces malformed bytes with U+FFFD, and the result could then pass as
  // normalized, so bad text is turned down first.
  if (!IsValidUtf8(text)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return false;
  const bool normalized = nfc->isNormalized(icu::UnicodeString::fromUTF8(text), status);
  return U_SUCCESS(status) && normalized;
}

bool HasLowercase(const std::string& text) {
  // utf8::next throws on malformed input, so such text answers false before the loop starts.
  if (!IsValidUtf8(text)) return false;
  for (auto it = text.begin(); it != text.end();) {
    if (u_isULowercase(static_cast<UChar32>(utf8::next(it, text.end())))) return true;
  }
  return false;
}

std::vector<std::string> FileProblems(const std::string& name, const std::string& text) {
  std::vector<std::string> problems;
  auto report = [&](size_t line, const std::string& what) {
    problems.push_back(name + ":" + std::to_string(line) + ": " + what);
  };
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) report(1, "byte order mark");
  if (!text.empty() && text.back() != '\n') {
    report(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1, "no final line end");
  }
  std::vector<std::string> lines;
  QelHelpers::SplitString(text, '\n', &lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!IsValidUtf8(line)) {
      report(i + 1, "malformed UTF-8");
      // One message is enough for a malformed line; IsNfc would fail on it as well.
      continue;
    }
    if (line.find('\r') != std::string::npos) report(i + 1, "carriage return (CRLF line end?)");
    if (!IsNfc(line)) report(i + 1, "not in NFC");
  }
  return problems;
}

std::vector<std::vector<std::string>> SplitTable(const std::string& text) {
  std::vector<std::string> lines;
  QelHelpers::SplitString(text, '\n', &lines);
  std::vector<std::vector<std::string>> table;
  table.reserve(lines.size());
  for (const std::string& line : lines) {
    std::vector<std::string> fields;
    QelHelpers::SplitString(line, ';', &fields);
    table.push_back(std::move(fields));
  }
  return table;
}

}  // namespace ContentCheck
