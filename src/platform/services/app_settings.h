#pragma once
// The application's outside addresses and service choices, read from the packaged
// settings.json: the store page, the two hosted documents, the leaderboard identifiers
// behind the names the game uses, and the two advertisement networks in the order they
// are asked. None of it is secret; keys and passwords never go in this file.
//
//   {
//     "store_url": "https://...", "terms_url": "https://...", "privacy_url": "https://...",
//     "leaderboards": { "Ranking": "<leaderboard id>" },
//     "ad_networks": { "first": "<name>", "second": "<name>" },
//     "rewarded_ad_seconds": 5, "interstitial_close_seconds": 2, "free_coins_per_hour": 5,
//     "ranking_server": ""
//   }
//
// The three addresses come from the build (the CMake settings VOLLEY_STORE_URL,
// VOLLEY_TERMS_URL and VOLLEY_PRIVACY_URL, empty unless a packager sets them); a non-empty
// value in the file replaces the build's. Without a store address the title page has no RATE
// button; without a terms or privacy address the game shows its own text of that document.
//
// "ranking_server" is the volley-server the world Ranking is played on ("http://host:port");
// empty, the default, keeps the game offline.
//
// A missing file, text that does not parse or a member of the wrong type is not fatal:
// that value keeps its default and a warning says why.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The addresses this build was configured with.
std::string BuiltInStoreUrl();
std::string BuiltInTermsUrl();
std::string BuiltInPrivacyUrl();

struct AppSettings {
  // Empty: none (see above).
  std::string storeUrl = BuiltInStoreUrl();
  std::string termsUrl = BuiltInTermsUrl();
  std::string privacyUrl = BuiltInPrivacyUrl();
  std::map<std::string, std::string, std::less<>> leaderboards = {{"Ranking", "volley.ranking.best_score"}};
  std::array<std::string, 2> adNetworks = {"house", "house_fallback"};
  // How long the house ads' cards stand: a rewarded one rewards at the end of its
  // countdown; a full-screen one can be closed after its wait.
  float rewardedAdSeconds = 5;
  float interstitialCloseSeconds = 2;
  // Rewards FREE COINS gives within an hour.
  int freeCoinsPerHour = 5;
  // The ranking server; empty: none.
  std::string rankingServer;

  // The identifier behind a leaderboard name; none when the settings do not name it.
  std::optional<std::string> LeaderboardId(std::string_view name) const;

  // Reads the packaged "settings.json" (Resources root).
  static AppSettings LoadPackaged();
  static AppSettings LoadFile(const std::filesystem::path& file);
  // `source` names the text in warnings.
  static AppSettings Parse(std::string_view text, std::string_view source);
};

}  // namespace Platform
