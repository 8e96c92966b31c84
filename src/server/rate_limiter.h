#pragma once
// Token buckets by key ("signup:<address>", "game:<player>", ...): each holds up to an hour's
// allowance and refills evenly over the hour. Kept in the process: with several server
// processes behind a proxy, each one limits what reaches it.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 when allowed (a token is taken), else the seconds to wait before asking again.
  int Take(const std::string& key, int per_hour, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  void Prune(Clock::time_point now);

  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point pruned_at_{};
};

}  // namespace Server
