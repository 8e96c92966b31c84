#pragma once
// Advertisements: full-screen (interstitial) and rewarded, on two networks asked in a fixed
// order, a primary and a fallback. The desktop build has no advertisement network, so both
// serve the game's own "house ads", drawn by a presenter that the game's screens install:
// a rewarded advertisement is a card with a countdown (settings: "rewarded_ad_seconds",
// 5 by default) that rewards only once it has run to its end; a full-screen one is a card
// the player may close after "interstitial_close_seconds" (2). Without a presenter (no
// screens: tools, service tests) a rewarded advertisement completes at the next frame (or
// the next Services::Pump()) and a full-screen one is only logged. Which networks are ready
// can be switched off for tests or from VOLLEY_ADS (none | first | second | both; default
// both).
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace Platform::Services {

enum class AdNetwork { First, Second };
inline constexpr std::array<AdNetwork, 2> kAdNetworks = {AdNetwork::First, AdNetwork::Second};

enum class AdKind { Interstitial, Rewarded };

inline constexpr std::string_view kDefaultPlacement = "default";

// Draws the house ads. `done` runs once, at a later frame: when the rewarded card has
// counted down, or when the player closed the full-screen card.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void PresentRewarded(float seconds, std::function<void()> done) = 0;
  virtual void PresentInterstitial(float closable_after, std::function<void()> done) = 0;
};

class Advertisements {
 public:
  Advertisements();

  // One presenter for the process (the screens' card); none: nothing is drawn. Not owned.
  static void SetPresenter(AdPresenter* presenter);
  static AdPresenter* presenter();

  // Availability as the environment gives it (VOLLEY_ADS).
  static std::array<bool, 2> AvailabilityFromEnvironment();

  void LoadInterstitial();
  void LoadRewarded();

  bool IsInterstitialReady(AdNetwork network) const;
  bool IsRewardedReady(AdNetwork network) const;
  // The first network, in order, with an advertisement of that kind ready; none if neither.
  std::optional<AdNetwork> FirstReady(AdKind kind) const;

  // False, and nothing is shown, when none is ready on that network.
  bool ShowInterstitial(AdNetwork network, std::string_view placement = kDefaultPlacement);
  // True when the advertisement started; onRewardedAdCompleted follows at a later frame,
  // never inside this call. While one is on screen no other advertisement is ready.
  bool ShowRewarded(AdNetwork network, std::string_view placement = kDefaultPlacement);

  // Raised once for every rewarded advertisement watched to its end: (network, placement).
  Event<AdNetwork, const std::string&> onRewardedAdCompleted;

  // The player's data-privacy consent, handed to the advertisement networks.
  void GrantConsent();
  bool hasConsent() const { return consent_; }

  void SetAvailable(AdNetwork network, bool available);
  bool isAvailable(AdNetwork network) const { return available_[Index(network)]; }
  // A rewarded advertisement is on screen (and so the game under it waits).
  bool isShowing() const { return showing_; }
  bool isInterstitialShowing() const { return interstitial_showing_; }
  std::size_t ShownCount(AdNetwork network, AdKind kind) const;

  // The configured name of a network (settings.json), for log lines.
  static const std::string& NameOf(AdNetwork network);

 private:
  static std::size_t Index(AdNetwork network) { return static_cast<std::size_t>(network); }
  bool Ready(AdNetwork network) const { return available_[Index(network)] && !showing_; }
  void Complete(AdNetwork network, const std::string& placement);

  std::array<bool, 2> available_;
  std::array<std::array<std::size_t, 2>, 2> shown_{};  // [network][kind]
  bool showing_ = false;
  bool interstitial_showing_ = false;
  // A presenter's completion that arrives after this set of services has gone finds it expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool consent_ = false;
};

}  // namespace Platform::Services
