/*
 * Puts a popup's shared parts together from the top down: root, dim layer, panel, heading. The
 * caller gets plain pointers in a PopupFrame, with the heading left null for empty text.
 */
#include "screens/popup_layout.h"

#include "platform/engine.h"
#include "platform/ui/image.h"
#include "screens/ui_kit.h"

namespace Client::UI {

// Measured up from the panel's centre: a height of 600 gives 300 - 84 = 216.
float HeadingY(float panel_height) { return panel_height / 2 - 84; }

PopupFrame BuildPopupFrame(Platform::GameObject& parent, std::string name, Platform::Vec2 panel_size,
                           std::string_view heading) {
  PopupFrame frame;
  frame.root = &Kit::FullScreen(parent, std::move(name)).gameObject();
  Kit::Dim(*frame.root);
  frame.panel = &Kit::Panel(*frame.root, "Panel", panel_size);
  if (!heading.empty())
    frame.heading = &Kit::Label(frame.panel->gameObject(), "Heading", heading, Style::kHeading,
                                {panel_size.x - 80, 72}, {0, HeadingY(panel_size.y)});
  return frame;
}

}  // namespace Client::UI
