// A game killed at any moment, in the middle of a save included, must launch again with its
// progress: at least the last save that completed, never a new player while a save exists.
#include <gtest/gtest.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "support/TempDir.h"

namespace {

constexpr int kKills = 250;

class ProfileKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(dir_.path());
  }
  void TearDown() override { engine::FileUtils::getInstance()->setWritablePath(saved_); }

  // Starts the session with its stdout on a pipe; returns the pipe's read end.
  int Start(pid_t* pid) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const std::string program = std::string(TEST_HELPER_DIR) + "/ProfileSaveSession";
    *pid = fork();
    if (*pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(program.c_str(), program.c_str(), dir_.path().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    return fds[0];
  }

  // Reads the completed saves' numbers until the deadline (or the pipe's end when it is null).
  void Read(int fd, const std::chrono::steady_clock::time_point* deadline) {
    for (;;) {
      int wait = -1;
      if (deadline) {
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(*deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        wait = static_cast<int>((left.count() + 999) / 1000);
      }
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, wait) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) {
        if (!deadline) return;
        std::this_thread::sleep_until(*deadline);  // the child died early; the check will say why
        return;
      }
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] == '\n') {
          lastSaved_ = std::max(lastSaved_, std::stoi(line_));
          ++saves_;
          line_.clear();
        } else {
          line_ += buffer[i];
        }
      }
    }
  }

  TempDir dir_;
  std::string saved_;
  std::string line_;
  int lastSaved_ = 0;
  int saves_ = 0;
};

TEST_F(ProfileKillTest, EveryLaunchAfterAKillFindsTheLastCompletedSave) {
  std::mt19937 random(20261231);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int killsAfterASave = 0;
  for (int round = 0; round < kKills; ++round) {
    pid_t pid = 0;
    int fd = Start(&pid);
    ASSERT_GT(pid, 0);
    const int savedBefore = saves_;
    // Half the kills fall anywhere from the start (the launch's load and backup copy
    // included), half while the session is saving.
    if (round % 2 == 1) {
      while (saves_ == savedBefore) {
        auto soon = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        Read(fd, &soon);
        ASSERT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the session ended by itself";
      }
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
    Read(fd, &deadline);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session ended by itself, status " << status;
    Read(fd, nullptr);
    close(fd);
    if (saves_ > savedBefore) ++killsAfterASave;

    Profile profile;
    ASSERT_TRUE(profile.Load(false));
    const rapidjson::Document& doc = *profile.GetSaveDocument();
    if (lastSaved_ == 0) continue;
    ASSERT_TRUE(doc.HasMember("coins")) << "a new player after " << lastSaved_ << " saves, round " << round;
    const int number = static_cast<int>(profile.GetCoins());
    ASSERT_GE(number, lastSaved_) << "round " << round;
    // One save, not a mix of two: the progress was written with the same number.
    ASSERT_TRUE(doc.HasMember("studyLevels") && doc["studyLevels"].HasMember("1"));
    EXPECT_EQ(doc["studyLevels"]["1"]["iterator"].GetInt(), number);
    EXPECT_EQ(doc["puzzleLevels"]["1"]["iterator"].GetInt(), number);
  }
  // The kills did land while saves were going on.
  EXPECT_GE(killsAfterASave, kKills / 2);
  EXPECT_GE(saves_, kKills / 2);
}

}  // namespace
