// The splash sequence: Ready hands over to Play at once, and Play keeps the splash for two
// seconds of game time before the main flow moves on to the game.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "scene_flow/splash/ci_fsm.h"
#include "scene_flow/splash/ci_manager.h"
#include "scene_flow/splash/fsm_type.h"
#include "scenes/ci_scene.h"

// Without the main flow in the build the end of the wait is reported instead.
#if __has_include("scene_flow/main/main_fsm.h")
#define VOLLEY_HAS_MAIN_FSM 1
#endif

namespace {

using Client::Scene::CI::FSMType;

constexpr float kFrame = 1.f / 60.f;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Client::Scenes::BuildCIScene(engine_);
    engine_.Frame(kFrame);
  }
  Platform::LogCapture log_;
  Platform::Engine engine_{1};
  Client::Scenes::CISceneObjects scene_;
};

TEST_F(SplashTest, ReadyPassesStraightToPlay) {
  Client::Scene::CI::CIManager::instance->Init();
  auto* machine = scene_.fsm->stateMachine();
  EXPECT_TRUE(machine->IsCurrStateType(static_cast<int>(FSMType::Play)));
  EXPECT_TRUE(machine->IsPrevStateType(static_cast<int>(FSMType::Ready)));
}

TEST_F(SplashTest, TheSplashStaysTwoSecondsOfGameTime) {
  Client::Scene::CI::CIManager::instance->Init();
  for (int i = 0; i < static_cast<int>(1.9f / kFrame); ++i) engine_.Frame(kFrame);
  EXPECT_FALSE(log_.ContainsText("[CI]"));
  for (int i = 0; i < static_cast<int>(0.2f / kFrame); ++i) engine_.Frame(kFrame);
#ifndef VOLLEY_HAS_MAIN_FSM
  EXPECT_TRUE(log_.ContainsText("[CI] the splash has ended"));
#endif
}

TEST_F(SplashTest, APausedGameKeepsTheSplash) {
  Client::Scene::CI::CIManager::instance->Init();
  Platform::Time::SetTimeScale(0);
  for (int i = 0; i < static_cast<int>(5 / kFrame); ++i) engine_.Frame(kFrame);
  EXPECT_FALSE(log_.ContainsText("[CI]"));
  Platform::Time::SetTimeScale(1);
}

TEST_F(SplashTest, LeavingTheSplashStopsTheWait) {
  Client::Scene::CI::CIManager::instance->Init();
  Client::Scene::CI::CIManager::instance->UnInit();
  for (int i = 0; i < static_cast<int>(3 / kFrame); ++i) engine_.Frame(kFrame);
  EXPECT_FALSE(log_.ContainsText("[CI]"));
  EXPECT_EQ(scene_.fsm->stateMachine()->currState(), nullptr);
}

}  // namespace
