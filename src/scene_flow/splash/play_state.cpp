/*
 * Runs the splash wait as a coroutine begun on entry, then asks the main flow for its Game state.
 */
#include "scene_flow/splash/play_state.h"

#include "scene_flow/main/main_fsm.h"

namespace Client::Scene::CI {

void PlayState::StateEnter() { StartCoroutine(DoWait()); }

Platform::Routine PlayState::DoWait() {
  co_await Platform::WaitForSeconds{kSplashSeconds};
  if (Main::MainFSM* main = Main::MainFSM::instance) main->SetNextState(Main::FSMType::Game);
}

}  // namespace Client::Scene::CI
