/*
 * Holds the shared pointer to the main machine's owner, null until that owner awakes.
 */
#include "scene_flow/main/main_fsm.h"

namespace Client::Scene::Main {

MainFSM* MainFSM::instance = nullptr;

}  // namespace Client::Scene::Main
