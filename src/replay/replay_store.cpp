/*
 * Keeps the replay files on disk. A finished replay gets a free name, is written whole through a
 * temporary file, and only then is the folder pruned, so the new file counts among the latest.
 * Pruning relies on names that sort by time and on the score read back out of each file. Failures
 * come back as false or an empty optional, not as exceptions of the file calls that take an error
 * code.
 */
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

}  // namespace

fs::path ReplayFolder(const fs::path& data_dir) { return data_dir / "replays"; }

bool WriteWhole(const fs::path& file, const std::string& text, std::string* error) {
  std::error_code ec;
  // The replays folder only: a data folder that has gone is not made up again here.
  fs::create_directory(file.parent_path(), ec);
  // Beside the target, so the rename stays within one folder.
  const fs::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, so that a write error still held in the buffer shows. The block
    // then closes the stream ahead of the rename.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    // Reuses ec, so the message has to be made before this.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::vector<fs::path> FinishedReplays(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsFinishedName(it->path().filename().string())) files.push_back(it->path());
  // The names begin with the time they were stored, so their order is the order of play.
  std::sort(files.begin(), files.end());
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
  fs::path file;
  // Games stored under the same stamp get -001, -002 and so on; the leading zeros keep them in
  // order when sorted by name.
  for (int n = 1; n < 1000; ++n) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%03d", n);
    file = folder / ("replay-" + stamp + "-" + suffix + ".txt");
    if (!fs::exists(file, ec)) break;
  }
  if (!WriteWhole(file, text, error)) return std::nullopt;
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
