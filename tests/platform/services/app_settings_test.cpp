/*
 * Checks how settings are read from JSON and what remains when the text, the file or a single
 * value is unusable. The same rules are reached by three routes: text parsed directly, a file on
 * disk, and the packaged file found through the resource root. Each test opens a log capture
 * before loading, because warnings are part of the result: bad input is reported there while the
 * settings still come back usable. Expected fallbacks are mostly taken from a default-constructed
 * AppSettings, so those checks follow the built-in values when they change.
 */
#include "platform/services/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/log.h"
#include "platform/resources.h"

namespace {

using Platform::AppSettings;
using Platform::LogCapture;
using Platform::LogLevel;

bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0 && url.size() > 8; }

std::size_t Warnings(const LogCapture& log) {
  std::size_t count = 0;
  for (const auto& entry : log.entries()) count += entry.level == LogLevel::Warning;
  return count;
}

TEST(AppSettings, PackagedFileReadsCleanly) {
  LogCapture log;
  const AppSettings settings = AppSettings::LoadPackaged();
  EXPECT_EQ(Warnings(log), 0u);
  // Each address is none (the default: no RATE, the game's own texts) or a web page of its own.
  std::set<std::string> addresses;
  // Empty addresses are passed over before the set sees them, since several may be empty at once
  // without being duplicates.
  for (const auto* url : {&settings.storeUrl, &settings.termsUrl, &settings.privacyUrl}) {
    if (url->empty()) continue;
    EXPECT_TRUE(IsHttps(*url)) << *url;
    EXPECT_TRUE(addresses.insert(*url).second) << *url << " twice";
  }
  const auto ranking = settings.LeaderboardId("Ranking");
  // Stops the test here when there is no identifier, as the next line dereferences it.
  ASSERT_TRUE(ranking);
  EXPECT_FALSE(ranking->empty());
  EXPECT_FALSE(settings.adNetworks[0].empty());
  EXPECT_NE(settings.adNetworks[0], settings.adNetworks[1]);
}

// An empty address is a valid way to say "use the built-in one", so it raises no warning. The
// empty leaderboards object and the absent ad times and coin limit pass silently too.
TEST(AppSettings, AnEmptyAddressKeepsTheBuildsAndAGivenOneReplacesIt) {
  LogCapture log;
  const AppSettings built;
  const AppSettings settings = AppSettings::Parse(
      R"({"store_url": "", "terms_url": "https://t.example/terms", "privacy_url": "", "leaderboards": {},
          "ad_networks": {"first": "a", "second": "b"}})",
      "test");
  EXPECT_EQ(settings.storeUrl, built.storeUrl);
  EXPECT_EQ(settings.termsUrl, "https://t.example/terms");
  EXPECT_EQ(settings.privacyUrl, built.privacyUrl);
  EXPECT_EQ(Warnings(log), 0u);
}

TEST(AppSettings, MissingFileGivesTheDefaultsWithAWarning) {
  LogCapture log;
  const AppSettings settings = AppSettings::LoadFile("/nonexistent/volley/settings.json");
  const AppSettings defaults;
  EXPECT_EQ(settings.termsUrl, defaults.termsUrl);
  EXPECT_EQ(settings.privacyUrl, defaults.privacyUrl);
  EXPECT_EQ(settings.LeaderboardId("Ranking"), defaults.LeaderboardId("Ranking"));
  // One warning for the whole file, not one for each setting that fell back.
  EXPECT_EQ(Warnings(log), 1u);
  EXPECT_TRUE(log.ContainsText("cannot be read"));
}

TEST(AppSettings, PackagedSettingsMissingFromTheResourcesGiveTheDefaults) {
  // A copy of the process-wide root, put back right after loading so that no later test looks in
  // the nonexistent folder.
  const auto root = Platform::Resources::Root();
  Platform::Resources::SetRoot("/nonexistent/volley/assets");
  LogCapture log;
  const AppSettings settings = AppSettings::LoadPackaged();
  Platform::Resources::SetRoot(root);
  EXPECT_EQ(settings.storeUrl, AppSettings{}.storeUrl);
  EXPECT_TRUE(log.ContainsText("settings.json: not found"));
}

TEST(AppSettings, ReadsAFileFromDisk) {
  // The name is fixed, so two runs at the same time on one machine would share this file.
  const auto file = std::filesystem::temp_directory_path() / "volley_app_settings_test.json";
  std::ofstream(file) << R"({"store_url": "https://a.example/store", "terms_url": "https://a.example/terms",
    "privacy_url": "https://a.example/privacy", "leaderboards": {"Ranking": "a.rank"},
    "ad_networks": {"first": "one", "second": "two"}})";
  LogCapture log;
  const AppSettings settings = AppSettings::LoadFile(file);
  std::filesystem::remove(file);
  EXPECT_EQ(Warnings(log), 0u);
  EXPECT_EQ(settings.storeUrl, "https://a.example/store");
  EXPECT_EQ(settings.termsUrl, "https://a.example/terms");
  EXPECT_EQ(settings.privacyUrl, "https://a.example/privacy");
  EXPECT_EQ(settings.LeaderboardId("Ranking"), "a.rank");
  EXPECT_EQ(settings.adNetworks, (std::array<std::string, 2>{"one", "two"}));
}

TEST(AppSettings, BadTextKeepsTheDefaultOfEachBadValue) {
  const AppSettings defaults;
  // Values are judged one by one. A lone valid terms_url is taken although store_url is reported
  // missing, and with only "first" given, "x" replaces the first network while "second" is warned
  // about. Leaderboards differ: an object that is present replaces the default table, so
  // {"Weekly": "w"} leaves no Ranking, and neither does the number 3 as its identifier.
  const struct {
    const char* text;
    std::string terms;   // expected terms URL
    bool has_ranking;
    std::string first_network;
    const char* warning;  // a fragment of one warning
  } cases[] = {
      {"{ not json", defaults.termsUrl, true, defaults.adNetworks[0], "is not a JSON object"},
      {"[1, 2]", defaults.termsUrl, true, defaults.adNetworks[0], "is not a JSON object"},
      {R"({"terms_url": 5})", defaults.termsUrl, true, defaults.adNetworks[0], "\"terms_url\" is not a text"},
      {R"({"terms_url": "https://b.example/t"})", "https://b.example/t", true, defaults.adNetworks[0],
       "no \"store_url\""},
      {R"({"leaderboards": {"Weekly": "w"}})", defaults.termsUrl, false, defaults.adNetworks[0], "no \"terms_url\""},
      {R"({"leaderboards": {"Ranking": 3}})", defaults.termsUrl, false, defaults.adNetworks[0],
       "leaderboard \"Ranking\" has no text identifier"},
      {R"({"ad_networks": ["x", "y"]})", defaults.termsUrl, true, defaults.adNetworks[0],
       "\"ad_networks\" is not an object"},
      {R"({"ad_networks": {"first": "x"}})", defaults.termsUrl, true, "x", "no \"second\""},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so that a warning from an earlier text cannot satisfy this
    // one.
    LogCapture log;
    const AppSettings settings = AppSettings::Parse(c.text, "test.json");
    EXPECT_EQ(settings.termsUrl, c.terms) << c.text;
    EXPECT_EQ(settings.LeaderboardId("Ranking").has_value(), c.has_ranking) << c.text;
    EXPECT_EQ(settings.adNetworks[0], c.first_network) << c.text;
    // Looks for one fragment only; a text may log further warnings, as when several keys are
    // absent.
    EXPECT_TRUE(log.ContainsText(c.warning)) << c.text;
    EXPECT_TRUE(log.ContainsText("test.json")) << c.text;
  }
}

TEST(AppSettings, TheHouseAdTimesAndTheFreeCoinLimit) {
  // Absent keys give 5, 2 and 5 without a warning about them. Values out of range, such as -1
  // seconds or 100000 coins an hour, are treated like a wrong type: the default stays and the same
  // "is not a number" message is logged.
  const struct {
    const char* text;
    float rewarded, close;
    int per_hour;
    const char* warning;  // none: no warning about these
  } cases[] = {
      {R"({"rewarded_ad_seconds": 8, "interstitial_close_seconds": 1.5, "free_coins_per_hour": 3})", 8, 1.5f, 3,
       nullptr},
      {R"({})", 5, 2, 5, nullptr},
      {R"({"rewarded_ad_seconds": "long"})", 5, 2, 5, "\"rewarded_ad_seconds\" is not a number"},
      {R"({"rewarded_ad_seconds": -1})", 5, 2, 5, "\"rewarded_ad_seconds\" is not a number"},
      {R"({"free_coins_per_hour": 100000})", 5, 2, 5, "\"free_coins_per_hour\" is not a number"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const AppSettings settings = AppSettings::Parse(c.text, "test.json");
    EXPECT_FLOAT_EQ(settings.rewardedAdSeconds, c.rewarded) << c.text;
    EXPECT_FLOAT_EQ(settings.interstitialCloseSeconds, c.close) << c.text;
    EXPECT_EQ(settings.freeCoinsPerHour, c.per_hour) << c.text;
    // A null fragment only skips this check; it does not assert that the log is empty, since these
    // texts leave out other keys.
    if (c.warning) {
      EXPECT_TRUE(log.ContainsText(c.warning)) << c.text;
    }
  }
  // The packaged file has to give the same numbers as the defaults in the table, whether it states
  // them or leaves them out.
  const AppSettings packaged = AppSettings::LoadPackaged();
  EXPECT_FLOAT_EQ(packaged.rewardedAdSeconds, 5);
  EXPECT_FLOAT_EQ(packaged.interstitialCloseSeconds, 2);
  EXPECT_EQ(packaged.freeCoinsPerHour, 5);
}

}  // namespace
