#pragma once
// How often the free-coins advertisement may reward: at most `per hour` rewards in any
// hour. The times of the rewards of the last hour are kept in the current stored settings
// under "_free_coin_rewards_" as a JSON list of seconds since 1970, so the limit holds
// across restarts; without a store it holds for the run only. Of a damaged list the whole
// numbers still count; the next reward keeps the damaged text aside before it writes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Platform::Services {

class RewardLimit {
 public:
  static constexpr std::string_view kStoreKey = "_free_coin_rewards_";
  static constexpr std::int64_t kWindowSeconds = 3600;

  explicit RewardLimit(int per_hour) : per_hour_(per_hour) {}

  int perHour() const { return per_hour_; }
  // Rewards still allowed now.
  int Left() const;
  bool Available() const { return Left() > 0; }
  // Seconds until the next reward is allowed; 0 while one is.
  std::int64_t WaitSeconds() const;
  // A reward given now.
  void Record();

  // Seconds since 1970 now (the system clock unless replaced, e.g. by a test).
  void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
  std::int64_t Now() const { return clock_(); }

 private:
  // The kept rewards of the last hour, oldest first. A time ahead of now (the clock was
  // put back) counts as now, so the limit cannot be stretched by it for long.
  std::vector<std::int64_t> Recent() const;

  int per_hour_;
  std::vector<std::int64_t> memory_;  // when there is no store
  std::function<std::int64_t()> clock_ = [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
  };
};

}  // namespace Platform::Services
