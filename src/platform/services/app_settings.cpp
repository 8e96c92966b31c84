/*
 * Turns the text of a JSON settings file into an AppSettings whose members start at their built-in
 * defaults. LoadPackaged finds the file, LoadFile reads its bytes and Parse does the work, so each
 * later stage can also be entered directly. Parse overwrites a default only when the matching
 * member passes its check, and problems go to the log as warnings instead of to the caller, who
 * gets a usable object either way. The small readers at the top share one convention: `out` holds
 * the default on entry and is left alone on a bad value.
 */
#include "platform/services/app_settings.h"

#include <fstream>
#include <sstream>

#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Platform {
namespace {

void Warn(std::string_view source, std::string_view what) {
  Log::Warning(Format("[Settings] {0}: {1}", source, what));
}

// Copies a string member into `out`; anything else leaves the default in place.
void ReadString(JsonNode object, std::string_view key, std::string_view source, std::string& out) {
  const JsonNode member = object.Find(key);
  if (!member) {
    Warn(source, Format("no \"{0}\", using {1}", key, out));
  } else if (const auto text = member.AsString()) {
    out = *text;
  } else {
    Warn(source, Format("\"{0}\" is not a text, using {1}", key, out));
  }
}

// An address: a text as ReadString reads it, but an empty one keeps the build's address.
void ReadAddress(JsonNode object, std::string_view key, std::string_view source, std::string& out) {
  // Starts as the current address, so a missing or mistyped member leaves it unchanged and
  // ReadString's warning can name the value that stays in use.
  std::string value = out;
  ReadString(object, key, source, value);
  if (!value.empty()) out = std::move(value);
}

// A number member within [low, high]; none, or anything else, leaves the default.
template <typename T>
void ReadNumber(JsonNode object, std::string_view key, std::string_view source, T low, T high, T& out) {
  const JsonNode member = object.Find(key);
  // Absence is silent here, unlike in ReadString: the numbers are optional.
  if (!member) return;
  const auto number = member.AsNumber();
  // The range is tested as a double, before the cast, because converting an out-of-range double to
  // an int is undefined. Both bounds are allowed.
  if (!number || *number < static_cast<double>(low) || *number > static_cast<double>(high)) {
    Warn(source, Format("\"{0}\" is not a number from {1} to {2}, using {3}", key, low, high, out));
    return;
  }
  // For an int the cast drops the fraction: with limits 0 and 1000, 5.9 becomes 5, while 1000.5
  // was already refused above.
  out = static_cast<T>(*number);
}

}  // namespace

// The build sets these (cmake/install.cmake); a build that does not, such as the fuzz
// targets', has no addresses, as the default build.
#ifndef VOLLEY_STORE_URL
#define VOLLEY_STORE_URL ""
#endif
#ifndef VOLLEY_TERMS_URL
#define VOLLEY_TERMS_URL ""
#endif
#ifndef VOLLEY_PRIVACY_URL
#define VOLLEY_PRIVACY_URL ""
#endif

std::string BuiltInStoreUrl() { return VOLLEY_STORE_URL; }
std::string BuiltInTermsUrl() { return VOLLEY_TERMS_URL; }
std::string BuiltInPrivacyUrl() { return VOLLEY_PRIVACY_URL; }

// The map's transparent comparator lets find take the string_view without building a string. An
// identifier that is present but empty is still returned, distinct from nullopt.
std::optional<std::string> AppSettings::LeaderboardId(std::string_view name) const {
  const auto it = leaderboards.find(name);
  if (it == leaderboards.end()) return std::nullopt;
  return it->second;
}

AppSettings AppSettings::LoadPackaged() {
  const auto file = Resources::Find("settings", {".json"});
  if (!file) {
    Warn("settings.json", Format("not found under {0}, using the built-in settings", Resources::Root().string()));
    return AppSettings{};
  }
  return LoadFile(*file);
}

AppSettings AppSettings::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Warn(file.string(), "cannot be read, using the built-in settings");
    return AppSettings{};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

AppSettings AppSettings::Parse(std::string_view text, std::string_view source) {
  AppSettings settings;
  std::string error;
  const auto document = JsonDocument::Read(text, &error);
  if (!document) {
    Warn(source, Format("is not a JSON object ({0}), using the built-in settings", error));
    return settings;
  }
  const JsonNode root = document->root();
  if (!root.isObject()) {
    Warn(source, Format("is not a JSON object (it holds {0}), using the built-in settings",
                        JsonTypeName(root.type())));
    return settings;
  }
  ReadAddress(root, "store_url", source, settings.storeUrl);
  ReadAddress(root, "terms_url", source, settings.termsUrl);
  ReadAddress(root, "privacy_url", source, settings.privacyUrl);

  if (const JsonNode boards = root.Find("leaderboards"); !boards) {
    Warn(source, "no \"leaderboards\", using the built-in identifiers");
  } else if (!boards.isObject()) {
    Warn(source, "\"leaderboards\" is not an object, using the built-in identifiers");
  } else {
    // The file's list replaces the built-in one: a board it leaves out is not reported.
    settings.leaderboards.clear();
    // An empty object therefore leaves no leaderboards at all, and an entry refused below does not
    // get its built-in identifier back.
    for (const auto& [name, id] : boards.members()) {
      if (const auto identifier = id.AsString()) {
        settings.leaderboards.emplace(name, *identifier);
      } else {
        Warn(source, Format("leaderboard \"{0}\" has no text identifier", name));
      }
    }
  }

  if (const JsonNode networks = root.Find("ad_networks"); !networks) {
    Warn(source, "no \"ad_networks\", using the built-in networks");
  } else if (!networks.isObject()) {
    Warn(source, "\"ad_networks\" is not an object, using the built-in networks");
  } else {
    // Each name falls back separately, so a file giving only "second" keeps the built-in first
    // network.
    ReadString(networks, "first", source, settings.adNetworks[0]);
    ReadString(networks, "second", source, settings.adNetworks[1]);
  }
  ReadNumber(root, "rewarded_ad_seconds", source, 0.f, 120.f, settings.rewardedAdSeconds);
  ReadNumber(root, "interstitial_close_seconds", source, 0.f, 60.f, settings.interstitialCloseSeconds);
  ReadNumber(root, "free_coins_per_hour", source, 0, 1000, settings.freeCoinsPerHour);
  // Looked up first because ReadString would warn about a missing member, and having no ranking
  // server is an ordinary setup.
  if (root.Find("ranking_server")) ReadString(root, "ranking_server", source, settings.rankingServer);
  return settings;
}

}  // namespace Platform
