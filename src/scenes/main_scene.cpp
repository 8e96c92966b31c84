#include "scenes/main_scene.h"

#include "core/game_sound_manager.h"
#include "core/mono_state_machine.h"
#include "core/scene_manager.h"
#include "definition/definition_data_manager.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"
#include "scene_flow/main/ci_state.h"
#include "scene_flow/main/game_state.h"
#include "scene_flow/main/main_fsm.h"
#include "scene_flow/main/main_manager.h"
#include "scenes/play_field_templates.h"

namespace Client::Scenes {

// The main scene lives for the whole run: the entry object, the main state machine, the
// scene manager, the table and record registries and the sound player. Their order here is
// their order in every frame's update.
void BuildMainScene(Platform::Engine& engine) {
  // The play field's pictures are checked here, at the very start, so that a missing one
  // stops the game before anything is read or written. The "UI" scene checks its own.
  for (const std::string_view picture : PlayFieldPictures()) {
    std::string error;
    if (!Platform::Textures::Preload(picture, &error)) {
      Platform::FailStartup(error);
      break;
    }
  }
  auto& root = engine.CreateGameObject("Main");

  auto& registries = engine.CreateGameObject("Registries", &root);
  registries.AddComponent<Base::SceneManager>();
  registries.AddComponent<Data::DefinitionDataManager>();
  registries.AddComponent<Info::SaveSlotManager>();
  registries.AddComponent<Info::GameOptionInfoManager>();
  registries.AddComponent<Info::UserInfoManager>();
  registries.AddComponent<Info::GameInfoManager>();

  Base::GameSoundManager::Create(engine, &root);

  auto& fsm_object = engine.CreateGameObject("MainFSM", &root);
  auto& machine = fsm_object.AddComponent<Base::MonoStateMachine>();
  auto& ci = engine.CreateGameObject("CIState", &fsm_object).AddComponent<Scene::Main::CIState>();
  auto& game = engine.CreateGameObject("GameState", &fsm_object).AddComponent<Scene::Main::GameState>();
  machine.SetTempStateList({&ci, &game});
  fsm_object.AddComponent<Scene::Main::MainFSM>().SetStateMachine(&machine);

  engine.CreateGameObject("MainManager", &root).AddComponent<Scene::Main::MainManager>();
}

void RegisterMainScene() { Platform::SceneRegistry::Register("Main", BuildMainScene); }

}  // namespace Client::Scenes
