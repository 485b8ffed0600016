/*
 * Pins down which launch counts ask for an interstitial, and how the two prepare calls move an odd
 * counter to an even one, up or down.
 */
#include <gtest/gtest.h>

#include "content/Profile.h"
#include "services/LaunchCounter.h"

TEST(LaunchCounterTest, InterstitialOnEvenCountsAboveFive) {
  // The count is a double: 6.5 asks just as 6 does.
  const std::pair<double, bool> cases[] = {{0, false}, {4, false}, {5, false}, {6, true},
                                           {7, false}, {8, true},  {6.5, true}, {101, false}};
  for (const auto& [count, asks] : cases) EXPECT_EQ(LaunchCounter::AsksForInterstitial(count), asks) << count;
}

TEST(LaunchCounterTest, PreparingMakesTheCounterEvenSoTheReturnAsksForNone) {
  Profile profile;
  const std::pair<double, double> up[] = {{7, 8}, {8, 8}, {0, 0}, {1, 2}};
  for (const auto& [before, after] : up) {
    profile.launchesNum = before;
    LaunchCounter::PrepareForInterstitial(&profile);
    EXPECT_EQ(profile.launchesNum, after) << before;
  }
  // An offer rounds down where the interstitial rounds up: 7 becomes 6, so the next launch counts
  // 7, which is odd.
  const std::pair<double, double> down[] = {{7, 6}, {8, 8}, {1, 0}};
  for (const auto& [before, after] : down) {
    profile.launchesNum = before;
    LaunchCounter::PrepareForOffer(&profile);
    EXPECT_EQ(profile.launchesNum, after) << before;
    EXPECT_FALSE(LaunchCounter::AsksForInterstitial(profile.launchesNum + 1));
  }
}
