#pragma once
// The server's counters, shown at /metrics in the Prometheus text format.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Server {

// Why a replay was refused, as a label with few values; the full reason is the game's.
enum class RefusedFor { Referee, Seed, NotFresh, Limits, Attempts };
const char* RefusedLabel(RefusedFor why);

class Metrics {
 public:
  void CountRequest(int status);
  void CountSubmission() { ++submissions_; }
  void CountVerified(double seconds);
  void CountRefused(RefusedFor why, double seconds);
  // The text; `queue_depth` is read from the store, which every process shares.
  std::string Text(std::int64_t queue_depth);

 private:
  void Observe(double seconds);

  static constexpr std::array<double, 10> kBuckets = {0.1, 0.25, 0.5, 1, 2.5, 5, 10, 30, 60, 300};
  std::mutex mutex_;
  std::map<int, std::uint64_t> requests_;
  std::atomic<std::uint64_t> submissions_{0};
  std::uint64_t verified_ = 0;
  std::map<RefusedFor, std::uint64_t> refused_;
  std::array<std::uint64_t, kBuckets.size()> bucket_counts_{};
  std::uint64_t seconds_count_ = 0;
  double seconds_sum_ = 0;
};

}  // namespace Server
