#pragma once
// Builders of the game's styled controls for scene set-up code: panels, labels, buttons,
// switches and checkboxes drawn from the shared pictures and palette. Positions are canvas
// units relative to the parent's centre (y up), sizes are design pixels.
//
// Every button made here shrinks when tapped and plays the click sound.
#include <span>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/ui/text.h"
#include "screens/ui_style.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Toggle;
class UIRect;
}  // namespace Platform

namespace Client::UI::Kit {

enum class ButtonStyle { Primary, Secondary, Danger, Disabled };

Platform::Color FaceColor(ButtonStyle style);
Platform::Color LabelColor(ButtonStyle style);

// An empty object with a rectangle.
Platform::UIRect& Node(Platform::GameObject& parent, std::string name, Platform::Vec2 size = {0, 0},
                       Platform::Vec2 position = {0, 0});
// An empty object that fills its parent.
Platform::UIRect& FullScreen(Platform::GameObject& parent, std::string name);

Platform::Image& Picture(Platform::GameObject& parent, std::string name, std::string_view sprite, Platform::Vec2 size,
                         Platform::Vec2 position = {0, 0}, Platform::Color color = Style::kWhite);
Platform::Image& Sliced(Platform::GameObject& parent, std::string name, std::string_view sprite, float border,
                        Platform::Vec2 size, Platform::Vec2 position = {0, 0}, Platform::Color color = Style::kWhite);

// A label set smaller when its text would leave the box (see Platform::Text::SetShrinkToFit).
Platform::Text& Label(Platform::GameObject& parent, std::string name, std::string_view text, const Style::TextStyle& style,
                      Platform::Vec2 size, Platform::Vec2 position = {0, 0},
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);
void ApplyTextStyle(Platform::Text& text, const Style::TextStyle& style);

// The layer behind an open popup or message box: darkens the screen and takes every touch
// meant for what lies below.
Platform::Image& Dim(Platform::GameObject& parent, std::string name = "Dim");

// A popup body with its soft shadow; the returned picture's object holds the contents.
Platform::Image& Panel(Platform::GameObject& parent, std::string name, Platform::Vec2 size,
                       Platform::Vec2 position = {0, 0});

struct StyledButton {
  Platform::GameObject* root = nullptr;  // show and hide the button through this
  Platform::Button* button = nullptr;
  Platform::Image* face = nullptr;
  Platform::Text* label = nullptr;  // none on an icon-only button
  Platform::Image* icon = nullptr;  // none when made without one
};

// A rounded rectangle button with a label and, optionally, an icon before it.
StyledButton WideButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view label,
                        std::string_view icon = {}, Platform::Vec2 position = {0, 0},
                        Platform::Vec2 size = {Style::kWideButtonWidth, Style::kButtonHeight});
// Looks like a WideButton but is no control: a greyed-out stand-in that ignores taps.
StyledButton InertWideButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view label,
                             std::string_view icon = {}, Platform::Vec2 position = {0, 0},
                             Platform::Vec2 size = {Style::kWideButtonWidth, Style::kButtonHeight});
// A round button with an icon.
StyledButton RoundButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view icon,
                         Platform::Vec2 position = {0, 0}, float diameter = Style::kRoundButton);
// Tap feedback of the game's buttons: shrink and bounce back, with the click sound.
void AddTapFeedback(Platform::GameObject& control);

// An on/off switch (128x64): the off picture with the on picture drawn over it while on.
Platform::Toggle& Switch(Platform::GameObject& parent, std::string name, Platform::Vec2 position = {0, 0});
// A 64x64 checkbox: the empty box with the ticked one drawn over it while ticked.
Platform::Toggle& Checkbox(Platform::GameObject& parent, std::string name, Platform::Vec2 position = {0, 0});

// Every picture the kit's controls draw with.
std::span<const std::string_view> KitPictures();

// Loads the pictures and the two fonts now. False at the first that is missing or broken,
// with a message naming its file in `error`.
bool Preload(std::span<const std::string_view> pictures, std::string* error);
// Preload, and on a failure stops start-up with the message.
bool PreloadOrFailStartup(std::span<const std::string_view> pictures);

}  // namespace Client::UI::Kit
