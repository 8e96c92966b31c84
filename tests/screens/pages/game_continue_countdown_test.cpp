// The continue page's ring, driven by the game flow's real continue offer: empty when the
// offer starts, full when its five seconds of real time have run out.
#include <gtest/gtest.h>

#include "core/mono_state_machine.h"
#include "page_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_continue_state.h"
#include "scene_flow/game/game_fsm.h"

namespace PageTesting {
namespace {

using Client::Scene::Game::FSMType;
using Client::Scene::Game::GameContinueState;
using Client::Scene::Game::GameFSM;

class ContinueCountdownTest : public PageTest {
 protected:
  ContinueCountdownTest() {
    engine.Build([&] {
      Platform::GameObject& flow = engine.CreateGameObject("GameFSM");
      auto& machine = flow.AddComponent<Client::Base::MonoStateMachine>();
      Platform::GameObject& offer = engine.CreateGameObject("Continue", &flow);
      state = &offer.AddComponent<GameContinueState>();
      machine.AddTempState(state);
      fsm = &flow.AddComponent<GameFSM>();
      fsm->SetStateMachine(&machine);
    });
    fsm->Init();
    before_ui = [this] { fsm->MoveFrame(); };
  }
  float Fill() const { return pages.game_continue->timerUI()->timerImage()->fillAmount(); }

  GameFSM* fsm = nullptr;
  GameContinueState* state = nullptr;
};

TEST_F(ContinueCountdownTest, TheRingFillsAsTheOfferRunsOut) {
  Client::Object::GameResult* result = field.game_result_manager->CreateGameResult();
  result->SetScore(10);
  fsm->SetNextState(FSMType::Continue);
  Frame();
  ASSERT_TRUE(fsm->IsCurrState(FSMType::Continue));
  ASSERT_TRUE(pages.game_continue->activeSelf()) << "the offer shows the continue page";
  EXPECT_NEAR(Fill(), 0.f, 0.02f);
  Platform::Text* seconds = Platform::Engine::Current().Find("Seconds")->GetComponent<Platform::Text>();
  EXPECT_EQ(seconds->text(), "5");

  // Real time counts, not game time: a stopped game does not hold the offer.
  Platform::Time::SetTimeScale(0);
  const int half = static_cast<int>(2.5f / kFrame);
  Frames(half);
  EXPECT_NEAR(Fill(), 0.5f, 0.03f);
  EXPECT_EQ(seconds->text(), "3");
  Platform::Time::SetTimeScale(1);

  // Just before the end the ring is all but full; at the end the offer has gone.
  Frames(half - 2);
  EXPECT_GT(Fill(), 0.97f);
  EXPECT_EQ(seconds->text(), "1");
  Frames(3);
  EXPECT_EQ(Fill(), 1.f);
  EXPECT_EQ(seconds->text(), "0");
}

}  // namespace
}  // namespace PageTesting
