#include "services/LaunchCounter.h"

#include <cmath>

#include "content/Profile.h"

namespace LaunchCounter {

namespace {

bool IsOdd(double value) { return std::fmod(std::trunc(value), 2.0) != 0.0; }

}  // namespace

void PrepareForInterstitial(Profile* profile) {
  if (IsOdd(profile->launchesNum)) profile->launchesNum += 1.0;
}

void PrepareForOffer(Profile* profile) {
  if (IsOdd(profile->launchesNum)) profile->launchesNum -= 1.0;
}

bool AsksForInterstitial(double launchesNum) { return launchesNum > 5 && !IsOdd(launchesNum); }

}  // namespace LaunchCounter
