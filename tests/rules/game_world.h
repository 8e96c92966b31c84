#pragma once
// The game as the main state runs it, for the tests of the turn rules and the game flow:
// the main scene's registries as start-up leaves them (balance tables, one save slot, the
// option, user and game registries, the sound player), the screens, and the "Game" scene,
// stepped each frame the way GameState steps it (GameManager, then UIManager).
//
// Time moves in whole engine frames of 1/60 s, real and game time alike.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_sound_manager.h"
#include "core/mono_cache.h"
#include "definition/definition_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result_manager.h"
#include "play_field/stage.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"
#include "rules/game_rule.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/game_manager.h"
#include "scenes/game_scene.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_manager.h"
#include "screens/ui_registries.h"

namespace VolleyTest {

inline constexpr float kFrame = 1.f / 60.f;

// The brick ids of the shipped brick table.
inline constexpr int kNormalBrick = 1;
inline constexpr int kCoinBrick = 2;
inline constexpr int kBallBrick = 3;

// Every world starts from a fresh set of outside services with the built-in settings and
// no environment overrides (ads available on both networks, region unknown).
class FreshServices {
 public:
  FreshServices();
  ~FreshServices();
  FreshServices(const FreshServices&) = delete;
  FreshServices& operator=(const FreshServices&) = delete;

 private:
  std::optional<std::string> ads_, region_;
};

class GameWorld {
 public:
  explicit GameWorld(std::uint64_t seed = 7);
  ~GameWorld();

  Platform::Engine& engine() { return engine_; }
  void Frame() { engine_.Frame(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until `done` holds, at most `max_seconds` of game time; false if it never did.
  bool RunUntil(const std::function<bool()>& done, float max_seconds);

  // GameManager.Init, as GameState does once the scenes have loaded; the lobby follows at
  // the next frame.
  void StartFlow();
  // The flow straight into play (as the title page's play button does, without the fade).
  void EnterPlay();

  // ---- what the tests look at
  Client::Rule::GameRule& rule() const { return *Client::Rule::GameRule::instance; }
  Client::Scene::Game::GameFSM& fsm() const { return *Client::Scene::Game::GameFSM::instance; }
  Client::Object::Actor* actor() const;
  Client::Object::BallManager& balls() const { return *Client::Object::BallManager::instance; }
  Client::Object::BrickManager& bricks() const { return *Client::Object::BrickManager::instance; }
  Client::Object::TileManager& tiles() const { return *Client::Object::TileManager::instance; }
  Client::Object::Stage* stage() const;
  Client::UI::GamePlayPageUI* playPage() const;
  Client::Info::SaveSlot& slot() const { return *Client::Info::SaveSlotManager::instance->selectedSaveSlot(); }
  Client::Base::GameSoundManager& sound() const { return *Client::Base::GameSoundManager::instance; }
  bool IsRule(Client::Rule::GameRuleType type) const { return rule().IsCurrState(type); }
  int score() const;
  int level() const;
  int coins() const;

  // The sound paths requested since the last frame's sound step.
  std::vector<std::string> PendingSounds() const;

  // A brick of the field at once (placed on its tile).
  Client::Object::Brick* PlaceBrick(int brick_id, Platform::Vec2 tile, int hp);

 private:
  struct Stepper : Client::Base::MonoCache {
    GameWorld* world = nullptr;
    void Update() override;
  };
  void BuildScreens();

  FreshServices services_;
  Platform::Engine engine_;
  bool flow_started_ = false;
};

}  // namespace VolleyTest
