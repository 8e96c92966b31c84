/*
 * Holds nothing but compile-time constants, so it needs no set-up and may be used from other
 * static initialisers. The text styles are built from the palette, which therefore has to stand
 * above them; changing kText recolours the styles that use it. The kit's builders take several of
 * the sizes and kWhite as default arguments, so a new value also reaches callers that pass none.
 */
#pragma once
// The game's look in numbers: the palette, the type sizes and the pictures of the screens.
// Every screen draws with these, so the whole game keeps one style.
#include <string_view>

#include "platform/math.h"

namespace Client::UI::Style {

using Platform::Color;

// ---- palette
inline constexpr Color kBackground = Color::FromHex(0x0E1124);
inline constexpr Color kPanel = Color::FromHex(0x1D2347);
inline constexpr Color kPanelBorder = Color::FromHex(0x3A4585);
inline constexpr Color kPanelHeader = Color::FromHex(0x262D5C);
inline constexpr Color kCell = Color::FromHex(0x242B58);
inline constexpr Color kPrimary = Color::FromHex(0x3DDC97);
inline constexpr Color kSecondary = Color::FromHex(0x5B6CFF);
inline constexpr Color kDanger = Color::FromHex(0xFF5C7A);
inline constexpr Color kDisabled = Color::FromHex(0x3A3F5E);
inline constexpr Color kText = Color::FromHex(0xF4F6FF);
inline constexpr Color kMutedText = Color::FromHex(0xA8B0DA);
// The same value as kBackground, giving dark lettering on the bright kPrimary; the two are
// separate literals, so changing one leaves the other.
inline constexpr Color kTextOnPrimary = Color::FromHex(0x0E1124);
inline constexpr Color kDisabledText = Color::FromHex(0x7D84A8);
inline constexpr Color kAccent = Color::FromHex(0xFFD23F);
// The second argument is the opacity: black at 0.6 lets 40% of what lies below show through.
inline constexpr Color kDim = Color::FromHex(0x000000, 0.6f);
inline constexpr Color kShadow = Color::FromHex(0x000000, 0.4f);
inline constexpr Color kWhite = Color::White();

// ---- type
inline constexpr std::string_view kFontRegular = "Fonts/DejaVuSans";
inline constexpr std::string_view kFontBold = "Fonts/DejaVuSans-Bold";

// The styles below fill this by position, so the order size, bold, color must stay as it is.
struct TextStyle {
  int size;
  bool bold;
  Color color;
};
inline constexpr TextStyle kTitle{96, true, kText};
inline constexpr TextStyle kScore{64, true, kText};
inline constexpr TextStyle kHeading{52, true, kText};
inline constexpr TextStyle kButtonLabel{40, true, kText};
inline constexpr TextStyle kBody{36, false, kText};
// As large as kBody and told apart from it by weight alone.
inline constexpr TextStyle kCounter{36, true, kText};
inline constexpr TextStyle kBallCount{30, true, kText};
inline constexpr TextStyle kSmall{26, false, kMutedText};

// ---- sizes (design pixels)
inline constexpr float kPopupWidth = 600;
// Centred in a popup of kPopupWidth it leaves (600 - 480) / 2 = 60 free on either side.
inline constexpr float kWideButtonWidth = 480;
inline constexpr float kButtonHeight = 112;
// Equal to kButtonHeight, so round and wide buttons in one row share their top and bottom edges.
inline constexpr float kRoundButton = 112;
// Two buttons of kButtonHeight stacked with this gap have their centres 112 + 24 = 136 apart.
inline constexpr float kButtonGap = 24;
// In a button 112 high this leaves (112 - 68) / 2 = 22 above and below the icon.
inline constexpr float kIconOnButton = 68;

// ---- pictures
inline constexpr std::string_view kWhitePixel = "Sprites/white_pixel";
// The names carry no file extension, and as views of string literals they stay valid for the whole
// run, so they can be kept without a copy.
inline constexpr std::string_view kCoinIcon = "Sprites/coin_icon";
inline constexpr std::string_view kBgTile = "Sprites/bg_tile";
inline constexpr std::string_view kButtonRect = "Sprites/UI/button_rect";
inline constexpr std::string_view kButtonRound = "Sprites/UI/button_round";
inline constexpr std::string_view kPanelPicture = "Sprites/UI/panel";
inline constexpr std::string_view kPanelWhite = "Sprites/UI/panel_white";
inline constexpr std::string_view kPill = "Sprites/UI/pill";
inline constexpr std::string_view kToggleOn = "Sprites/UI/toggle_on";
inline constexpr std::string_view kToggleOff = "Sprites/UI/toggle_off";
inline constexpr std::string_view kCheckboxOn = "Sprites/UI/checkbox_on";
inline constexpr std::string_view kCheckboxOff = "Sprites/UI/checkbox_off";
inline constexpr std::string_view kRewardRays = "Sprites/UI/reward_rays";
inline constexpr std::string_view kIconPlay = "Sprites/UI/icon_play";
inline constexpr std::string_view kIconClose = "Sprites/UI/icon_close";
inline constexpr std::string_view kIconBackArrow = "Sprites/UI/icon_back";
inline constexpr std::string_view kIconArrowUp = "Sprites/UI/icon_arrow_up";
inline constexpr std::string_view kIconArrowDown = "Sprites/UI/icon_arrow_down";
inline constexpr std::string_view kIconCheck = "Sprites/UI/icon_check";
inline constexpr std::string_view kIconRestart = "Sprites/UI/icon_restart";
inline constexpr std::string_view kIconHome = "Sprites/UI/icon_home";
inline constexpr std::string_view kIconSoundOn = "Sprites/UI/icon_sound_on";
inline constexpr std::string_view kIconSoundOff = "Sprites/UI/icon_sound_off";
inline constexpr std::string_view kIconVibration = "Sprites/UI/icon_vibration";
inline constexpr std::string_view kIconVibrationOff = "Sprites/UI/icon_vibration_off";
inline constexpr std::string_view kIconMotion = "Sprites/UI/icon_motion";
inline constexpr std::string_view kIconMotionCalm = "Sprites/UI/icon_motion_calm";
inline constexpr std::string_view kIconMusicOn = "Sprites/UI/icon_music_on";
inline constexpr std::string_view kIconMusicOff = "Sprites/UI/icon_music_off";

// Slice borders in picture pixels.
inline constexpr float kButtonRectBorder = 40;
// A width, unlike the colour kPanelBorder. Opposite borders take 2 * 48 = 96 picture pixels, and
// only what lies between them stretches.
inline constexpr float kPanelBorderWidth = 48;
// Both ends together take 2 * 30 = 60 picture pixels; a shape drawn smaller than that has no
// middle left to stretch.
inline constexpr float kPillBorder = 30;

}  // namespace Client::UI::Style
