#include "scenes/scene_registration.h"

#include "platform/scene.h"

namespace Client::Scenes {

void RegisterAll() {
  Platform::SceneRegistry::Register("Main", [](Platform::Engine&) {});
}

}  // namespace Client::Scenes
