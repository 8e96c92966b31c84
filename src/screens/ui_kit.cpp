/*
 * Makes the shared building blocks of the screens: plain nodes, pictures, labels, panels, buttons
 * and toggles, with fonts and pictures loaded ahead by the preload functions. Each builder creates
 * a child object under the given parent, and the larger ones are composed from Node, Picture,
 * Sliced and Label. Pictures and labels ignore the pointer by default, and a builder that makes a
 * control switches it on for the one image that takes the tap.
 */
#include "screens/ui_kit.h"

#include <array>

#include "core/game_sound_asset_data.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/render/fonts.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "screen_framework/click_scale.h"
#include "screen_framework/click_sound.h"

namespace Client::UI::Kit {
namespace {

using Platform::Vec2;

// The soft shadow sits a little below what casts it.
constexpr Vec2 kShadowOffset{0, -8};

Platform::GameObject& Child(Platform::GameObject& parent, std::string name) {
  return parent.engine().CreateGameObject(std::move(name), &parent);
}

}  // namespace

Platform::Color FaceColor(ButtonStyle style) {
  // There is no default case, so a compiler can warn when a new style is not handled; the return
  // after the switch covers a value outside the enum.
  switch (style) {
    case ButtonStyle::Primary: return Style::kPrimary;
    case ButtonStyle::Secondary: return Style::kSecondary;
    case ButtonStyle::Danger: return Style::kDanger;
    case ButtonStyle::Disabled: return Style::kDisabled;
  }
  return Style::kSecondary;
}

// Chosen by the same style as FaceColor so that text and icon suit the face; a new style needs an
// entry in both.
Platform::Color LabelColor(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary: return Style::kTextOnPrimary;
    case ButtonStyle::Disabled: return Style::kDisabledText;
    case ButtonStyle::Secondary:
    case ButtonStyle::Danger: return Style::kWhite;
  }
  return Style::kWhite;
}

Platform::UIRect& Node(Platform::GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  auto& rect = Child(parent, std::move(name)).AddComponent<Platform::UIRect>();
  rect.SetSize(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

Platform::UIRect& FullScreen(Platform::GameObject& parent, std::string name) {
  auto& rect = Child(parent, std::move(name)).AddComponent<Platform::UIRect>();
  rect.Stretch();
  return rect;
}

Platform::Image& Picture(Platform::GameObject& parent, std::string name, std::string_view sprite, Vec2 size,
                         Vec2 position, Platform::Color color) {
  auto& image = Child(parent, std::move(name)).AddComponent<Platform::Image>();
  // An empty name leaves the image without a sprite, which suits a transparent image used just as
  // a tap area.
  if (!sprite.empty()) image.SetSprite(sprite);
  image.SetColor(color);
  image.rectTransform().SetSize(size);
  image.rectTransform().SetAnchoredPosition(position);
  // Only controls take the pointer; pictures let it through to them.
  image.SetRaycastTarget(false);
  return image;
}

Platform::Image& Sliced(Platform::GameObject& parent, std::string name, std::string_view sprite, float border,
                        Vec2 size, Vec2 position, Platform::Color color) {
  auto& image = Picture(parent, std::move(name), sprite, size, position, color);
  image.SetType(Platform::ImageType::Sliced);
  // One border width serves all four sides. The corners inside it keep their shape while the
  // middle stretches, so one picture fits many sizes.
  image.SetSliceBorder({border, border, border, border});
  return image;
}

void ApplyTextStyle(Platform::Text& text, const Style::TextStyle& style) {
  text.SetFont(style.bold ? Style::kFontBold : Style::kFontRegular);
  text.SetFontSize(style.size);
  text.SetColor(style.color);
}

Platform::Text& Label(Platform::GameObject& parent, std::string name, std::string_view content,
                      const Style::TextStyle& style, Vec2 size, Vec2 position, Platform::TextAnchor alignment) {
  auto& text = Child(parent, std::move(name)).AddComponent<Platform::Text>();
  ApplyTextStyle(text, style);
  text.SetText(content);
  text.SetAlignment(alignment);
  // Every language's text stays in the label's box: a longer translation is set smaller.
  text.SetShrinkToFit(true);
  text.SetRaycastTarget(false);
  text.rectTransform().SetSize(size);
  text.rectTransform().SetAnchoredPosition(position);
  return text;
}

Platform::Image& Dim(Platform::GameObject& parent, std::string name) {
  auto& dim = Child(parent, std::move(name)).AddComponent<Platform::Image>();
  dim.SetSprite(Style::kWhitePixel);
  dim.SetColor(Style::kDim);
  dim.rectTransform().Stretch();
  // Takes the pointer across the whole parent, so touches do not reach what lies beneath.
  dim.SetRaycastTarget(true);
  return dim;
}

// Returns the body, not the root that also holds the shadow. Content goes on the body; hiding or
// moving the whole panel has to be done on the body's parent.
Platform::Image& Panel(Platform::GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  auto& root = Node(parent, std::move(name), size, position);
  Sliced(root.gameObject(), "Shadow", Style::kPanelWhite, Style::kPanelBorderWidth, size, kShadowOffset, Style::kShadow);
  auto& body = Sliced(root.gameObject(), "Body", Style::kPanelPicture, Style::kPanelBorderWidth, size);
  // The body catches touches that miss its controls, so they do not fall through to the dim
  // layer's owner below.
  body.SetRaycastTarget(true);
  return body;
}

void AddTapFeedback(Platform::GameObject& control) {
  control.AddComponent<Base::UI::ClickScale>();
  control.AddComponentWith<Base::UI::ClickSound>(
      [](Base::UI::ClickSound& sound) { sound.SetSoundKey(GameSoundAssetData::kButtonClick); });
}

namespace {

// Shared by the live and inert wide buttons so that their layouts cannot differ. An inert one gets
// no Button, leaves out.button unset and keeps the face's raycast off, and out.icon stays unset
// when no icon is named.
StyledButton MakeWideButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view label,
                            std::string_view icon, Vec2 position, Vec2 size, bool interactive) {
  StyledButton out;
  auto& root = Node(parent, std::move(name), size, position);
  out.root = &root.gameObject();
  Sliced(root.gameObject(), "Shadow", Style::kPanelWhite, Style::kButtonRectBorder, size, kShadowOffset, Style::kShadow);
  out.face = &Sliced(root.gameObject(), "Face", Style::kButtonRect, Style::kButtonRectBorder, size, {0, 0},
                     FaceColor(style));
  Platform::GameObject& face = out.face->gameObject();
  if (interactive) {
    out.face->SetRaycastTarget(true);
    out.button = &face.AddComponent<Platform::Button>();
    // The feedback goes on the face, not the root, so the shadow beside it is not part of it.
    AddTapFeedback(face);
  }

  // The lip at the bottom of the picture makes the face's visual centre sit a little high.
  constexpr float kLift = 4;
  constexpr float kPadding = 40;
  // The label takes the space between the paddings. On a 400-wide button without an icon that is
  // -160 to 160, 320 wide and centred. An icon 48 wide would move the left end to -160 + 48 + 8 =
  // -104, giving a width of 264 centred at 28.
  float label_left = -size.x / 2 + kPadding;
  if (!icon.empty()) {
    const float icon_x = -size.x / 2 + kPadding + Style::kIconOnButton / 2;
    out.icon = &Picture(face, "Icon", icon, {Style::kIconOnButton, Style::kIconOnButton}, {icon_x, kLift},
                        LabelColor(style));
    label_left += Style::kIconOnButton + 8;
  }
  const float label_right = size.x / 2 - kPadding;
  Style::TextStyle text_style = Style::kButtonLabel;
  text_style.color = LabelColor(style);
  // Parented to the face, so the label and icon move and scale with it.
  out.label = &Label(face, "Label", label, text_style, {label_right - label_left, size.y},
                     {(label_left + label_right) / 2, kLift});
  return out;
}

}  // namespace

StyledButton WideButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view label,
                        std::string_view icon, Vec2 position, Vec2 size) {
  return MakeWideButton(parent, std::move(name), style, label, icon, position, size, true);
}

StyledButton InertWideButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view label,
                             std::string_view icon, Vec2 position, Vec2 size) {
  return MakeWideButton(parent, std::move(name), style, label, icon, position, size, false);
}

StyledButton RoundButton(Platform::GameObject& parent, std::string name, ButtonStyle style, std::string_view icon,
                         Vec2 position, float diameter) {
  StyledButton out;
  auto& root = Node(parent, std::move(name), {diameter, diameter}, position);
  out.root = &root.gameObject();
  Picture(root.gameObject(), "Shadow", Style::kPill, {diameter, diameter}, kShadowOffset, Style::kShadow);
  out.face = &Picture(root.gameObject(), "Face", Style::kButtonRound, {diameter, diameter}, {0, 0}, FaceColor(style));
  out.face->SetRaycastTarget(true);
  out.button = &out.face->gameObject().AddComponent<Platform::Button>();
  AddTapFeedback(out.face->gameObject());
  // Keeps the icon's share of the button the same at every diameter: at Style::kRoundButton it is
  // exactly Style::kIconOnButton, and at half that diameter half as large.
  const float icon_size = diameter * (Style::kIconOnButton / Style::kRoundButton);
  // The small lift grows with the button, 2.64 units at a diameter of 88, where the wide button
  // uses a fixed one.
  out.icon = &Picture(out.face->gameObject(), "Icon", icon, {icon_size, icon_size}, {0, diameter * 0.03f},
                      LabelColor(style));
  return out;
}

namespace {

// The off picture is the control itself and stays in place; the on picture lies over it at the
// same size as the toggle's graphic. The on picture keeps its raycast off, so a tap reaches the
// back image in either state.
Platform::Toggle& TwoPictureToggle(Platform::GameObject& parent, std::string name, std::string_view off,
                                   std::string_view on, Vec2 size, Vec2 position) {
  auto& back = Picture(parent, std::move(name), off, size, position);
  back.SetRaycastTarget(true);
  auto& front = Picture(back.gameObject(), "On", on, size);
  auto& toggle = back.gameObject().AddComponentWith<Platform::Toggle>([&](Platform::Toggle& t) { t.SetGraphic(&front); });
  AddTapFeedback(back.gameObject());
  return toggle;
}

}  // namespace

Platform::Toggle& Switch(Platform::GameObject& parent, std::string name, Vec2 position) {
  return TwoPictureToggle(parent, std::move(name), Style::kToggleOff, Style::kToggleOn, {128, 64}, position);
}

Platform::Toggle& Checkbox(Platform::GameObject& parent, std::string name, Vec2 position) {
  return TwoPictureToggle(parent, std::move(name), Style::kCheckboxOff, Style::kCheckboxOn, {64, 64}, position);
}

std::span<const std::string_view> KitPictures() {
  // Static, because the returned span only points at the array; a plain local would be gone once
  // the function returned.
  static constexpr std::array kPictures = {
      Style::kWhitePixel, Style::kButtonRect, Style::kButtonRound, Style::kPanelPicture, Style::kPanelWhite,
      Style::kPill,       Style::kToggleOn,   Style::kToggleOff,   Style::kCheckboxOn,   Style::kCheckboxOff,
  };
  return kPictures;
}

// Loads both fonts whatever the list holds, then the pictures in order, and stops at the first
// failure. The list is taken as given: KitPictures is not added, and it names no icons, so the
// caller has to supply those too.
bool Preload(std::span<const std::string_view> pictures, std::string* error) {
  for (const std::string_view font : {Style::kFontRegular, Style::kFontBold})
    if (!Platform::Fonts::Preload(font, error)) return false;
  for (const std::string_view picture : pictures)
    if (!Platform::Textures::Preload(picture, error)) return false;
  return true;
}

bool PreloadOrFailStartup(std::span<const std::string_view> pictures) {
  std::string error;
  if (Preload(pictures, &error)) return true;
  // The message comes from whichever font or picture failed. False is still returned afterwards,
  // so the caller must check it and not go on building screens.
  Platform::FailStartup(error);
  return false;
}

}  // namespace Client::UI::Kit
