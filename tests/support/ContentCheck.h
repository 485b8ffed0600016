#pragma once

#include <string>
#include <vector>

// Checks shared by the tests that read the text assets (word lists, interface strings).
namespace ContentCheck {

// Whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

bool IsValidUtf8(const std::string& text);

// Unicode normal form C (precomposed letters); false for malformed UTF-8.
bool IsNfc(const std::string& text);

// True when any code point of the text is a lower-case letter.
bool HasLowercase(const std::string& text);

// Problems of a whole text file, one message per fault with its 1-based line number:
// malformed UTF-8, a byte order mark, '\r' anywhere (CRLF or lone CR), text not in NFC,
// a missing final '\n'. Empty when the file is sound. `name` prefixes every message.
std::vector<std::string> FileProblems(const std::string& name, const std::string& text);

// Lines cut at '\n' and fields cut at ';', as the game cuts its CSV assets.
std::vector<std::vector<std::string>> SplitTable(const std::string& text);

}  // namespace ContentCheck
