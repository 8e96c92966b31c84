// The play page's per-frame work over a full field, headless: 63 normal bricks with their
// hit-point labels following them (the page's step, then the labels' late step), the score
// labels reformatted, the ball count shown. Target: at most 40 µs per frame on top of the
// engine's own frame, and no growth of the label pool once every brick has one.
#include <benchmark/benchmark.h>

#include "core/game_sound_manager.h"
#include "definition/definition_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "records/game_info_manager.h"
#include "records/user_info_manager.h"
#include "scenes/play_field_templates.h"
#include "scenes/ui_pages.h"
#include "scenes/ui_scene.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace {

struct PlayWorld {
  Platform::Engine engine{1};
  Client::Scenes::PlayFieldObjects field;
  Client::UI::UIManager* ui = nullptr;
  Client::UI::GamePlayPageUI* page = nullptr;

  explicit PlayWorld(bool with_page) {
    engine.screen().width = 540;
    engine.screen().height = 960;
    engine.AddSystem<Platform::UiInputSystem>(engine);
    Platform::TweenSystem::Of(engine);
    engine.AddSystem<Platform::AudioSystem>(engine, Platform::AudioSystem::Output::Silent);
    Client::Scenes::SetUpPlayFieldPhysics(Platform::PhysicsWorld::Of(engine));
    Client::Scenes::RegisterPlayFieldTemplates();
    auto& main = engine.CreateGameObject("Main");
    auto& tables = main.AddComponent<Client::Data::DefinitionDataManager>();
    auto& users = main.AddComponent<Client::Info::UserInfoManager>();
    auto& games = main.AddComponent<Client::Info::GameInfoManager>();
    tables.Init();
    tables.Load();
    users.Init();
    games.Init();
    users.DefaultSetting();
    games.CreateGame();
    engine.Build([&] {
      auto& eye = engine.CreateGameObject("Main Camera");
      eye.SetTag("MainCamera");
      eye.transform().SetPosition({0, 0, -10});
      eye.AddComponent<Platform::Camera>().SetOrthographicSize(1280.f / 96 / 2);
      field = Client::Scenes::BuildPlayField(engine);
    });
    Client::Base::GameSoundManager::Create(engine);
    Client::Scenes::ClearUiPages();
    if (with_page) Client::Scenes::RegisterUiPages();
    Client::Scenes::RegisterUiScene();
    engine.scenes().LoadSceneNow("UI", Platform::LoadSceneMode::Additive);
    ui = Client::UI::UIManager::instance;
    ui->Init();
    field.actor_manager->Init();
    field.tile_manager->Init();
    field.ball_manager->Init();
    field.brick_manager->Init();
    field.stage_manager->Init();
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 7; ++x) {
        Client::Object::Brick* brick = field.brick_manager->CreateBrickByBrickID(1);
        brick->SetTilePos({static_cast<float>(x), static_cast<float>(y)});
        brick->SetHp(x * 100 + y);
        brick->Ready();
      }
    if (with_page) {
      page = dynamic_cast<Client::UI::GamePlayPageUI*>(
          ui->pageUIManager()->ShowPage(Client::UI::PageUIType::Play, nullptr));
      field.actor_manager->focusActor()->SetLaunchingBall(true);
    }
    Frame();
  }
  void Frame() {
    field.brick_manager->MoveFrame();
    ui->MoveFrame();
    engine.Frame(1.f / 60);
  }
};

// The whole frame with the play page over a full field.
void BM_PlayPageFrame(benchmark::State& state) {
  PlayWorld world(true);
  const int pool = world.page->brickHpListUI()->itemCount();
  for (auto _ : state) world.Frame();
  state.counters["labels"] = pool;
  if (world.page->brickHpListUI()->itemCount() != pool) state.SkipWithError("the label pool grew");
}
BENCHMARK(BM_PlayPageFrame)->Unit(benchmark::kMicrosecond);

// The same frame without the pages, for the difference.
void BM_FieldFrameWithoutPages(benchmark::State& state) {
  PlayWorld world(false);
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FieldFrameWithoutPages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
