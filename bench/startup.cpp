// Start-up: the game program launched headless, from the spawn to its first drawn frame (and
// to its exit), with the time of each launch step as the program reports it under
// --launch-times. Each run starts a fresh process on one data folder, as a returning player's
// launch does after the first. And the check of the launch files alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/LaunchFileCheck.h"
#include "engine/base/FileUtils.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Launch {
  double toFirstFrame = 0;  // from the spawn
  double toExit = 0;
  std::map<std::string, double> stages;  // as the program reports them
};

// "launch: <stage> <ms> ms" lines from the program's error output.
void ReadStage(const std::string& line, Launch* launch) {
  const std::string prefix = "launch: ";
  if (line.compare(0, prefix.size(), prefix) != 0) return;
  const size_t unit = line.rfind(" ms");
  const size_t value = line.rfind(' ', unit == std::string::npos ? std::string::npos : unit - 1);
  if (unit == std::string::npos || value == std::string::npos || value < prefix.size()) return;
  launch->stages[line.substr(prefix.size(), value - prefix.size())] = std::atof(line.c_str() + value + 1);
}

bool RunOnce(const std::string& dataDir, Launch* launch) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> args = {GAME_PROGRAM, "--headless", "--frames", "1", "--launch-times",
                                   "--assets", ASSET_DIR, "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, GAME_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  FILE* errors = fdopen(pipeEnds[0], "r");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, errors)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (line.find("launch: to first frame") == 0) launch->toFirstFrame = MillisecondsSince(start);
    ReadStage(line, launch);
  }
  std::fclose(errors);
  int status = 0;
  waitpid(pid, &status, 0);
  launch->toExit = MillisecondsSince(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && launch->toFirstFrame > 0;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  char folder[] = "/tmp/bench-startup-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::string dataDir = std::string(folder) + "/";
  Launch first;
  RunOnce(dataDir, &first);  // makes the save file the later launches read
  std::map<std::string, double> totals;
  double toExit = 0;
  int runs = 0;
  for (auto _ : state) {
    Launch launch;
    if (!RunOnce(dataDir, &launch)) {
      state.SkipWithError("the game did not draw a first frame");
      break;
    }
    state.SetIterationTime(launch.toFirstFrame / 1000);
    for (const auto& stage : launch.stages) totals[stage.first] += stage.second;
    toExit += launch.toExit;
    ++runs;
  }
  if (runs > 0) {
    for (const auto& stage : totals) state.counters[stage.first] = stage.second / runs;
    state.counters["to exit"] = toExit / runs;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The reading of the launch files that every launch does before it starts, in the process.
void BM_LaunchFileCheck(benchmark::State& state) {
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_DIR});
  for (auto _ : state) {
    if (LaunchFileCheck::FirstProblem()) {
      state.SkipWithError("the built assets do not read");
      break;
    }
  }
}
BENCHMARK(BM_LaunchFileCheck)->Unit(benchmark::kMillisecond);

}  // namespace
