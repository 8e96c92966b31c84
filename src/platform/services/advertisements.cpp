/*
 * Serves interstitial and rewarded advertisements from an availability flag per network, a table
 * of show counts and one on-screen flag per kind. A Show call asks the matching readiness check,
 * counts the advertisement and hands the installed presenter a completion callback. That callback
 * clears the on-screen flag; for a rewarded one it goes through Complete(), which also raises
 * onRewardedAdCompleted. Without a presenter a rewarded advertisement completes through Later(),
 * while an interstitial is counted and logged but never marked as showing.
 */
#include "platform/services/advertisements.h"

#include <cstdlib>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/services/services.h"

namespace Platform::Services {

namespace {
// Shared by every Advertisements object and held as a plain pointer, so whoever installs a
// presenter must clear it with SetPresenter(nullptr) before destroying it.
AdPresenter* the_presenter = nullptr;
}  // namespace

Advertisements::Advertisements() : available_(AvailabilityFromEnvironment()) {}

void Advertisements::SetPresenter(AdPresenter* presenter) { the_presenter = presenter; }
AdPresenter* Advertisements::presenter() { return the_presenter; }

// The pair is indexed by AdNetwork. An unset variable reads as empty and turns both on. The match
// is exact: "None" is not "none", so it logs the warning and leaves both on.
std::array<bool, 2> Advertisements::AvailabilityFromEnvironment() {
  const char* env = std::getenv("VOLLEY_ADS");
  const std::string_view value = env ? env : "";
  if (value.empty() || value == "both") return {true, true};
  if (value == "none") return {false, false};
  if (value == "first") return {true, false};
  if (value == "second") return {false, true};
  Log::Warning(Format("[Ads] VOLLEY_ADS=\"{0}\" is not none, first, second or both; both networks serve", value));
  return {true, true};
}

const std::string& Advertisements::NameOf(AdNetwork network) { return settings().adNetworks[Index(network)]; }

void Advertisements::LoadInterstitial() {
  // A house ad is always in memory: loading has nothing to fetch.
  for (const AdNetwork network : kAdNetworks)
    if (available_[Index(network)]) Log::Info(Format("[Ads] {0}: interstitial loaded", NameOf(network)));
}

void Advertisements::LoadRewarded() {
  for (const AdNetwork network : kAdNetworks)
    if (available_[Index(network)]) Log::Info(Format("[Ads] {0}: rewarded loaded", NameOf(network)));
}

// The interstitial flag is not kept per network, so a card from one network also holds back
// interstitials of the other.
bool Advertisements::IsInterstitialReady(AdNetwork network) const { return Ready(network) && !interstitial_showing_; }

bool Advertisements::IsRewardedReady(AdNetwork network) const { return Ready(network); }

// With availability {false, true} this gives Second; while a rewarded advertisement is on screen,
// Ready() fails for both networks and the result is empty.
std::optional<AdNetwork> Advertisements::FirstReady(AdKind kind) const {
  for (const AdNetwork network : kAdNetworks) {
    const bool ready = kind == AdKind::Interstitial ? IsInterstitialReady(network) : IsRewardedReady(network);
    if (ready) return network;
  }
  return std::nullopt;
}

bool Advertisements::ShowInterstitial(AdNetwork network, std::string_view placement) {
  if (!IsInterstitialReady(network)) {
    Log::Info(Format("[Ads] {0}: no interstitial ready", NameOf(network)));
    return false;
  }
  ++shown_[Index(network)][static_cast<std::size_t>(AdKind::Interstitial)];
  AdPresenter* const card = the_presenter;
  if (!card) {
    Log::Info(Format("[Ads] {0}: interstitial at \"{1}\" (house ad, no screen to show it on)", NameOf(network),
                     placement));
    return true;
  }
  Log::Info(Format("[Ads] {0}: interstitial at \"{1}\" (house ad)", NameOf(network), placement));
  // Set before the card is handed over, so the completion is the last to write the flag. The weak
  // pointer expires with this object, and the callback then leaves `this` untouched.
  interstitial_showing_ = true;
  card->PresentInterstitial(settings().interstitialCloseSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) interstitial_showing_ = false;
  });
  return true;
}

bool Advertisements::ShowRewarded(AdNetwork network, std::string_view placement) {
  if (!IsRewardedReady(network)) {
    Log::Info(Format("[Ads] {0}: no rewarded advertisement ready", NameOf(network)));
    return false;
  }
  showing_ = true;
  ++shown_[Index(network)][static_cast<std::size_t>(AdKind::Rewarded)];
  Log::Info(Format("[Ads] {0}: rewarded at \"{1}\" (house ad{2})", NameOf(network), placement,
                   consent_ ? "" : ", no data-privacy consent"));
  if (AdPresenter* const card = the_presenter) {
    // The callback owns a copy of the placement, because the text behind the view may be gone when
    // the countdown ends.
    card->PresentRewarded(settings().rewardedAdSeconds,
                          [this, alive = std::weak_ptr<bool>(alive_), network, where = std::string(placement)] {
                            if (alive.lock()) Complete(network, where);
                          });
  } else {
    Later([this, network, where = std::string(placement)] { Complete(network, where); });
  }
  return true;
}

void Advertisements::Complete(AdNetwork network, const std::string& placement) {
  // Cleared before the event is raised, so a handler finds the networks ready again and can start
  // the next advertisement at once.
  showing_ = false;
  Log::Info(Format("[Ads] {0}: rewarded at \"{1}\" watched", NameOf(network), placement));
  onRewardedAdCompleted.Raise(network, placement);
}

void Advertisements::GrantConsent() { consent_ = true; }

void Advertisements::SetAvailable(AdNetwork network, bool available) { available_[Index(network)] = available; }

std::size_t Advertisements::ShownCount(AdNetwork network, AdKind kind) const {
  return shown_[Index(network)][static_cast<std::size_t>(kind)];
}

}  // namespace Platform::Services
