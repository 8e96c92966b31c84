// The settings files (the first byte picks which): the packaged settings.json, the kept
// leaderboard text, and the raw bytes of settings.db. settings.json and the leaderboard
// text never stop the game; a score report after any leaderboard text keeps ten scores at
// most, best first. Any settings.db opens, or is put aside whole and a fresh store starts;
// either way the store then saves.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "fuzz_world.h"
#include "platform/services/app_settings.h"
#include "platform/services/leaderboard.h"

namespace {

namespace fs = std::filesystem;

void SettingsJson(std::string_view text) {
  const Platform::AppSettings settings = Platform::AppSettings::Parse(text, "settings.json");
  (void)settings.LeaderboardId("Ranking");
}

void LeaderboardText(std::string_view text) {
  static const auto store = Platform::StoredSettings::InMemory();
  Platform::StoredSettings::SetCurrent(store.get());
  store->SetString(Platform::Services::Leaderboard::kStoreKey, text);
  Platform::Services::Leaderboard board;
  board.Initialize();
  if (board.ReportScore("Ranking", 500)) {
    const auto scores = board.LocalScores("Ranking");
    if (scores.empty() || scores.size() > Platform::Services::Leaderboard::kKeptScores ||
        !std::is_sorted(scores.begin(), scores.end(), std::greater<>()))
      VolleyFuzz::Fail("the kept scores are ten at most, best first");
  }
  Platform::StoredSettings::SetCurrent(nullptr);
  for (const std::string& key : store->Keys()) store->DeleteKey(key);  // texts kept aside too
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SettingsDb(std::string_view bytes) {
  // In memory where the system has a place for it: every run commits to the disk.
  static const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  static const fs::path dir = base / ("volley-fuzz-db-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "settings.db", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  auto store = Platform::StoredSettings::Open(dir, &error);
  if (!store) VolleyFuzz::Fail("any settings.db opens or is put aside", error);
  // Nothing lost: a settings.db put aside ("settings.db.broken-<time>") holds the bytes whole.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("settings.db.broken-") && ReadAll(entry.path()) != bytes)
      VolleyFuzz::Fail("a settings.db put aside is kept whole", name);
  }
  store->SetString("fuzz", "value");
  if (!store->Save()) VolleyFuzz::Fail("the store saves after it opened");
  store.reset();
  fs::remove_all(dir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silent = (VolleyFuzz::SilenceLog(), true);
  (void)silent;
  if (size == 0) return 0;
  const std::string_view rest = VolleyFuzz::AsText(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: SettingsJson(rest); break;
    case 1: LeaderboardText(rest); break;
    default: SettingsDb(rest); break;
  }
  return 0;
}
