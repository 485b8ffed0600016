#pragma once

class Profile;

// The parity of the profile's launch counter paces interstitials: a return to the app asks
// for one only when the counter, raised by the return, is even and above 5. Screens that
// send the player to an advert or an offer wall make it even first, so that the return
// from there asks for none.
namespace LaunchCounter {

// Before asking for an interstitial: an odd counter goes up by one.
void PrepareForInterstitial(Profile* profile);
// Before a rewarded video, an offer wall or a survey: an odd counter goes down by one.
void PrepareForOffer(Profile* profile);
// Whether a return that brought the counter to this value asks for an interstitial.
bool AsksForInterstitial(double launchesNum);

}  // namespace LaunchCounter
