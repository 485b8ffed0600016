/*
 * Starts the game as a child process and collects its output and exit code. The constructor
 * prepares arguments and environment, forks, and lets the child send both output streams to one
 * file. While pid_ is positive there is a child still to be reaped; WaitForExit reaps it and
 * resets pid_, so neither Signal nor the destructor can hit a process that later got the same
 * number.
 */
#include "GameProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <algorithm>
#include <chrono>
#include <thread>

GameProgram::GameProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::string& workDir) {
  // Everything is made before the fork: the child only redirects and executes.
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  // The default comes first, so an SDL_AUDIODRIVER in env replaces it.
  std::vector<std::string> changes{"SDL_AUDIODRIVER=dummy"};
  changes.insert(changes.end(), env.begin(), env.end());
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; }),
                      environment.end());
    // A bare "NAME" only removes; "NAME=" is longer than its name and sets an empty value.
    if (change.size() > name.size()) environment.push_back(change);
  }
  const std::string program = GAME_PROGRAM;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // These pointers go into environment's strings, so it must not change from here on.
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string outFile = out_.path() + "output.txt";

  pid_ = fork();
  // A failed fork returns here too: with pid_ at -1, WaitForExit returns true at once and the exit
  // code stays -1.
  if (pid_ != 0) return;
  int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
  }
  if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

GameProgram::~GameProgram() {
  if (pid_ > 0 && !WaitForExit(0)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool GameProgram::WaitForExit(double seconds) {
  if (pid_ <= 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    // Checked before the deadline, so zero seconds still polls once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void GameProgram::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

int GameProgram::Run(const std::vector<std::string>& args, std::string* output, const std::vector<std::string>& env,
                     double seconds, const std::string& workDir) {
  GameProgram game(args, env, workDir);
  // After a timeout the output so far is returned with -1, and the destructor kills the child.
  game.WaitForExit(seconds);
  if (output) *output = game.output();
  return game.exitCode();
}
