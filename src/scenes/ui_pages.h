#pragma once
// The pages of the "UI" scene, built under the root canvas in the game's look and
// connected to their handlers: title, ball selection, play, continue, result and ranking. Each page
// starts hidden once its registry initialises it.
#include <string_view>
#include <vector>

namespace Platform {
class GameObject;
}
namespace Client::UI {
class PageUI;
class TitlePageUI;
class SelectBallPageUI;
class GamePlayPageUI;
class GameContinuePageUI;
class GameResultPageUI;
class RankingPageUI;
}  // namespace Client::UI

namespace Client::Scenes {

// Templates of the items the pages make more of at run time.
inline constexpr const char* kBrickHpItemTemplate = "UI/GamePlay_BrickHpItem";
inline constexpr const char* kCoinSeqItemTemplate = "UI/GamePlay_CoinSeqItem";
inline constexpr const char* kGuideDotTemplate = "UI/GamePlay_GuideDot";
inline constexpr const char* kBallCellTemplate = "UI/SelectBall_BallCell";

struct GamePages {
  UI::TitlePageUI* title = nullptr;
  UI::SelectBallPageUI* select_ball = nullptr;
  UI::GamePlayPageUI* play = nullptr;
  UI::GameContinuePageUI* game_continue = nullptr;
  UI::GameResultPageUI* result = nullptr;
  UI::RankingPageUI* ranking = nullptr;

  // In the order of their kinds, for the page registry.
  std::vector<UI::PageUI*> list() const;
};

void RegisterPageTemplates();

// Adds the pages, in kind order, to every "UI" scene built from now on (through the UI
// scene's page hook), and registers their templates. Call once at start-up, before the
// scene loads. The first page's builder checks that every picture the pages draw is there.
void RegisterUiPages();

// Builds every page (registering the templates first) under `pages_root`, a full-screen
// object of the root canvas, in kind order.
GamePages BuildGamePages(Platform::GameObject& pages_root);

UI::TitlePageUI& BuildTitlePage(Platform::GameObject& pages_root);
UI::SelectBallPageUI& BuildSelectBallPage(Platform::GameObject& pages_root);
UI::GamePlayPageUI& BuildGamePlayPage(Platform::GameObject& pages_root);
UI::GameContinuePageUI& BuildGameContinuePage(Platform::GameObject& pages_root);
UI::GameResultPageUI& BuildGameResultPage(Platform::GameObject& pages_root);
UI::RankingPageUI& BuildRankingPage(Platform::GameObject& pages_root);

// Every picture the pages draw, for the start-up check.
std::vector<std::string_view> PagePictures();

}  // namespace Client::Scenes
