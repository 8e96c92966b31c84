#pragma once
// The options dialog of the lobby and the result screen: the options popup, whose two
// switches set the effects and vibration options and whose close button closes it.
namespace Client::Scene::Game {

void OpenOptionDialog();

}  // namespace Client::Scene::Game
