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

class VerifyPool {
 public:
  VerifyPool(Store& store, Metrics& metrics, VerifyLimits limits, int workers);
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

  Store& store_;
  Metrics& metrics_;
  VerifyLimits limits_;
  int worker_count_;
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
