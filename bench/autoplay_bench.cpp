// The bot plays seeded games to the loss, the whole game running headless as in
// `volley --headless --autoplay`: frames and turns per second of CPU time.
#include <benchmark/benchmark.h>

#include <ctime>

#include "app/autoplay.h"
#include "game_bench_world.h"

namespace {

// Counts the CPU time of all the process's threads, so time spent waiting is left out; 2 s and
// 500000000 ns give 2.5.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BotGameToTheLoss(benchmark::State& state) {
  std::uint64_t seed = 1;
  double frames = 0, turns = 0, levels = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<VolleyBench::GameBenchWorld>(seed);
    Client::App::Autoplay bot;
    bot.SetOutput(nullptr);
    bot.Attach(world->engine(), 1, seed, nullptr);
    state.ResumeTiming();
    const double start = CpuSeconds();
    while (bot.AfterFrame(world->engine())) world->Frame();
    cpu += CpuSeconds() - start;
    state.PauseTiming();
    // front() below needs at least one report, so a game without one ends the run before it
    // reaches the totals.
    if (bot.failed() || bot.reports().empty()) {
      state.SkipWithError(bot.error().c_str());
      break;
    }
    const auto& report = bot.reports().front();
    frames += static_cast<double>(report.frames);
    turns += report.turns;
    levels += report.level;
    ++seed;
    // Destroyed while the timer is paused; left to the end of the scope, the teardown would be
    // timed.
    world.reset();
    state.ResumeTiming();
  }
  const double games = static_cast<double>(state.iterations());
  // Totals are divided, so longer games weigh more: 100 frames in 1 s and 900 in 3 s give 250, not
  // 200.
  state.counters["frames_per_cpu_s"] = cpu > 0 ? frames / cpu : 0;
  state.counters["turns_per_cpu_s"] = cpu > 0 ? turns / cpu : 0;
  state.counters["level_mean"] = games > 0 ? levels / games : 0;
  state.counters["frames_mean"] = games > 0 ? frames / games : 0;
}

BENCHMARK(BM_BotGameToTheLoss)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
