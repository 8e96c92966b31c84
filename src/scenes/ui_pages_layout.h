#pragma once
// What the page builders share: the pictures they draw beyond the kit's, the 720 x 1280
// design frame they are laid out in, and the few pieces every page has (a full-screen
// page object, a backdrop, the coin counter).
#include <utility>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "screens/ui_kit.h"
#include "screens/ui_style.h"

namespace Platform {
class Text;
}

namespace Client::Scenes::PageLayout {

namespace Kit = UI::Kit;
namespace Style = UI::Style;

// ---- pictures the pages use beyond the kit's
inline constexpr const char* kBallSkin = "Sprites/ball";
inline constexpr const char* kAimDot = "Sprites/aim_dot";
inline constexpr const char* kAimArrow = "Sprites/aim_arrow";
inline constexpr const char* kBallCell = "Sprites/UI/ball_cell";
inline constexpr const char* kSelectFrame = "Sprites/UI/select_frame";
inline constexpr const char* kTimerRing = "Sprites/UI/timer_ring";
inline constexpr const char* kTimerTrack = "Sprites/UI/timer_track";
inline constexpr const char* kIconPause = "Sprites/UI/icon_pause";
inline constexpr const char* kIconFastX3 = "Sprites/UI/icon_fast_x3";
inline constexpr const char* kIconBack = "Sprites/UI/icon_back";
inline constexpr const char* kIconBalls = "Sprites/UI/icon_balls";
inline constexpr const char* kIconLeaderboard = "Sprites/UI/icon_leaderboard";
inline constexpr const char* kIconStar = "Sprites/UI/icon_star";
inline constexpr const char* kIconSettings = "Sprites/UI/icon_settings";
inline constexpr const char* kIconLock = "Sprites/UI/icon_lock";
inline constexpr const char* kIconCrown = "Sprites/UI/icon_crown";
inline constexpr const char* kHandHint = "Sprites/UI/hand_hint";
inline constexpr const char* kIconVideo = "Sprites/UI/icon_video";
inline constexpr const char* kIconGacha = "Sprites/UI/icon_gacha";
inline constexpr const char* kIconAdCoin = "Sprites/UI/icon_ad_coin";

// The design frame the layout is written in: 720 x 1280, origin at the top left.
inline constexpr Platform::Vec2 kDesign{720, 1280};
inline constexpr Platform::Vec2 kTop{0.5f, 1};
inline constexpr Platform::Vec2 kTopLeft{0, 1};
inline constexpr Platform::Vec2 kTopRight{1, 1};
inline constexpr Platform::Vec2 kCentre{0.5f, 0.5f};
inline constexpr Platform::Vec2 kBottomRight{1, 0};

// Pins a control to `anchor` of its full-screen parent, at the design point `at` (the
// control's centre, top-left origin): on a screen of another shape it keeps its distance
// from that edge or corner.
void Pin(Platform::UIRect& rect, Platform::Vec2 anchor, Platform::Vec2 at);
void Pin(Platform::GameObject& object, Platform::Vec2 anchor, Platform::Vec2 at);

// A page: a full-screen object under the canvas with the page component on it.
template <typename PAGE>
PAGE& MakePage(Platform::GameObject& pages_root, const char* name) {
  Platform::UIRect& root = Kit::FullScreen(pages_root, name);
  return root.gameObject().AddComponent<PAGE>();
}

// An object at the canvas origin, unscaled: the space of the widgets that follow the play
// field, whose positions are root-canvas coordinates.
Platform::GameObject& CanvasSpace(Platform::GameObject& page, const char* name);

// The coin counter: a capsule with the coin and the balance, at the top right.
struct CoinCounter {
  Platform::GameObject* root = nullptr;
  Platform::Text* text = nullptr;
  Platform::UIRect* icon = nullptr;
};
CoinCounter MakeCoinCounter(Platform::GameObject& page);

// A full-screen backdrop that takes every touch meant for what lies under the page.
void FullBackdrop(Platform::GameObject& page, Platform::Color color);

template <typename Handler>
void OnClick(const Kit::StyledButton& button, Handler handler) {
  if (button.button) button.button->onClick.Add(std::move(handler));
}

// The templates of the play page's and the ball page's items (see ui_pages.h for the names).
void RegisterPlayPageTemplates();
void RegisterSelectBallTemplates();

}  // namespace Client::Scenes::PageLayout
