#pragma once
// The full-screen advertisement offered when play resumes on a field with bricks and when
// the result screen opens: four times in five, on the first network that has one ready.
namespace Client::Rule {

// Percent chance (out of 100, both ends of the draw included) that an offer is made.
inline constexpr float kInterstitialChance = 80.f;

// Draws the chance and, when it falls, shows an interstitial on the first ready network.
// Answers whether one was shown.
bool OfferInterstitial();
// Shows an interstitial on the first ready network, if any.
bool ShowInterstitialOnFirstReady();

}  // namespace Client::Rule
