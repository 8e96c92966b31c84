/*
 * Runs worker threads that claim replays from the store, verify each in a child process and settle
 * the outcome. Work loops over VerifyOne, which reserves a place for a long replay, claims a job,
 * runs the child and lets Judge turn the run into an outcome. The workers share atomic counters
 * and flags, while the mutex and condition variable serve their waiting and the shutdown. Start
 * comes before Stop, and a stopped pool cannot be started again because stopping_ is never
 * cleared.
 */
#include "server/verify_pool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "server/secrets.h"

namespace Server {
namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A reason is shown to players and written to the log: one line of printable text, short
// enough that it cannot carry much of the replay it is about.
std::string OneShortLine(std::string text) {
  constexpr std::size_t kMaxReason = 240;
  // The cast matters where char is signed: bytes of 0x80 and above would compare as negative and
  // be blanked, which would destroy UTF-8 text.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  if (text.size() > kMaxReason) {
    // Steps back while the first dropped byte is a UTF-8 continuation byte, so no character is
    // split. If a three-byte character starts at byte 239, the cut moves from 240 to 239 and drops
    // it whole.
    std::size_t cut = kMaxReason;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  return text;
}

}  // namespace

// The checks run in order and the first that fails decides the reason. The seed and the draws are
// looked at only once the referee has accepted the replay. *why is written only on a refusal, so
// the caller must not read it for a verified outcome.
Outcome Judge(const Job& job, const ChildRun& run, RefusedFor* why) {
  Outcome outcome;
  outcome.seconds = run.seconds;
  if (!run.finished) {
    *why = RefusedFor::Limits;
    outcome.reason = run.failure;
    return outcome;
  }
  const ChildVerdict& verdict = run.verdict;
  if (!verdict.verified) {
    *why = RefusedFor::Referee;
    outcome.reason = verdict.reason.empty() ? "the referee refused the replay" : OneShortLine(verdict.reason);
    return outcome;
  }
  if (verdict.first_draws != 0) {
    *why = RefusedFor::NotFresh;
    outcome.reason = "the game did not begin on a fresh seed";
    return outcome;
  }
  if (verdict.seed != job.seed) {
    *why = RefusedFor::Seed;
    outcome.reason = "the replay is of seed " + std::to_string(verdict.seed) + ", not the seed " +
                     std::to_string(job.seed) + " issued for this game";
    return outcome;
  }
  outcome.verified = true;
  outcome.score = verdict.score;
  outcome.level = verdict.level;
  outcome.turns = verdict.turns;
  outcome.frames = verdict.frames;
  return outcome;
}

// With no width set, 5 workers give 2 and 1 worker gives 0, which is raised to 1. A set width of 9
// with 4 workers is cut to 4.
int LongWorkers(const LaneSettings& lanes, int workers) {
  workers = std::max(workers, 1);
  const int wanted = lanes.long_workers > 0 ? lanes.long_workers : workers / 2;
  return std::clamp(wanted, 1, workers);
}

// Starts no threads. The random instance_ prefixes this pool's claims, so that they differ from
// those of other processes on the same store.
VerifyPool::VerifyPool(Store& store, Metrics& metrics, VerifyLimits limits, int workers, LaneSettings lanes)
    : store_(store),
      metrics_(metrics),
      limits_(limits),
      worker_count_(std::max(workers, 1)),
      long_bytes_(lanes.long_bytes),
      long_workers_(LongWorkers(lanes, workers)),
      executable_(SelfExecutable()),
      instance_(RandomHex(8)) {}

// Joins workers that are still running, since destroying a joinable std::thread ends the program.
// After an earlier Stop this does nothing.
VerifyPool::~VerifyPool() { Stop(0); }

void VerifyPool::Start() {
  for (int i = 0; i < worker_count_; ++i) workers_.emplace_back([this] { Work(); });
}

// Takes no lock, so a worker just about to wait can miss the call; its wait is bounded, so it
// still looks again within half a second.
void VerifyPool::Wake() { wake_.notify_all(); }

void VerifyPool::Stop(int drain_seconds) {
  if (workers_.empty()) return;
  stopping_ = true;
  wake_.notify_all();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(drain_seconds);
  // join has no time limit, so a separate thread watches the deadline and raises the kill flag
  // while this one waits for the workers.
  std::thread killer([&] {
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, deadline, [&] { return kill_in_flight_.load(); });
    kill_in_flight_ = true;
  });
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  {
    // Setting the flag under the mutex keeps it from falling between the killer's test and its
    // wait. The killer then wakes at once, without sitting out the rest of the drain time.
    std::lock_guard lock(mutex_);
    kill_in_flight_ = true;
  }
  wake_.notify_all();
  killer.join();
}

void VerifyPool::Work() {
  while (!stopping_) {
    bool worked = false;
    // An exception leaving a thread function would end the whole server. Here it is logged, and
    // worked stays false, so the worker pauses before it tries again.
    try {
      worked = VerifyOne(instance_ + "-" + std::to_string(++claims_));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "volley-server: verification worker: %s\n", error.what());
    }
    if (worked) continue;
    std::unique_lock lock(mutex_);
    // Has no predicate because an early wake-up costs only one more look at the queue.
    wake_.wait_for(lock, std::chrono::milliseconds(500));
  }
}

bool VerifyPool::ReserveLong() {
  int busy = long_in_flight_.load();
  // A failed exchange reloads busy, so the limit is tested again against the current count before
  // each new try.
  while (busy < long_workers_)
    if (long_in_flight_.compare_exchange_weak(busy, busy + 1)) return true;
  return false;
}

// Returns true when a job was taken, whatever became of it, so that Work asks again without
// waiting. False means that the queue had nothing for this worker or the pool is stopping.
bool VerifyPool::VerifyOne(const std::string& claim) {
  if (stopping_) return false;
  // A place in the long lane is taken before asking, so that two workers asking at once
  // cannot both take the last one; it is given back unless a long replay came.
  bool holds_long = ReserveLong();
  // Gives the place back on every way out, exceptions included. It refers to holds_long itself, so
  // clearing that variable prevents a second decrement.
  struct LongPlace {
    std::atomic<int>& in_flight;
    bool& held;
    ~LongPlace() {
      if (held) --in_flight;
    }
  } place{long_in_flight_, holds_long};
  const std::optional<Job> job = store_.Claim(claim, Now(), LeaseSeconds(), Lanes{long_bytes_, holds_long});
  if (!job) return false;
  // A replay of exactly long_bytes_ counts as short. Its place is freed before the verification,
  // so another worker can take a long replay meanwhile.
  if (holds_long && static_cast<std::int64_t>(job->replay.size()) <= long_bytes_) {
    holds_long = false;
    --long_in_flight_;
  }
  RefusedFor why = RefusedFor::Referee;
  Outcome outcome;
  // An attempts count of 3 still runs the child; 4 is refused without running it.
  if (job->attempts > kMaxAttempts) {
    why = RefusedFor::Attempts;
    outcome.reason = "verification was cut short " + std::to_string(kMaxAttempts) + " times";
  } else {
    const ChildRun run = VerifyInChild(executable_, job->replay, limits_, kill_in_flight_);
    // An interrupted run says nothing about the replay, so the job is released with no verdict,
    // log line or metric.
    if (run.interrupted) {
      store_.Release(*job);
      return true;
    }
    outcome = Judge(*job, run, &why);
  }
  if (!store_.Settle(*job, outcome, Now())) return true;  // the hold ran out: another worker has it
  std::fprintf(stderr, "settled %s %s in %.2fs%s%s\n", job->game_id.c_str(), outcome.verified ? "verified" : "refused",
               outcome.seconds, outcome.verified ? "" : ": ", outcome.verified ? "" : outcome.reason.c_str());
  if (outcome.verified)
    metrics_.CountVerified(outcome.seconds);
  else
    metrics_.CountRefused(why, outcome.seconds);
  return true;
}

}  // namespace Server
