#include "platform/services/leaderboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"

namespace Platform::Services {

void Leaderboard::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  ReadStore();
  Log::Info("[Leaderboard] Signed in (local player)");
}

bool Leaderboard::ReportScore(std::string_view board_name, std::int64_t score) {
  if (!initialized_) {
    Log::Warning(Format("[Leaderboard] Not signed in: score {0} for \"{1}\" not reported", score, board_name));
    return false;
  }
  const auto id = settings().LeaderboardId(board_name);
  if (!id) {
    Log::Warning(Format("[Leaderboard] No leaderboard \"{0}\" in the settings: score {1} not reported", board_name,
                        score));
    return false;
  }
  auto& list = scores_[*id];
  list.insert(std::upper_bound(list.begin(), list.end(), score, std::greater<>()), score);
  if (list.size() > kKeptScores) list.resize(kKeptScores);
  WriteStore();
  Log::Info(Format("[Leaderboard] {0} ({1}): score {2} reported", board_name, *id, score));
  return true;
}

bool Leaderboard::ShowLeaderboard() const {
  if (!initialized_) {
    Log::Warning("[Leaderboard] Not signed in: no leaderboard to show");
    return false;
  }
  for (const auto& [name, id] : settings().leaderboards) {
    std::string line = Format("[Leaderboard] {0}:", name);
    const auto it = scores_.find(id);
    if (it == scores_.end() || it->second.empty()) line += " no scores yet";
    for (std::size_t i = 0; it != scores_.end() && i < it->second.size(); ++i)
      line += Format(" {0}. {1}", i + 1, it->second[i]);
    Log::Info(line);
  }
  return true;
}

std::vector<std::int64_t> Leaderboard::LocalScores(std::string_view board_name) const {
  const auto id = settings().LeaderboardId(board_name);
  if (!id) return {};
  const auto it = scores_.find(*id);
  return it == scores_.end() ? std::vector<std::int64_t>{} : it->second;
}

void Leaderboard::ReadStore() {
  StoredSettings* const store = StoredSettings::Current();
  if (!store) return;
  const auto text = store->Get(kStoreKey);
  if (!text || text->empty()) return;
  // Every score the text holds is read; anything else in it (edited or damaged) makes the
  // whole text go aside first, so that the next score written loses nothing of it.
  std::string problem;
  const auto root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    problem = root.is_discarded() ? "not JSON" : "not an object";
  } else {
    for (const auto& [id, list] : root.items()) {
      if (!list.is_array()) {
        problem = Format("\"{0}\" is no list", id);
        continue;
      }
      auto& scores = scores_[id];
      for (const auto& score : list) {
        if (score.is_number_integer()) {
          scores.push_back(score.get<std::int64_t>());
        } else {
          problem = Format("\"{0}\" holds {1}, no score", id, score.dump());
        }
      }
      std::sort(scores.begin(), scores.end(), std::greater<>());
      if (scores.size() > kKeptScores) scores.resize(kKeptScores);
    }
  }
  if (problem.empty()) return;
  const auto kept = store->KeepAside(kStoreKey, *text);
  if (kept) {
    Log::Warning(Format("[Leaderboard] The kept scores cannot all be read ({0}); the text is kept under the key "
                        "\"{1}\" and the scores that could be read go on",
                        problem, *kept));
  } else {
    Log::Error(Format("[Leaderboard] The kept scores cannot all be read ({0}) and could not be kept aside", problem));
  }
}

void Leaderboard::WriteStore() const {
  StoredSettings* const store = StoredSettings::Current();
  if (!store) return;
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [id, list] : scores_) root[id] = list;
  store->SetString(kStoreKey, root.dump());
}

}  // namespace Platform::Services
