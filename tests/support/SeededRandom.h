#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Feeds the engine's random float from a seeded generator, or from a fixed list of
// rand()-style values repeated in turn, for the lifetime of the object.
class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed);
  explicit SeededRandom(std::vector<int> values);
  ~SeededRandom();
  SeededRandom(const SeededRandom&) = delete;
  SeededRandom& operator=(const SeededRandom&) = delete;

  static constexpr int kMax = 2147483647;  // rand()'s largest value; gives the float 1

 private:
  std::mt19937 engine_;
  std::vector<int> values_;
  size_t next_ = 0;
};
