#pragma once
// Registers every scene builder and object template of the game with the engine.
namespace Client::Scenes {

void RegisterAll();

}  // namespace Client::Scenes
