#include "replay/replay_store.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "replay/replay_file.h"

namespace Client::Replay {
namespace fs = std::filesystem;

namespace {

bool IsFinishedName(const std::string& name) {
  // The prefix and the ending take 11 characters, so at least one more must stand between them.
  // The playing file fails on the prefix and is never pruned.
  return name.size() > 11 && name.rfind("replay-", 0) == 0 && name.substr(name.size() - 4) == ".txt";
}

// The number a finished replay's name ends with ("replay-<stamp>-<n>.txt"), and whether it is
// a store number: six digits or more, one more than the highest in the folder when it was
// stored, so it gives the order the games finished in, whatever the clock did. Names of three
// digits (the first free one within their second) come from earlier builds.
struct NameNumber {
  unsigned long long n = 0;
  bool in_order = false;
};

NameNumber NumberOf(const std::string& name) {
  NameNumber number;
  const std::string stem = name.substr(0, name.size() - 4);
  const std::size_t dash = stem.rfind('-');
  if (dash == std::string::npos) return number;
  const std::string digits = stem.substr(dash + 1);
  if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
    return number;
  number.n = std::stoull(digits);
  number.in_order = digits.size() >= 6;
  return number;
}

bool FinishedEarlier(const fs::path& a, const fs::path& b) {
  const std::string name_a = a.filename().string(), name_b = b.filename().string();
  const NameNumber x = NumberOf(name_a), y = NumberOf(name_b);
  if (x.in_order != y.in_order) return y.in_order;  // the earlier builds' names come first
  if (x.in_order && x.n != y.n) return x.n < y.n;
  // Earlier names begin with the time they were stored.
  return name_a < name_b;
}

}  // namespace

fs::path ReplayFolder(const fs::path& data_dir) { return data_dir / "replays"; }

bool WriteWhole(const fs::path& file, const std::string& text, std::string* error, Platform::FileSync sync) {
  std::error_code ec;
  // The replays folder only: a data folder that has gone is not made up again here.
  fs::create_directory(file.parent_path(), ec);
  return Platform::WriteFileAtomically(file, text, sync, error);
}

std::vector<fs::path> FinishedReplays(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsFinishedName(it->path().filename().string())) files.push_back(it->path());
  std::sort(files.begin(), files.end(), FinishedEarlier);
  return files;
}

std::optional<int> ResultScore(const fs::path& file) {
  std::string error;
  const auto text = ReadFile(file.string(), &error);
  if (!text) return std::nullopt;
  const auto replay = Parse(*text, &error);
  if (!replay) return std::nullopt;
  const std::size_t at = replay->result.find("\"score\":");
  if (at == std::string::npos) return std::nullopt;
  try {
    // Skips the 8 characters of the key: from "score":42, the number is read up to the comma as
    // 42. No digits or a number too large for an int throws, which answers none.
    return std::stoi(replay->result.substr(at + 8));
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<fs::path> StoreFinished(const fs::path& folder, const std::string& text, const std::string& stamp,
                                      std::string* error) {
  std::error_code ec;
  fs::create_directory(folder, ec);
  // The latest game is always kept, so the highest number in the folder is never given again.
  unsigned long long next = 1;
  for (const fs::path& kept : FinishedReplays(folder))
    if (const NameNumber number = NumberOf(kept.filename().string()); number.in_order) next = number.n + 1;
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%06llu", next);
  const fs::path file = folder / ("replay-" + stamp + "-" + suffix + ".txt");
  // A finished game is written once, and may be the player's best: on the disk before it counts as kept.
  if (!WriteWhole(file, text, error, Platform::FileSync::Durable)) return std::nullopt;
  Prune(folder);
  return file;
}

void Prune(const fs::path& folder) {
  const std::vector<fs::path> files = FinishedReplays(folder);
  // Also keeps the unsigned subtraction below from wrapping round.
  if (files.size() <= static_cast<std::size_t>(kKeptLatest)) return;
  // An index past the end means no score has been read yet, so even a score of 0 or less can
  // become the best.
  std::size_t best = files.size();
  int best_score = 0;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const auto score = ResultScore(files[i]); score && (best == files.size() || *score > best_score)) {
      best = i;
      best_score = *score;
    }
  // With 13 files the first 3 are up for removal; if the best is one of them, 11 files stay.
  const std::size_t first_kept = files.size() - kKeptLatest;
  std::error_code ec;
  for (std::size_t i = 0; i < first_kept; ++i)
    if (i != best) fs::remove(files[i], ec);
}

}  // namespace Client::Replay
