#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

// The game program started as a child process, its output (stdout and stderr) kept in a file.
// Killed at destruction if it is still running.
class GameProgram {
 public:
  // env: "NAME=value" sets a variable, a bare "NAME" removes it. Headless runs get the
  // dummy audio driver. workDir, when given, is the program's current folder.
  explicit GameProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       const std::string& workDir = "");
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  // True once it has ended, within that many seconds.
  bool WaitForExit(double seconds);
  void Signal(int signal) const;
  // The exit code; -1 when it was ended by a signal or has not ended.
  int exitCode() const { return exitCode_; }
  std::string output() const { return out_.read("output.txt"); }

  // Runs to the end (killed after the limit): the exit code, or -1. The limit is generous: a
  // busy machine runs a few hundred frames in well over a minute.
  static int Run(const std::vector<std::string>& args, std::string* output = nullptr,
                 const std::vector<std::string>& env = {}, double seconds = 300, const std::string& workDir = "");

 private:
  TempDir out_;
  pid_t pid_ = -1;
  int exitCode_ = -1;
};
