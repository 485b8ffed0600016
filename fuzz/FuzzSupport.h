#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// Shared by the fuzz targets: a scratch folder for the files a target hands to the code
// under test, and a way to stop on a broken invariant so libFuzzer keeps the input.
namespace fuzz {

// A fresh folder ending in '/', on the memory file system when there is one (the game
// syncs every file it writes), removed with its contents at exit.
const std::string& ScratchDir();

// Quiets the log and makes the scratch folder's "assets/" the only search path; returns
// that folder, ending in '/'.
std::string UseScratchAssets();

// Makes the scratch folder's "data/" the writable folder; returns it, ending in '/'.
std::string UseScratchData();

// Writes the bytes to the path, creating missing folders.
void WriteFile(const std::string& path, const std::string& bytes);
void RemoveFile(const std::string& path);

// Input split at the first "\n-----\n": the part before it and the part after it (the
// second is absent when the input has no separator).
std::pair<std::string, std::string> SplitInput(const uint8_t* data, size_t size, bool* hasSecond);

// Drops the game's log lines (a target would print thousands a second); sanitizer and
// libFuzzer reports still reach stderr.
void QuietLog();

// Prints the message and aborts.
[[noreturn]] void Fail(const std::string& message);

}  // namespace fuzz
