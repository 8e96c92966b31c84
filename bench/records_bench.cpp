// The game text of a busy game (63 bricks, the 7 x 9 field full, and 300 balls), written
// after every turn and read at every resume and continue. Target, median: writing at most
// 30 us. Reading (nlohmann's parser) happens once per start, resume or continue; it is
// measured, with no budget: a tenth of a millisecond there is nothing a player sees.
#include <benchmark/benchmark.h>

#include <memory>

#include "definition/definition_data_manager.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/stored_settings.h"
#include "records/game/ball_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game/stage_info_manager.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/user_info_manager.h"

namespace {

using namespace Client::Info;

// The main scene's registries on the shipped tables, a game in progress filled up.
class BusyGame {
 public:
  BusyGame() : engine_(1), settings_(Platform::StoredSettings::InMemory()) {
    Platform::Resources::SetRoot(VOLLEY_SOURCE_ASSETS);
    Platform::StoredSettings::SetCurrent(settings_.get());
    Platform::GameObject& main = engine_.CreateGameObject("Main");
    auto& tables = main.AddComponent<Client::Data::DefinitionDataManager>();
    tables.Init();
    ok_ = tables.Load();
    auto& options = main.AddComponent<GameOptionInfoManager>();
    auto& users = main.AddComponent<UserInfoManager>();
    games_ = &main.AddComponent<GameInfoManager>();
    options.Init();
    users.Init();
    games_->Init();
    options.DefaultSetting();
    users.DefaultSetting();
    games_->CreateGame();
    auto& balls = *GameInfo<Game::BallInfoManager>::instance;
    while (balls.GetCountOfBallInfo() < 300) balls.CreateBallInfo();
    auto& bricks = *GameInfo<Game::BrickInfoManager>::instance;
    for (int row = 1; row <= 9; ++row) {
      for (int column = 1; column <= 7; ++column) {
        Game::BrickInfo* brick = bricks.CreateBrickInfo(column == 4 ? 2 : 1);
        if (brick == nullptr) continue;
        brick->SetTilePos({static_cast<float>(column), static_cast<float>(row)});
        brick->SetHp(100 + row * 7 + column);
      }
    }
    GameInfo<Game::StageInfoManager>::instance->selectedStageInfo()->LevelUp(120);
    ok_ = ok_ && bricks.GetCountOfBrickInfo() == 63 && balls.GetCountOfBallInfo() == 300;
  }
  ~BusyGame() { Platform::StoredSettings::SetCurrent(nullptr); }

  bool ok() const { return ok_; }
  GameInfoManager& games() { return *games_; }

 private:
  Platform::Engine engine_;
  std::unique_ptr<Platform::StoredSettings> settings_;
  GameInfoManager* games_ = nullptr;
  bool ok_ = false;
};

void BM_SaveToJsonText(benchmark::State& state) {
  BusyGame game;
  if (!game.ok()) state.SkipWithError("the busy game could not be set up");
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = game.games().SaveToJsonText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveToJsonText)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadFromJsonText(benchmark::State& state) {
  BusyGame game;
  if (!game.ok()) state.SkipWithError("the busy game could not be set up");
  const std::string text = game.games().SaveToJsonText();
  for (auto _ : state) {
    state.PauseTiming();
    game.games().DestoryGame();
    state.ResumeTiming();
    if (!game.games().LoadFromJsonText(text)) state.SkipWithError("the game text did not load");
  }
  if (game.games().SaveToJsonText() != text) state.SkipWithError("the loaded game differs from the saved one");
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadFromJsonText)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
