#pragma once
// What every popup of the game looks like from the outside: a full-screen root holding the
// dim layer and a centred panel. The popup's component sits on the root.
#include <string>

#include "platform/math.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Client::UI {

struct PopupFrame {
  Platform::GameObject* root = nullptr;   // full screen; the popup's component goes here
  Platform::Image* panel = nullptr;       // the panel's body; contents go under it
  Platform::Text* heading = nullptr;      // none when made without one
};

// Builds the frame under `parent`. `panel_size` in design pixels; `heading` is drawn at the
// top of the panel (none when empty).
PopupFrame BuildPopupFrame(Platform::GameObject& parent, std::string name, Platform::Vec2 panel_size,
                           std::string_view heading);

// Centre y of the heading of a panel of `panel_height`.
float HeadingY(float panel_height);

}  // namespace Client::UI
