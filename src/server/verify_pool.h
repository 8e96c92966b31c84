#pragma once
// The workers that take replays from the store's queue and verify them, each in a child
// process. The queue lives in the store, so workers of every server process share it; a
// worker that finds it empty looks again after a short wait, or at once when this process
// queued something.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/child_verifier.h"
#include "server/metrics.h"
#include "server/store.h"

namespace Server {

// How many times a replay is taken up before it is refused: a hold runs out only when its
// worker died (the server killed), so a replay that keeps ending like that is suspect.
inline constexpr int kMaxAttempts = 3;

// The verdict on a held replay, under this server's rules for the issued game.
Outcome Judge(const Job& job, const ChildRun& run, RefusedFor* why);

// How the workers share the queue's lanes: a replay of more than `long_bytes` is a long one,
// and at most `long_workers` of this process's workers verify long ones at a time (0: half
// of them, at least one). The others keep to short ones, so these are verified promptly
// however many long ones wait.
struct LaneSettings {
  std::int64_t long_bytes = 4 << 10;
  int long_workers = 0;
};

// The long lane's width for `workers` workers under `lanes`: at least one, at most all.
int LongWorkers(const LaneSettings& lanes, int workers);

class VerifyPool {
 public:
  VerifyPool(Store& store, Metrics& metrics, VerifyLimits limits, int workers, LaneSettings lanes = {});
  ~VerifyPool();
  void Start();
  void Wake();
  // Takes no more replays, kills the verifications in flight after `drain_seconds` and puts
  // them back in the queue, and joins the workers.
  void Stop(int drain_seconds);
  // How long a hold lasts: a verification's wall-clock limit and some. The child dies with
  // its server, so a hold outlives no verification.
  std::int64_t LeaseSeconds() const { return limits_.wall_seconds + 5; }

 private:
  void Work();
  bool VerifyOne(const std::string& claim);
  // Takes one of the long lane's places when one is free.
  bool ReserveLong();

  Store& store_;
  Metrics& metrics_;
  VerifyLimits limits_;
  int worker_count_;
  std::int64_t long_bytes_;
  int long_workers_;
  std::atomic<int> long_in_flight_{0};
  std::string executable_;
  std::string instance_;
  std::atomic<std::uint64_t> claims_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> kill_in_flight_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> workers_;
};

}  // namespace Server
