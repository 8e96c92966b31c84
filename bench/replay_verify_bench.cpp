// The cost of refereeing a replay: the strong-bot game kept in bench/replays/ (seed 7, to
// level 176, 170 balls at the end) verified as the world board verifies a score, with
// VerifyReplayText in this process. Prints
//   replay-verify turns=N frames=F cpu_ms=X frames_per_cpu_s=Y
// (frames: the game's frames of play the replay holds; CPU time of this process).
// VOLLEY_VERIFY_REPLAY=FILE verifies another file (tests/replay/kept/ has a game to level
// 186). Once per process: the game's objects are process-wide, so the benchmark runs one
// iteration.
//
// The replay was recorded by the game itself, and plays again to the same line whenever
// the rules are unchanged:
//   volley --headless --autoplay 1 --bot strong --seed 7 --data-dir DIR
//   cp DIR/replays/replay-*.txt bench/replays/strong_bot_seed7.txt
// (late_game_bench.cpp holds the line it ends on).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/replay_file.h"
#include "replay/replay_verify.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

std::string ReplayFile() {
  if (const char* file = std::getenv("VOLLEY_VERIFY_REPLAY"); file && *file) return file;
  return VOLLEY_BENCH_DIR "/replays/strong_bot_seed7.txt";
}

void BM_VerifyKeptReplay(benchmark::State& state) {
  const std::string file = ReplayFile();
  std::string error;
  const auto text = Client::Replay::ReadFile(file, &error);
  if (!text) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    const double start = CpuSeconds();
    const Client::Replay::Verdict verdict = Client::Replay::VerifyReplayText(*text);
    const double cpu = CpuSeconds() - start;
    if (!verdict.verified) {
      state.SkipWithError(verdict.reason.c_str());
      return;
    }
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["frames_per_cpu_s"] = cpu > 0 ? static_cast<double>(verdict.frames) / cpu : 0;
    std::printf("replay-verify turns=%d frames=%llu cpu_ms=%.0f frames_per_cpu_s=%.0f\n", verdict.turns,
                static_cast<unsigned long long>(verdict.frames), cpu * 1000,
                cpu > 0 ? static_cast<double>(verdict.frames) / cpu : 0);
  }
}

BENCHMARK(BM_VerifyKeptReplay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
