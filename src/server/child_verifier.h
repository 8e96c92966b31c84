#pragma once
// Runs one verification in a child process of this program (its hidden --verify-child
// mode), so that a replay that crashes, hangs or eats memory in the player harms nothing
// else: the child has CPU-time and memory limits, is killed when its wall-clock time runs
// out or the server dies, and answers only through a pipe.
#include <atomic>
#include <cstddef>
#include <string>

#include "server/verdict.h"

namespace Server {

struct VerifyLimits {
  int wall_seconds = 300;
  int cpu_seconds = 300;
  std::size_t memory_bytes = std::size_t{2} << 30;
  std::size_t max_replay_bytes = std::size_t{4} << 20;
};

struct ChildRun {
  bool finished = false;     // the child gave a verdict
  bool interrupted = false;  // stopped because the server is stopping: try again later
  std::string failure;       // why there is no verdict (time, memory, a crash)
  ChildVerdict verdict;
  double seconds = 0;
};

// The program that runs verifications: this one, as it is on disk.
std::string SelfExecutable();

// `stop` is looked at while the child runs; once set the child is killed and the run
// comes back interrupted.
ChildRun VerifyInChild(const std::string& executable, const std::string& replay, const VerifyLimits& limits,
                       const std::atomic<bool>& stop);

}  // namespace Server
