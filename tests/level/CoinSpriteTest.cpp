/*
 * Moves a coin and its particle trail across the test board. The emitter follows the coin frame by
 * frame, and KillMe takes both nodes off the board.
 */
#include "level/CoinSprite.h"

#include <gtest/gtest.h>

#include "QeLayout/particles/EngParticlesNode.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "TileFixture.h"
#include "engine/actions/MoveTo.h"

namespace {

class CoinTest : public TileTest {};

}  // namespace

TEST_F(CoinTest, AFlyingCoinLeavesItsTrailAlongItsPathAndRemovesBothAtTheEnd) {
  CoinSprite* coin = CoinSprite::create();
  ASSERT_NE(coin, nullptr);
  coin->Init();
  EXPECT_NE(coin->getTexture(), nullptr);
  EngParticlesNode* trail = coin->GetParticlesNode();
  ASSERT_NE(trail, nullptr);
  ASSERT_NE(trail->GetEmitterRef(), nullptr);
  EXPECT_TRUE(trail->GetEmitterRef()->IsActive());
  EXPECT_EQ(trail->getParent(), nullptr);

  // Init leaves the trail without a parent, so the trail has to be added to the board separately
  // from the coin.
  board_->addChild(trail, 100);
  board_->addChild(coin, 100);
  coin->setPosition(100, 100);
  coin->runAction(engine::MoveTo::create(1.0f, engine::Vec2(500, 900)));
  for (int frame = 0; frame < 5; ++frame) {
    Advance(kDt * 2);
    const vec2<float> emitter = trail->GetEmitterRef()->GetPos();
    EXPECT_FLOAT_EQ(emitter.x, coin->getPositionX());
    EXPECT_FLOAT_EQ(emitter.y, coin->getPositionY());
  }
  EXPECT_GT(coin->getPositionX(), 100);

  // KillMe detaches both nodes and may drop their last references; the extra retains keep them
  // readable until the releases below.
  trail->retain();
  coin->retain();
  coin->KillMe();
  EXPECT_EQ(trail->getParent(), nullptr);
  EXPECT_EQ(coin->getParent(), nullptr);
  EXPECT_EQ(coin->GetParticlesNode(), nullptr);
  coin->release();
  trail->release();
}
