/*
 * Joins the page builders and offers two ways to run them: BuildGamePages builds the six at once
 * and returns typed pointers, while RegisterUiPages hands over one builder per page for the UI
 * scene to run later. Both register the item templates first, because the play page instantiates
 * some of them while it is being built. Only the second way checks the pictures, in the title
 * page's builder.
 */
#include "scenes/ui_pages.h"

#include "scenes/ui_pages_layout.h"
#include "scenes/ui_scene.h"
#include "screens/continue_page/game_continue_page_ui.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ranking_page/ranking_page_ui.h"
#include "screens/result_page/game_result_page_ui.h"
#include "screens/select_ball_page/select_ball_page_ui.h"
#include "screens/title_page/title_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;

// Keep this order equal to that of the AddUiPage calls below: both stand for the order of the page
// kinds.
std::vector<UI::PageUI*> GamePages::list() const { return {title, select_ball, play, game_continue, result, ranking}; }

void RegisterPageTemplates() {
  RegisterPlayPageTemplates();
  RegisterSelectBallTemplates();
}

GamePages BuildGamePages(GameObject& pages_root) {
  RegisterPageTemplates();
  GamePages pages;
  pages.title = &BuildTitlePage(pages_root);
  pages.select_ball = &BuildSelectBallPage(pages_root);
  pages.play = &BuildGamePlayPage(pages_root);
  pages.game_continue = &BuildGameContinuePage(pages_root);
  pages.result = &BuildGameResultPage(pages_root);
  pages.ranking = &BuildRankingPage(pages_root);
  return pages;
}

void RegisterUiPages() {
  RegisterPageTemplates();
  // The check sits in the first builder so that it runs ahead of the other pages; if it fails, no
  // title page is built.
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* {
    // A missing picture stops start-up here, naming the file, rather than drawing a blank.
    if (!Kit::PreloadOrFailStartup(PagePictures())) return nullptr;
    return &BuildTitlePage(pages_root);
  });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildSelectBallPage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGamePlayPage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGameContinuePage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGameResultPage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildRankingPage(pages_root); });
}

// A picture that a page starts to draw must be added here too, or the check cannot notice that it
// is missing.
std::vector<std::string_view> PagePictures() {
  // clang-format off
  return {kBallSkin, kAimDot, kAimArrow, kBallCell, kSelectFrame, kTimerRing, kTimerTrack,
          kIconPause, kIconFastX3, kIconBack, kIconBalls, kIconLeaderboard, kIconStar, kIconSettings,
          kIconLock, kIconCrown, kIconVideo, kIconGacha, kIconAdCoin, kHandHint,
          Style::kCoinIcon, Style::kIconPlay, Style::kIconRestart, Style::kIconHome, Style::kPill,
          Style::kButtonRect, Style::kButtonRound, Style::kWhitePixel, Style::kPanelWhite};
  // clang-format on
}

}  // namespace Client::Scenes
