#include "scene_flow/splash/play_state.h"

#include "platform/expect.h"
#include "scene_flow/main/main_fsm.h"

namespace Client::Scene::CI {

void PlayState::StateEnter() { StartCoroutine(DoWait()); }

Platform::Routine PlayState::DoWait() {
  co_await Platform::WaitForSeconds{kSplashSeconds};
  // The splash is a sub scene of the main flow.
  VOLLEY_PRESENT(Main::MainFSM::instance)->SetNextState(Main::FSMType::Game);
}

}  // namespace Client::Scene::CI
