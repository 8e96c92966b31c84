#include "scene_flow/splash/play_state.h"

#include "platform/log.h"

#if __has_include("scene_flow/main/main_fsm.h")
#include "scene_flow/main/main_fsm.h"
#define VOLLEY_HAS_MAIN_FSM 1
#endif

namespace Client::Scene::CI {

void PlayState::StateEnter() { StartCoroutine(DoWait()); }

Platform::Routine PlayState::DoWait() {
  co_await Platform::WaitForSeconds{kSplashSeconds};
#ifdef VOLLEY_HAS_MAIN_FSM
  if (Main::MainFSM* main = Main::MainFSM::instance) main->SetNextState(Main::FSMType::Game);
#else
  Platform::Log::Error("[CI] the splash has ended but there is no main flow to hand over to");
#endif
}

}  // namespace Client::Scene::CI
