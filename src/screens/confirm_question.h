#pragma once
// A yes-or-no question in the message box, for a step that throws something away (a run in
// progress, the game itself): `on_yes` runs only when the player confirms.
#include <functional>
#include <string_view>

namespace Client::UI {

// False (and `on_yes` runs at once) when the scene has no message box to ask with. With
// `yes_is_danger` the yes button is drawn red instead of as the inviting green one.
bool AskToConfirm(std::string_view question, std::string_view yes, std::string_view no, std::function<void()> on_yes,
                  bool yes_is_danger = false);

// The one question of the title page (and the terms): quit the game?
void AskToQuit();

}  // namespace Client::UI
