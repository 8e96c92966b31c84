/*
 * Counts rewards over a sliding hour. Recent loads the kept times, from the store or else from
 * memory, and drops those 3600 seconds old or more; Left and WaitSeconds work from that list.
 * Record writes the same list back with the present time added, which also prunes it.
 */
#include "platform/services/reward_limit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/stored_settings.h"

namespace Platform::Services {

std::vector<std::int64_t> RewardLimit::Recent() const {
  std::vector<std::int64_t> times;
  if (const StoredSettings* store = StoredSettings::Current()) {
    const auto text = store->Get(kStoreKey);
    if (text && !text->empty()) {
      const auto list = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
      if (list.is_array()) {
        for (const auto& item : list)
          if (item.is_number_integer()) times.push_back(item.get<std::int64_t>());
      } else {
        Log::Warning("[Ads] The kept free-coin rewards do not parse; counting from none");
      }
    }
  } else {
    times = memory_;
  }
  const std::int64_t now = Now();
  for (auto& t : times) t = std::min(t, now);
  std::erase_if(times, [now](std::int64_t t) { return now - t >= kWindowSeconds; });
  std::sort(times.begin(), times.end());
  return times;
}

int RewardLimit::Left() const { return std::max(0, per_hour_ - static_cast<int>(Recent().size())); }

std::int64_t RewardLimit::WaitSeconds() const {
  const auto times = Recent();
  if (static_cast<int>(times.size()) < per_hour_) return 0;
  // With a limit of 0 or less no reward ever fits, and the index below would run past the end.
  if (per_hour_ <= 0 || times.empty()) return kWindowSeconds;
  // The reward that has to leave the hour before another fits.
  const std::int64_t oldest = times[times.size() - static_cast<std::size_t>(per_hour_)];
  // With a limit of 3 and times 100, 200, 300, 400, the index is 4 - 3 = 1, so at 1000 the wait is
  // 200 + 3600 - 1000 = 2800.
  return std::max<std::int64_t>(1, oldest + kWindowSeconds - Now());
}

void RewardLimit::Record() {
  auto times = Recent();
  times.push_back(Now());
  if (StoredSettings* store = StoredSettings::Current()) {
    store->SetString(kStoreKey, nlohmann::json(times).dump());
    store->Save();
  } else {
    memory_ = std::move(times);
  }
}

}  // namespace Platform::Services
