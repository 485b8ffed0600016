/*
 * Installs a number source in the engine and clears it on destruction.
 */
#include "support/SeededRandom.h"

#include "engine/base/Random.h"

SeededRandom::SeededRandom(uint32_t seed) : engine_(seed) {
  engine::setRandomSource([this] { return std::uniform_int_distribution<int>(0, kMax)(engine_); });
}

SeededRandom::SeededRandom(std::vector<int> values) : values_(std::move(values)) {
  // Wraps around: {5, 9} yields 5, 9, 5, 9; the list must not be empty.
  engine::setRandomSource([this] { return values_[next_++ % values_.size()]; });
}

SeededRandom::~SeededRandom() { engine::setRandomSource(nullptr); }
