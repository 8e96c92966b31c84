// The strong bot plays seeded games to the loss, headless as in `volley --headless
// --autoplay N --bot strong --seed 1`: its mean level, and the CPU time of a turn, the
// copies of the game it tries its aims on included. VOLLEY_STRONG_GAMES sets the number
// of games (2 unless set; the bot's figures on the README are of 20). It prints
//   strong-bot cpu_ms_per_turn=X wall_ms_per_turn=Y
// with four copies at a time: the CPU time of the whole process and its copies per turn,
// and the wall-clock time per turn (about X / 4 when four cores are free).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/autoplay.h"
#include "game_bench_world.h"

namespace {

double CpuSeconds() {
  double total = 0;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    total += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  return total;
}

int Games() {
  const char* text = std::getenv("VOLLEY_STRONG_GAMES");
  const int games = text ? std::atoi(text) : 2;
  return games > 0 ? games : 2;
}

void BM_StrongBotGames(benchmark::State& state) {
  const int games = Games();
  double levels = 0, turns = 0, cpu = 0, wall = 0;
  for (auto _ : state) {
    auto world = std::make_unique<VolleyBench::GameBenchWorld>(1);
    Client::App::Autoplay bot;
    bot.SetOutput(nullptr);
    bot.SetBot(Client::App::Autoplay::Bot::Strong);
    bot.SetTrialCopies(4);
    bot.Attach(world->engine(), games, 1, nullptr);
    const double start = CpuSeconds();
    const auto wall_start = std::chrono::steady_clock::now();
    while (bot.AfterFrame(world->engine())) world->Frame();
    cpu += CpuSeconds() - start;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    if (bot.failed()) {
      state.SkipWithError(bot.error().c_str());
      break;
    }
    for (const auto& report : bot.reports()) {
      levels += report.level;
      turns += report.turns;
    }
  }
  const double played = static_cast<double>(games) * static_cast<double>(state.iterations());
  state.counters["level_mean"] = played > 0 ? levels / played : 0;
  state.counters["cpu_ms_per_turn"] = turns > 0 ? cpu * 1000 / turns : 0;
  std::printf("strong bot: mean level %.2f over %d games (--seed 1), CPU time per turn %.1f ms\n",
              played > 0 ? levels / played : 0, games, turns > 0 ? cpu * 1000 / turns : 0);
  std::printf("strong-bot cpu_ms_per_turn=%.1f wall_ms_per_turn=%.1f\n", turns > 0 ? cpu * 1000 / turns : 0,
              turns > 0 ? wall * 1000 / turns : 0);
  std::fflush(stdout);
}

BENCHMARK(BM_StrongBotGames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
