/*
 * Builds the game-over page under the pages root and returns its page component. It lays the
 * widgets out at fixed places, then attaches small components for the coin total, the score and
 * the game's other figures, giving each pointers to the labels it works on. Nothing here reads a
 * score: the labels start at "0" or "+0", and real values must come later through those
 * components. Button taps go straight to the page's own handlers.
 */
#include "scenes/ui_pages.h"

#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"
#include "screens/result_page/game_result_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

UI::GameResultPageUI& BuildGameResultPage(GameObject& pages_root) {
  auto& page = MakePage<UI::GameResultPageUI>(pages_root, "GameResultPage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  const auto option = Kit::RoundButton(root, "Option", Kit::ButtonStyle::Secondary, kIconSettings);
  Pin(*option.root, kTopLeft, {88, 96});
  // The capture binds to the page component itself, not to this function's local name, so the
  // handler still works after the builder returns. It needs the component to live as long as the
  // button.
  OnClick(option, [&page] { page.OnOptionClick(); });

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::GameResult_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& heading = Kit::Label(root, "Heading", Platform::Tr("GAME OVER"), Style::kHeading, {600, 80});
  Pin(heading.rectTransform(), kCentre, {360, 330});

  // Pin places a centre, so the column can be checked by halves: the heading covers y 290 to 370,
  // the badge 382 to 438 and this box 450 to 590, leaving 12 between neighbours.
  Platform::UIRect& score_box = Kit::Node(root, "Score", {480, 140});
  Pin(score_box, kCentre, {360, 520});
  Kit::Label(score_box.gameObject(), "Caption", Platform::Tr("SCORE"), Style::kSmall, {480, 36}, {0, 44});
  auto& score = score_box.gameObject().AddComponent<UI::GameResult_ScoreUI>();
  score.SetScoreText(&Kit::Label(score_box.gameObject(), "Value", "0", Style::kScore, {480, 90}, {0, -16}));

  // The "NEW BEST" badge between the heading and the score.
  Platform::Image& badge = Kit::Sliced(root, "NewBest", Style::kPill, Style::kPillBorder, {260, 56}, {}, Style::kAccent);
  Pin(badge.rectTransform(), kCentre, {360, 410});
  // A copy, so that the new colour stays out of the shared counter style.
  Style::TextStyle badge_style = Style::kCounter;
  badge_style.color = Style::kTextOnPrimary;
  Kit::Label(badge.gameObject(), "Label", Platform::Tr("NEW BEST!"), badge_style, {260, 56});
  // Hidden from the start. Its object is handed to the figures component below, which is the only
  // one given a way to show it.
  badge.gameObject().SetActive(false);

  // The best score and the coins of this game, side by side under the score.
  Platform::UIRect& best_box = Kit::Node(root, "BestScore", {260, 90});
  Pin(best_box, kCentre, {230, 650});
  Kit::Label(best_box.gameObject(), "Caption", Platform::Tr("BEST"), Style::kSmall, {260, 34}, {0, 26});
  Kit::Picture(best_box.gameObject(), "Crown", kIconCrown, {40, 40}, {-90, -16}, Style::kAccent);
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  Platform::Text& best = Kit::Label(best_box.gameObject(), "Value", "0", best_style, {200, 50}, {20, -16});

  Platform::UIRect& coin_box = Kit::Node(root, "CoinsEarned", {260, 90});
  // Each box is 260 wide, so centres at 230 and 490 make them meet exactly at the middle, x 360.
  // Widening either one makes them overlap.
  Pin(coin_box, kCentre, {490, 650});
  Kit::Label(coin_box.gameObject(), "Caption", Platform::Tr("COINS THIS GAME"), Style::kSmall, {260, 34}, {0, 26});
  Kit::Picture(coin_box.gameObject(), "Coin", Style::kCoinIcon, {40, 40}, {-70, -16});
  Platform::Text& earned = Kit::Label(coin_box.gameObject(), "Value", "+0", Style::kCounter, {160, 50}, {20, -16});

  auto& figures = root.AddComponent<UI::GameResult_FiguresUI>();
  figures.SetUp(&best, &badge.gameObject(), &earned);
  page.SetFigures(&figures);

  const auto replay =
      Kit::WideButton(root, "Replay", Kit::ButtonStyle::Primary, Platform::Tr("PLAY AGAIN"), Style::kIconRestart, {}, {520, 128});
  Pin(*replay.root, kCentre, {360, 780});
  OnClick(replay, [&page] { page.OnReplayClick(); });

  const auto menu =
      Kit::WideButton(root, "MainMenu", Kit::ButtonStyle::Secondary, Platform::Tr("MAIN MENU"), Style::kIconHome, {}, {520, 112});
  Pin(*menu.root, kCentre, {360, 932});
  OnClick(menu, [&page] { page.OnMainMenuClick(); });

  page.SetWidgets(&currency, &score);
  return page;
}

}  // namespace Client::Scenes
