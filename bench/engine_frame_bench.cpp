// One frame of the engine's loop with a busy play field: 1,000 active components that
// override Update and 1,000 routines that wait a frame at a time. Target: a median of at
// most 50 microseconds per frame.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

struct Ticker : Platform::Component {
  int updates = 0;
  int resumes = 0;
  void Update() override { ++updates; }
};

Platform::Routine EveryFrame(Ticker& ticker) {
  for (;;) {
    co_await Platform::NextFrame{};
    ++ticker.resumes;
  }
}

void BM_EngineFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Platform::Engine engine(1);
  std::vector<Ticker*> tickers;
  for (int i = 0; i < count; ++i) {
    Ticker& ticker = engine.CreateGameObject("ticker").AddComponent<Ticker>();
    ticker.StartCoroutine(EveryFrame(ticker));
    tickers.push_back(&ticker);
  }
  engine.Frame(1.f / 60);  // Start runs once, outside the measured frames
  for (auto _ : state) engine.Frame(1.f / 60);
  benchmark::DoNotOptimize(tickers.front()->updates);
  if (tickers.front()->resumes != tickers.front()->updates) state.SkipWithError("a routine missed a frame");
  state.counters["components"] = count;
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
