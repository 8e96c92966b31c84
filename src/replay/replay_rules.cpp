/*
 * Boils the rules a game is played under down to a version and one hash, so that a recording can
 * be matched with the running build. The play tables and the chosen settings are reduced to plain
 * text, joined under their names and hashed together. OtherRules compares a recording's values
 * with these and words the difference.
 */
#include "replay/replay_rules.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "platform/resources.h"
#include "replay/replay_file.h"

#ifndef VOLLEY_VERSION
#define VOLLEY_VERSION "unknown"
#endif

namespace Client::Replay {
namespace {

// The tables that decide play (the string table only names things).
constexpr const char* kPlayTables[] = {"avatar_table", "ball_table", "brick_table", "stage_table"};
// settings.json's entries that change play (the others are addresses and names).
constexpr const char* kPlaySettings[] = {"rewarded_ad_seconds", "interstitial_close_seconds", "free_coins_per_hour"};

// A table's elements and attributes as one line: comments and layout left out.
std::string TableRecords(const std::string& text) {
  pugi::xml_document document;
  // Text that does not parse goes in whole, so the fingerprint still changes with it.
  if (!document.load_buffer(text.data(), text.size())) return "unreadable:" + text;
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

std::string PlaySettings(const std::string& text) {
  // With exceptions off, a failed parse gives a value that is no object, so one test covers broken
  // text and other JSON alike.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return "unreadable:" + text;
  nlohmann::json play = nlohmann::json::object();
  for (const char* key : kPlaySettings)
    if (const auto it = json.find(key); it != json.end()) play[key] = *it;
  return play.dump();
}

}  // namespace

// The order of the tables is part of the hash: reordering kPlayTables changes the fingerprint even
// with the same data.
std::uint64_t RulesFingerprint() {
  std::string whole = "rules " + std::to_string(kRulesVersion) + "\n";
  for (const char* table : kPlayTables) {
    const auto text = Platform::Resources::LoadText(std::string("DefinitionData/") + table);
    whole += std::string(table) + " " + (text ? TableRecords(*text) : std::string("missing")) + "\n";
  }
  const auto settings = Platform::Resources::LoadText("settings");
  whole += "settings " + (settings ? PlaySettings(*settings) : std::string("missing")) + "\n";
  return Hash(whole);
}

const Rules& CurrentRules() {
  // Worked out once, on the first call, so the resources must be loadable by then and later
  // changes to them are not seen.
  static const Rules rules{VOLLEY_VERSION, kRulesVersion, RulesFingerprint()};
  return rules;
}

std::string OtherRules(const Rules& recorded) {
  const Rules& here = CurrentRules();
  // The game version is left out of the test and only named in the message, so builds with equal
  // rules accept each other's recordings.
  if (recorded.version == here.version && recorded.fingerprint == here.fingerprint) return {};
  char fingerprints[64];
  std::snprintf(fingerprints, sizeof fingerprints, "%016llx, this build %016llx",
                static_cast<unsigned long long>(recorded.fingerprint), static_cast<unsigned long long>(here.fingerprint));
  return "recorded with other rules: game " + recorded.game_version + ", rules version " +
         std::to_string(recorded.version) + (recorded.version == here.version ? "" : " (this build plays " + std::to_string(here.version) + ")") +
         ", balance fingerprint " + fingerprints;
}

}  // namespace Client::Replay
