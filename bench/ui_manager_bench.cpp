// The UI manager's per-frame step (the current page's step, then every open popup's and the
// popup closes asked for) with every popup of the game open and the message box shown,
// headless. Target: at most 20 µs per step.
//
// For scale, also the whole engine frame with that screen, and a popup opened and closed
// through the registry every frame.
#include <benchmark/benchmark.h>

#include "core/game_sound_manager.h"
#include "core/params.h"
#include "definition/definition_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "records/game_option_info_manager.h"
#include "records/user_info_manager.h"
#include "scenes/ui_scene.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace {

using Client::UI::PopupUIType;

// The UI scene as the game has it after start-up, with the records the popups read.
struct UiWorld {
  Platform::Engine engine{1};
  Client::UI::UIManager* ui = nullptr;

  UiWorld() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    engine.AddSystem<Platform::UiInputSystem>(engine);
    Platform::TweenSystem::Of(engine);
    engine.AddSystem<Platform::AudioSystem>(engine, Platform::AudioSystem::Output::Silent);
    auto& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Platform::Camera>().SetOrthographicSize(1280.f / 96 / 2);
    auto& main = engine.CreateGameObject("Main");
    auto& tables = main.AddComponent<Client::Data::DefinitionDataManager>();
    auto& options = main.AddComponent<Client::Info::GameOptionInfoManager>();
    auto& users = main.AddComponent<Client::Info::UserInfoManager>();
    tables.Init();
    tables.Load();
    options.Init();
    users.Init();
    options.DefaultSetting();
    users.DefaultSetting();
    Client::Base::GameSoundManager::Create(engine);
    Client::Scenes::RegisterUiScene();
    engine.scenes().LoadSceneNow("UI", Platform::LoadSceneMode::Additive);
    ui = Client::UI::UIManager::instance;
    ui->Init();
  }

  void OpenEverything() {
    auto* popups = ui->popupUIManager();
    popups->OpenPopupUI(PopupUIType::Pause, Client::Base::Params::empty());
    popups->OpenPopupUI(PopupUIType::Option, Client::Base::Params::empty());
    popups->OpenPopupUI(PopupUIType::Reward, Client::Base::Params("ball_id", 3));
    popups->OpenPopupUI(PopupUIType::Terms, Client::Base::Params::empty());
    Client::UI::MessageBoxUI::instance->Show("You run out of coins.", Client::UI::MessageBox::MenuType::Ok_Cancel);
  }
};

void BM_UiManagerMoveFrame_EveryPopupOpen(benchmark::State& state) {
  UiWorld world;
  world.OpenEverything();
  for (int i = 0; i < 10; ++i) world.engine.Frame(1.f / 60);
  for (auto _ : state) world.ui->MoveFrame();
  state.counters["open_popups"] = world.ui->popupUIManager()->GetCountOfOpenedPopupUI();
}
BENCHMARK(BM_UiManagerMoveFrame_EveryPopupOpen)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_EveryPopupOpen(benchmark::State& state) {
  UiWorld world;
  world.OpenEverything();
  struct Stepper : Platform::Component {
    void Update() override { Client::UI::UIManager::instance->MoveFrame(); }
  };
  world.engine.CreateGameObject("Stepper").AddComponent<Stepper>();
  for (int i = 0; i < 10; ++i) world.engine.Frame(1.f / 60);
  for (auto _ : state) world.engine.Frame(1.f / 60);
}
BENCHMARK(BM_EngineFrame_EveryPopupOpen)->Unit(benchmark::kMicrosecond);

void BM_UiManagerMoveFrame_OpenAndCloseAPopup(benchmark::State& state) {
  UiWorld world;
  auto* popups = world.ui->popupUIManager();
  for (auto _ : state) {
    popups->OpenPopupUI(PopupUIType::Pause, Client::Base::Params::empty());
    popups->ClosePopupUI(PopupUIType::Pause);
    world.ui->MoveFrame();
  }
}
BENCHMARK(BM_UiManagerMoveFrame_OpenAndCloseAPopup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
