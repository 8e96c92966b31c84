/*
 * A random draw decides first, so a draw above 80 ends the offer before any network is asked;
 * otherwise the first ready network shows it.
 */
#include "rules/interstitial_offer.h"

#include "platform/random.h"
#include "platform/services/services.h"

namespace Client::Rule {

bool ShowInterstitialOnFirstReady() {
  auto& ads = Platform::Services::advertisements();
  const auto network = ads.FirstReady(Platform::Services::AdKind::Interstitial);
  return network && ads.ShowInterstitial(*network);
}

bool OfferInterstitial() {
  if (Platform::Random::Range(0.f, 100.f) > kInterstitialChance) return false;
  return ShowInterstitialOnFirstReady();
}

}  // namespace Client::Rule
