// The splash sequence: Ready hands over to Play at once, and Play keeps the splash for two
// seconds of game time before the main flow moves on to the game.
#include <gtest/gtest.h>

#include <memory>

#include "core/mono_state_machine.h"
#include "core/scene_manager.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "platform/time.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/main/main_fsm_type.h"
#include "scene_flow/main/main_fsm.h"
#include "scene_flow/splash/ci_fsm.h"
#include "scene_flow/splash/ci_manager.h"
#include "scene_flow/splash/ci_fsm_type.h"
#include "scenes/ci_scene.h"
#include "scenes/scene_registration.h"
#include "support/temp_dir.h"

namespace {

using Client::Scene::CI::FSMType;

// The step handed to the engine for one frame; sixty of them make one second of game time at time
// scale 1.
constexpr float kFrame = 1.f / 60.f;

// A main state that only notes that it was entered.
class NotedState : public Client::Base::MonoState<> {
 public:
  explicit NotedState(int type) : type_(type) {}
  int Type() const override { return type_; }
  void StateActive() override {}
  void StateEnter() override { ++entered; }
  void StateLeave() override {}
  void StateMoveFrame() override {}
  // A count rather than a flag, so a test can tell one hand-over from a repeated one.
  int entered = 0;

 private:
  int type_;
};

// Puts the real splash scene beside a main flow made of two noted states, so the move to the game
// shows as a count on game_ and no game scene has to load.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Build([&] {
      Platform::GameObject& main = engine_.CreateGameObject("MainFSM");
      auto& machine = main.AddComponent<Client::Base::MonoStateMachine>();
      // The machine finds its states by type: 0 is the splash's place and 1 the game's.
      machine.AddTempState(&engine_.CreateGameObject("CI", &main).AddComponent<NotedState>(0));
      game_ = &engine_.CreateGameObject("Game", &main).AddComponent<NotedState>(1);
      machine.AddTempState(game_);
      main.AddComponentWith<Client::Scene::Main::MainFSM>(
          [&](Client::Scene::Main::MainFSM& fsm) { fsm.SetStateMachine(&machine); });
    });
    // The main flow is initialised before the splash scene is built. CIManager is left to the
    // tests, so the wait begins where a test calls its Init.
    Client::Scene::Main::MainFSM::instance->Init();
    scene_ = Client::Scenes::BuildCIScene(engine_);
    engine_.Frame(kFrame);
  }
  void Seconds(float seconds) {
    // The cast cuts to whole frames, so rounding can lose one: 0.2 s gives 12 frames or 11. The
    // tests stay about a tenth of a second clear of the two-second mark.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) engine_.Frame(kFrame);
  }

  // Declared first and so destroyed last: scene_ and game_ point at objects that live in this
  // engine.
  Platform::Engine engine_{1};
  Client::Scenes::CISceneObjects scene_;
  NotedState* game_ = nullptr;
};

TEST_F(SplashTest, ReadyPassesStraightToPlay) {
  Client::Scene::CI::CIManager::instance->Init();
  auto* machine = scene_.fsm->stateMachine();
  // No frame runs after Init, so the step from Ready to Play has to happen inside that call.
  EXPECT_TRUE(machine->IsCurrStateType(static_cast<int>(FSMType::Play)));
  EXPECT_TRUE(machine->IsPrevStateType(static_cast<int>(FSMType::Ready)));
}

TEST_F(SplashTest, TheSplashStaysTwoSecondsOfGameTimeThenTheGameFollows) {
  Client::Scene::CI::CIManager::instance->Init();
  // About 114 frames, six short of the 120 that make two seconds; the next 0.2 s brings the total
  // to about 126.
  Seconds(1.9f);
  EXPECT_EQ(game_->entered, 0);
  Seconds(0.2f);
  EXPECT_EQ(game_->entered, 1);
}

TEST_F(SplashTest, APausedGameKeepsTheSplash) {
  Client::Scene::CI::CIManager::instance->Init();
  // At scale 0 some 300 frames pass without any game time, so a wait counted in frames or real
  // time would end here and fail the test.
  Platform::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_EQ(game_->entered, 0);
  Platform::Time::SetTimeScale(1);
  Seconds(2.1f);
  EXPECT_EQ(game_->entered, 1);
}

TEST_F(SplashTest, LeavingTheSplashStopsTheWait) {
  Client::Scene::CI::CIManager::instance->Init();
  Client::Scene::CI::CIManager::instance->UnInit();
  // Longer than the whole wait, so a timer that outlived UnInit would have moved the main flow on.
  Seconds(3);
  EXPECT_EQ(game_->entered, 0);
  EXPECT_EQ(scene_.fsm->stateMachine()->currState(), nullptr);
}

// The whole application with the main state set to CI: the splash sub scene loads beside
// the screens, stays two seconds, and the lobby follows once "Game" has loaded.
TEST(SplashInTheGame, TheMainStateCIShowsTheSplashThenTheLobby) {
  Testing::TempDir dir;
  std::string error;
  auto settings = Platform::StoredSettings::Open(dir.path(), &error);
  ASSERT_TRUE(settings) << error;
  Platform::StoredSettings::SetCurrent(settings.get());
  {
    // The inner scope destroys the engine while the settings are still current and open; only then
    // is the current store cleared.
    Platform::Engine engine(3);
    Platform::HeadlessBackend backend;
    Platform::InstallEngineSystems(engine, backend);
    Client::Scenes::RegisterAll();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Main", Platform::LoadSceneMode::Single));
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    auto* scenes = Client::Base::SceneManager::instance();
    ASSERT_TRUE(scenes->IsLoadedSubSceneByName("Game"));

    Client::Scene::Main::MainFSM::instance->SetNextState(Client::Scene::Main::FSMType::CI);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(scenes->IsLoadedSubSceneByName("CI"));
    EXPECT_TRUE(scenes->IsLoadedSubSceneByName("UI"));
    // The splash takes the place of "Game" while "UI" stays loaded, so the lobby checked at the
    // end belongs to a newly loaded scene.
    EXPECT_FALSE(scenes->IsLoadedSubSceneByName("Game"));
    ASSERT_NE(Client::Scene::CI::CIManager::instance, nullptr);
    // With the 5 frames above this is about 113 frames, still under two seconds; the 30 that
    // follow pass the mark and leave time for "Game" to load.
    for (int i = 0; i < static_cast<int>(1.8f / kFrame); ++i) engine.Frame(kFrame);
    EXPECT_TRUE(scenes->IsLoadedSubSceneByName("CI"));
    for (int i = 0; i < static_cast<int>(0.5f / kFrame); ++i) engine.Frame(kFrame);
    EXPECT_FALSE(scenes->IsLoadedSubSceneByName("CI"));
    EXPECT_TRUE(scenes->IsLoadedSubSceneByName("Game"));
    auto* fsm = Client::Scene::Game::GameFSM::instance;
    ASSERT_NE(fsm, nullptr);
    EXPECT_TRUE(fsm->IsCurrState(Client::Scene::Game::FSMType::Lobby));
  }
  Platform::StoredSettings::SetCurrent(nullptr);
}

}  // namespace
