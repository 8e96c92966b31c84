#pragma once
// The whole game for the benchmarks, as the main state runs it: the main scene's registries
// after a first start (tables, one save slot, the option, user and game records, a silent
// sound player), the "UI" scene with its pages, and the "Game" scene, stepped each frame
// the way GameState steps them. Frames are 1/60 s, as in a headless run.
#include <cstdint>
#include <functional>

#include "core/game_sound_manager.h"
#include "core/mono_cache.h"
#include "definition/definition_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/game_manager.h"
#include "scenes/game_scene.h"
#include "scenes/ui_pages.h"
#include "scenes/ui_scene.h"
#include "screens/ui_manager.h"

namespace VolleyBench {

inline constexpr float kFrame = 1.f / 60.f;

class GameBenchWorld {
 public:
  explicit GameBenchWorld(std::uint64_t seed) : engine_(seed) {
    Platform::Services::Reset(Platform::AppSettings{});
    // The systems as the headless runner installs them, in its order.
    engine_.AddSystem<Platform::PhysicsWorld>(Platform::Vec2{0, -9.81f});
    engine_.AddSystem<Platform::UiInputSystem>(engine_);
    Platform::TweenSystem::Of(engine_);
    engine_.AddSystem<Platform::AudioSystem>(engine_, Platform::AudioSystem::Output::Silent);
    engine_.Build([&] {
      Platform::GameObject& main = engine_.CreateGameObject("Main");
      main.AddComponent<Client::Data::DefinitionDataManager>();
      main.AddComponent<Client::Info::SaveSlotManager>();
      main.AddComponent<Client::Info::GameOptionInfoManager>();
      main.AddComponent<Client::Info::UserInfoManager>();
      main.AddComponent<Client::Info::GameInfoManager>();
      Client::Base::GameSoundManager::Create(engine_, &main);
      main.AddComponentWith<Stepper>([](Stepper&) {});
    });
    Client::Data::DefinitionDataManager::instance->Init();
    Client::Data::DefinitionDataManager::instance->Load();
    Client::Info::SaveSlotManager::instance->Init();
    Client::Info::SaveSlotManager::instance->CreateSaveSlot();
    Client::Info::GameOptionInfoManager::instance->Init();
    Client::Info::UserInfoManager::instance->Init();
    Client::Info::GameInfoManager::instance->Init();
    Client::Info::GameOptionInfoManager::instance->DefaultSetting();
    Client::Info::UserInfoManager::instance->DefaultSetting();

    Client::Scenes::ClearUiPages();
    Client::Scenes::RegisterUiPages();
    Client::Scenes::BuildUiScene(engine_);
    Client::Scenes::BuildGameScene(engine_);
    Client::UI::UIManager::instance->Init();
    engine_.Frame(kFrame);
    Client::Scene::Game::GameManager::instance->Init();
  }
  ~GameBenchWorld() { Platform::Services::Reset(Platform::AppSettings{}); }

  Platform::Engine& engine() { return engine_; }
  void Frame() { engine_.Frame(kFrame); }
  bool RunUntil(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

 private:
  // GameState's step: the game flow, then the screens.
  struct Stepper : Client::Base::MonoCache {
    void Update() override {
      if (auto* game = Client::Scene::Game::GameManager::instance) game->MoveFrame();
      if (auto* ui = Client::UI::UIManager::instance) ui->MoveFrame();
    }
  };

  Platform::Engine engine_;
};

}  // namespace VolleyBench
