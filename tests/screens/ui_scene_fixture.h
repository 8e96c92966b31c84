#pragma once
// The "UI" scene loaded into an engine with the UI input system, tweens and a silent sound
// player, under a main camera, at the game window's 540x960: what the screens see in play.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_sound_manager.h"
#include "definition/definition_data_manager.h"
#include "records/game_option_info_manager.h"
#include "records/user_info_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "scenes/ui_scene.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace ScreensTest {

constexpr float kFrame = 1.f / 60;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// Design pixels to window pixels at 540x960.
constexpr float kScale = 0.75f;

class UiSceneFixture : public ::testing::Test {
 protected:
  // `before` runs after the engine is made and before the scene loads (a draw
  // system goes in there).
  void LoadUi(const std::function<void(Platform::Engine&)>& before = {}) {
    engine.screen().width = kWindowWidth;
    engine.screen().height = kWindowHeight;
    engine.AddSystem<Platform::UiInputSystem>(engine);
    Platform::TweenSystem::Of(engine);
    engine.AddSystem<Platform::AudioSystem>(engine, Platform::AudioSystem::Output::Silent);
    if (before) before(engine);
    auto& camera_object = engine.CreateGameObject("Main Camera");
    camera_object.SetTag("MainCamera");
    camera_object.transform().SetPosition({0, 0, -10});
    camera = &camera_object.AddComponent<Platform::Camera>();
    camera->SetOrthographicSize(1280.f / 96 / 2);
    Client::Base::GameSoundManager::Create(engine);
    Client::Scenes::RegisterUiScene();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("UI", Platform::LoadSceneMode::Additive));
    ui = Client::UI::UIManager::instance;
    ASSERT_NE(ui, nullptr);
    ui->Init();
    popups = ui->popupUIManager();
    pages = ui->pageUIManager();
    ASSERT_NE(popups, nullptr);
  }

  // The shipped balance tables and a new player's option and user records (every option
  // on, the first ball owned and selected), as start-up leaves them.
  void StartRecords() {
    auto& main = engine.CreateGameObject("Main");
    auto& tables = main.AddComponent<Client::Data::DefinitionDataManager>();
    options = &main.AddComponent<Client::Info::GameOptionInfoManager>();
    auto& users = main.AddComponent<Client::Info::UserInfoManager>();
    tables.Init();
    ASSERT_TRUE(tables.Load()) << tables.loadError();
    options->Init();
    users.Init();
    options->DefaultSetting();
    users.DefaultSetting();
  }

  // One frame as the game runs it: the engine's loop, with the UI manager stepped by the
  // frame's owner (the main state does it in the game).
  void Frame() {
    struct Stepper : Platform::Component {
      void Update() override {
        if (auto* manager = Client::UI::UIManager::instance) manager->MoveFrame();
      }
    };
    if (!stepper_) stepper_ = &engine.CreateGameObject("Stepper").AddComponent<Stepper>();
    engine.Frame(kFrame);
  }

  // A tap at a point of the design area (origin at its centre, y up).
  void TapDesign(Platform::Vec2 design) {
    const Platform::Vec2 screen{kWindowWidth / 2.f + design.x * kScale, kWindowHeight / 2.f + design.y * kScale};
    engine.input().Queue({Platform::PointerPhase::Down, screen});
    engine.input().Queue({Platform::PointerPhase::Up, screen});
    Frame();
  }

  Platform::Engine engine{1};
  Platform::Camera* camera = nullptr;
  Client::UI::UIManager* ui = nullptr;
  Client::UI::PopupUIManager* popups = nullptr;
  Client::UI::PageUIManager* pages = nullptr;
  Client::Info::GameOptionInfoManager* options = nullptr;

 private:
  Platform::Component* stepper_ = nullptr;
};

}  // namespace ScreensTest
