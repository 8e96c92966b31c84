#include "scenes/scene_registration.h"

#include "scenes/ci_scene.h"
#include "scenes/game_scene.h"
#include "scenes/main_scene.h"
#include "scenes/play_field_templates.h"
#include "scenes/ui_pages.h"
#include "scenes/ui_scene.h"

namespace Client::Scenes {

void RegisterAll() {
  // Registration replaces what an earlier call registered, so calling it again (every test
  // that builds the game does) never doubles a page.
  ClearUiPages();
  RegisterMainScene();
  RegisterUiScene();
  RegisterUiPages();
  RegisterGameScene();
  RegisterCIScene();
  RegisterPlayFieldTemplates();
}

}  // namespace Client::Scenes
