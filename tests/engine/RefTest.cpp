/*
 * Checks that clearing the autorelease pool gives up one reference per object added, and that an
 * object added during a clear waits for the next one. The pool is a shared singleton, so each test
 * empties it first.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

class Counted : public engine::Ref {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { ++*destroyed_; }

 private:
  // Borrowed; the counter must outlive the object.
  int* destroyed_;
};

TEST(RefTest, PoolDropsTheCreatorsReferenceOnClear) {
  int destroyed = 0;
  auto* pool = engine::AutoreleasePool::getInstance();
  pool->clear();
  auto* kept = new Counted(&destroyed);
  auto* dropped = new Counted(&destroyed);
  kept->autorelease();
  dropped->autorelease();
  // Makes two references, so one is left after the clear.
  kept->retain();
  EXPECT_EQ(pool->size(), 2u);
  pool->clear();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(destroyed, 2);
}

TEST(RefTest, ObjectAutoreleasedWhileDrainingWaitsForTheNextClear) {
  int destroyed = 0;
  auto* pool = engine::AutoreleasePool::getInstance();
  pool->clear();

  class Reposter : public engine::Ref {
   public:
    Reposter(engine::Ref* other) : other_(other) {}
    // Runs inside clear, adding to the pool while it drains.
    ~Reposter() override { other_->autorelease(); }
    engine::Ref* other_;
  };
  auto* later = new Counted(&destroyed);
  (new Reposter(later))->autorelease();
  pool->clear();
  EXPECT_EQ(destroyed, 0);
  EXPECT_TRUE(pool->contains(later));
  pool->clear();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
