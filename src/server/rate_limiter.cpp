/*
 * Rations calls per key under one mutex: a key's first call finds a full bucket, and later calls
 * add what time has refilled before trying to take a token.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace Server {

int RateLimiter::Take(const std::string& key, int per_hour, Clock::time_point now) {
  if (per_hour <= 0) return 0;  // no limit
  const double capacity = per_hour;
  const double per_second = per_hour / 3600.0;
  std::lock_guard lock(mutex_);
  Prune(now);
  auto [found, fresh] = buckets_.try_emplace(key, Bucket{capacity, now});
  Bucket& bucket = found->second;
  if (!fresh) {
    const double elapsed = std::chrono::duration<double>(now - bucket.at).count();
    bucket.tokens = std::min(capacity, bucket.tokens + elapsed * per_second);
    bucket.at = now;
  }
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  // With 1800 an hour and 0.25 tokens left, 0.75 / 0.5 per second is 1.5, so the answer is 2
  // seconds.
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / per_second)));
}

// Buckets untouched for an hour are full again: forgetting them changes nothing.
void RateLimiter::Prune(Clock::time_point now) {
  // Runs under the lock Take holds, and sweeps the map at most once a minute.
  if (now - pruned_at_ < std::chrono::minutes(1)) return;
  pruned_at_ = now;
  std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.at > std::chrono::hours(1); });
}

}  // namespace Server
