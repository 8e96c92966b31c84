#pragma once
// A short message in the toast line over everything, gone after a few seconds of real
// time: "Could not open https://...". Any screen or state may use it; a new message
// replaces the one showing and starts its time again.
#include <string_view>

namespace Client::UI::Toast {

inline constexpr float kDefaultSeconds = 4.f;

// False when the scene has no toast to show it on.
bool Show(std::string_view message, float seconds = kDefaultSeconds);
// A message is on screen.
bool isShowing();

}  // namespace Client::UI::Toast
