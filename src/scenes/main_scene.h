/*
 * Declares the main scene's builder and the call that registers it.
 */
#pragma once
namespace Platform {
class Engine;
}

namespace Client::Scenes {

void BuildMainScene(Platform::Engine& engine);
void RegisterMainScene();

}  // namespace Client::Scenes
