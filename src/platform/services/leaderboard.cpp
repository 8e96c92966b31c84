#include "platform/services/leaderboard.h"

#include <algorithm>
#include <ctime>

#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"

namespace Platform::Services {
namespace {

// Best first; of equal scores the earlier report first.
bool Better(const LeaderboardEntry& a, const LeaderboardEntry& b) {
  // The lists must stay sorted by this same rule, because ReportScore() finds the place for a new
  // score by binary search.
  return a.score != b.score ? a.score > b.score : a.order < b.order;
}

// Marks the entry of the latest report (none when it is not among the kept ones).
void MarkLatest(std::vector<LeaderboardEntry>& list, std::uint64_t latest) {
  for (auto& entry : list) entry.latest = latest != 0 && entry.order == latest;
}

std::uint64_t HighestOrder(const std::vector<LeaderboardEntry>& list) {
  std::uint64_t order = 0;
  for (const auto& entry : list) order = std::max(order, entry.order);
  return order;
}

// The games lost on the continue offer, {"<leaderboard id>": score}; none when the text is
// not an object (it is written by nobody but the game, and only read to be finished).
std::optional<JsonDocument> ReadPending(const StoredSettings& store) {
  auto pending = JsonDocument::Read(store.GetString(Leaderboard::kPendingKey));
  if (!pending || !pending->root().isObject()) return std::nullopt;
  return pending;
}

// `pending` without the member `skip`, with `id` set to `score` when it has one.
std::string PendingText(const std::optional<JsonDocument>& pending, std::string_view skip, std::string_view id = {},
                        std::optional<std::int64_t> score = {}) {
  JsonTextWriter writer;
  writer.BeginObject();
  if (pending)
    for (const JsonMember member : pending->root().members()) {
      if (member.key == skip) continue;
      writer.Key(member.key);
      writer.Copy(member.value);
    }
  if (score) writer.Member(id, *score);
  writer.EndObject();
  return writer.Finish();
}

}  // namespace

// The text is precise only to the minute, so two reports can carry the same date; the running
// number, not the date, tells which came later.
std::string Leaderboard::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

void Leaderboard::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  ReadStore();
  Log::Info("[Leaderboard] Signed in (local player)");
  // A game lost in an earlier run whose continue was never taken is finished.
  StoredSettings* const store = StoredSettings::Current();
  const auto text = store ? store->Get(kPendingKey) : std::nullopt;
  if (!text) return;
  const auto pending = ReadPending(*store);
  store->DeleteKey(kPendingKey);
  if (!pending) return;
  for (const auto& [name, id] : settings().leaderboards)
    if (const auto score = pending->root().Find(id).AsInt64()) ReportScore(name, *score);
}

void Leaderboard::NoteLostGame(std::string_view board_name, std::int64_t score) {
  StoredSettings* const store = StoredSettings::Current();
  const auto id = settings().LeaderboardId(board_name);
  if (!store || !id) return;
  store->SetString(kPendingKey, PendingText(ReadPending(*store), *id, *id, score));
}

void Leaderboard::ForgetLostGame(std::string_view board_name) {
  StoredSettings* const store = StoredSettings::Current();
  const auto id = settings().LeaderboardId(board_name);
  if (!store || !id || !store->HasKey(kPendingKey)) return;
  const std::string rest = PendingText(ReadPending(*store), *id);
  if (rest.empty()) store->DeleteKey(kPendingKey);
  else store->SetString(kPendingKey, rest);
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
  ForgetLostGame(board_name);
  auto& list = scores_[*id];
  std::uint64_t& latest = latest_[*id];
  // A report that does not make the kept ten is still the latest one: it is remembered
  // only as the running number, so an older entry is not marked in its place.
  latest = std::max(latest, HighestOrder(list)) + 1;
  LeaderboardEntry entry{score, clock_ ? clock_() : std::string(), latest, false};
  list.insert(std::upper_bound(list.begin(), list.end(), entry, Better), entry);
  if (list.size() > kKeptScores) list.resize(kKeptScores);
  MarkLatest(list, latest);
  WriteStore();
  Log::Info(Format("[Leaderboard] {0} ({1}): score {2} reported", board_name, *id, score));
  return true;
}

bool Leaderboard::ShowLeaderboard() const {
  if (!initialized_) {
    Log::Warning("[Leaderboard] Not signed in: no leaderboard to show");
    return false;
  }
  // Goes by the boards in the settings: scores stored under an identifier that no name points to
  // are not listed.
  for (const auto& [name, id] : settings().leaderboards) {
    std::string line = Format("[Leaderboard] {0}:", name);
    const auto it = scores_.find(id);
    if (it == scores_.end() || it->second.empty()) line += " no scores yet";
    // The test for a found board is part of the loop condition because a board without scores has
    // no list to measure.
    for (std::size_t i = 0; it != scores_.end() && i < it->second.size(); ++i)
      line += Format(" {0}. {1}", i + 1, it->second[i].score);
    Log::Info(line);
  }
  return true;
}

std::vector<std::int64_t> Leaderboard::LocalScores(std::string_view board_name) const {
  std::vector<std::int64_t> out;
  for (const auto& entry : LocalEntries(board_name)) out.push_back(entry.score);
  return out;
}

// Returns a copy, best first. An unknown board and a board without scores both give an empty list,
// as does asking before Initialize().
std::vector<LeaderboardEntry> Leaderboard::LocalEntries(std::string_view board_name) const {
  const auto id = settings().LeaderboardId(board_name);
  if (!id) return {};
  const auto it = scores_.find(*id);
  return it == scores_.end() ? std::vector<LeaderboardEntry>{} : it->second;
}

void Leaderboard::ReadStore() {
  StoredSettings* const store = StoredSettings::Current();
  if (!store) return;
  // Every score a text holds is read; anything else in it (edited or damaged) sends the
  // whole text aside (below), so that the next score written loses nothing of it.
  std::map<std::string_view, std::string> problems;
  auto note = [&](std::string_view key, std::string problem) { problems.try_emplace(key, std::move(problem)); };
  // The text under `key` when it is an object; nothing when it is empty (never written).
  auto parse = [&](std::string_view key) -> std::optional<JsonDocument> {
    const auto text = store->Get(key);
    if (!text || text->empty()) return std::nullopt;
    std::string error;
    auto document = JsonDocument::Read(*text, &error);
    if (!document) {
      note(key, Format("not JSON: {0}", error));
    } else if (!document->root().isObject()) {
      note(key, "not an object");
    } else {
      return document;
    }
    return std::nullopt;
  };
  const auto scores_text = parse(kStoreKey);
  const auto dated_text = parse(kEntriesKey);
  const auto latest_text = parse(kLatestKey);
  const JsonNode scores = scores_text ? scores_text->root() : JsonNode();
  const JsonNode dated = dated_text ? dated_text->root() : JsonNode();
  const JsonNode latest = latest_text ? latest_text->root() : JsonNode();
  auto add = [&](const std::string& id, std::vector<LeaderboardEntry> list) {
    std::sort(list.begin(), list.end(), Better);
    if (list.size() > kKeptScores) list.resize(kKeptScores);
    // Kept by a build that did not note the latest report: the highest number stands for it.
    std::uint64_t last = HighestOrder(list);
    if (const JsonNode noted = latest.Find(id)) {
      if (const auto order = noted.AsUint64()) last = std::max(last, *order);
      else note(kLatestKey, Format("\"{0}\" holds {1}, no number", id, noted.Text()));
    }
    MarkLatest(list, last);
    latest_[id] = last;
    scores_[id] = std::move(list);
  };
  for (const auto& [key, list] : scores.members()) {
    const std::string id(key);
    if (!list.isArray()) {
      note(kStoreKey, Format("\"{0}\" is no list", id));
      continue;
    }
    // The dated list stands for this board when it holds the same scores; otherwise the
    // plain list is the truth (written by a build that kept no dates) and has none.
    // The board keeps ten: a longer list was written by no game (nor is a score below 0).
    if (list.size() > kKeptScores)
      note(kStoreKey, Format("\"{0}\" holds {1} scores, more than the {2} kept", id, list.size(), kKeptScores));
    std::vector<LeaderboardEntry> plain;
    for (const JsonNode score : list.items()) {
      const auto value = score.AsInt64();
      if (value && *value < 0) {
        note(kStoreKey, Format("\"{0}\" holds the score {1}, below 0", id, score.Text()));
      } else if (value) {
        plain.push_back({*value, "", 0, false});
      } else {
        note(kStoreKey, Format("\"{0}\" holds {1}, no score", id, score.Text()));
      }
    }
    std::vector<LeaderboardEntry> with_dates;
    for (const JsonNode item : dated.Find(id).items()) {
      const auto score = item.Find("score").AsInt64();
      if (!score) {
        note(kEntriesKey, Format("\"{0}\" holds {1}, no score", id, item.Text()));
        continue;
      }
      LeaderboardEntry entry;
      entry.score = *score;
      if (const auto date = item.Find("date").AsString()) entry.date = *date;
      if (const auto order = item.Find("order").AsUint64()) entry.order = *order;
      with_dates.push_back(std::move(entry));
    }
    auto sorted_scores = [](std::vector<LeaderboardEntry> l) {
      std::vector<std::int64_t> out;
      for (const auto& e : l) out.push_back(e.score);
      std::sort(out.begin(), out.end(), std::greater<>());
      if (out.size() > kKeptScores) out.resize(kKeptScores);
      return out;
    };
    if (!with_dates.empty() && sorted_scores(with_dates) == sorted_scores(plain)) {
      add(id, std::move(with_dates));
    } else {
      // When these were reported is not known: none of them is the latest.
      add(id, std::move(plain));
      for (auto& entry : scores_[id]) entry.latest = false;
    }
  }
  for (const auto& [key, problem] : problems) {
    const std::string text = store->GetString(key);
    if (const auto kept = store->KeepAside(key, text)) {
      Log::Warning(Format("[Leaderboard] The kept scores under \"{0}\" cannot all be read ({1}); the text is kept "
                          "under the key \"{2}\" and the scores that could be read go on",
                          key, problem, *kept));
    } else {
      Log::Error(Format("[Leaderboard] The kept scores under \"{0}\" cannot all be read ({1}) and could not be "
                        "kept aside",
                        key, problem));
    }
  }
}

void Leaderboard::WriteStore() const {
  StoredSettings* const store = StoredSettings::Current();
  if (!store) return;
  JsonTextWriter plain, dated, latest;
  plain.BeginObject();
  dated.BeginObject();
  latest.BeginObject();
  for (const auto& [id, order] : latest_) latest.Member(id, order);
  for (const auto& [id, list] : scores_) {
    plain.Key(id);
    plain.BeginArray();
    dated.Key(id);
    dated.BeginArray();
    for (const auto& entry : list) {
      plain.Int64(entry.score);
      dated.BeginObject();
      dated.Member("score", entry.score);
      dated.Member("date", entry.date);
      dated.Member("order", entry.order);
      dated.EndObject();
    }
    plain.EndArray();
    dated.EndArray();
  }
  plain.EndObject();
  dated.EndObject();
  latest.EndObject();
  store->SetString(kStoreKey, plain.Finish());
  store->SetString(kEntriesKey, dated.Finish());
  store->SetString(kLatestKey, latest.Finish());
}

}  // namespace Platform::Services
