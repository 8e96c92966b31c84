/*
 * Builds the title page: drifting balls at the back, then the coin counter, name, best score, play
 * button and a row of round buttons. The balls are made right after the backdrop because later
 * siblings are drawn over earlier ones. The round row comes from a small table whose length
 * depends on the settings, and its positions are worked out from that length. At the end the page
 * receives the components and pictures it works with.
 */
#include "scenes/ui_pages.h"

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/services.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"
#include "screens/title_page/title_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

UI::TitlePageUI& BuildTitlePage(GameObject& pages_root) {
  auto& page = MakePage<UI::TitlePageUI>(pages_root, "TitlePage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  // Balls bouncing behind the name and the buttons, faint so that nothing is harder to read.
  Platform::UIRect& balls_area = Kit::FullScreen(root, "Balls");
  auto& balls = balls_area.gameObject().AddComponent<UI::Title_BallsUI>();
  {
    constexpr Platform::Color kTints[] = {Style::kPrimary, Style::kAccent, Style::kSecondary, Style::kWhite};
    std::array<Platform::Image*, UI::Title_BallsUI::kBalls> pictures{};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // A copy, since the table is constant and the alpha changes next. The tints repeat every
      // four balls, so index 4 starts again at kPrimary.
      Platform::Color tint = kTints[i % std::size(kTints)];
      tint.a = 0.16f;
      pictures[i] = &Kit::Picture(balls_area.gameObject(), "Ball" + std::to_string(i + 1), kBallSkin, {48, 48}, {}, tint);
    }
    // The array's length is the component's own kBalls, so changing that constant changes how many
    // pictures are made, with no edit here.
    balls.SetUp(&balls_area, pictures);
  }

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::Title_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& title = Kit::Label(root, "Title", "VOLLEY", Style::kTitle, {640, 130});
  Pin(title.rectTransform(), kTop, {360, 260});

  Platform::Image& ball = Kit::Picture(root, "Ball", kBallSkin, {128, 128});
  Pin(ball.rectTransform(), kCentre, {360, 450});

  Platform::UIRect& best = Kit::Node(root, "BestScore", {400, 120});
  Pin(best, kCentre, {360, 590});
  Kit::Picture(best.gameObject(), "Crown", kIconCrown, {56, 56}, {0, 32}, Style::kAccent);
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  auto& best_score = best.gameObject().AddComponent<UI::Title_BestScoreUI>();
  best_score.SetBestScoreText(&Kit::Label(best.gameObject(), "Value", "0", best_style, {400, 52}, {0, -26}));

  const auto play = Kit::WideButton(root, "Play", Kit::ButtonStyle::Primary, Platform::Tr("PLAY"), Style::kIconPlay, {}, {520, 128});
  Pin(*play.root, kCentre, {360, 760});
  OnClick(play, [&page] { page.OnPlayClick(); });

  // One button of the row. The handler is a pointer to a page method, which lets a single loop
  // wire all of them.
  struct RoundEntry {
    const char* name;
    const char* icon;
    const char* caption;
    void (UI::TitlePageUI::*handler)();
  };
  // RATE only where there is a store page to rate the game on; the row stays centred.
  const bool rate = !Platform::Services::settings().storeUrl.empty();
  std::vector<RoundEntry> row = {
      {"SelectBall", kIconBalls, Platform::TrMark("BALLS"), &UI::TitlePageUI::OnSelectBallClick},
      {"Ranking", kIconLeaderboard, Platform::TrMark("RANKING"), &UI::TitlePageUI::OnRankingClick},
      {"Option", kIconSettings, Platform::TrMark("OPTIONS"), &UI::TitlePageUI::OnOptionClick},
  };
  // Position 2 puts RATE between RANKING and OPTIONS, so OPTIONS stays last. The row must already
  // hold at least two entries here.
  if (rate) row.insert(row.begin() + 2, {"Rate", kIconStar, Platform::TrMark("RATE"), &UI::TitlePageUI::OnRateClick});
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Spreads the buttons 150 apart around x 360: three stand at 210, 360 and 510, four at 135,
    // 285, 435 and 585. The index is cast before subtracting because an unsigned difference would
    // wrap round for buttons left of the middle.
    const float x = 360 + 150.f * (static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2);
    const auto button = Kit::RoundButton(root, row[i].name, Kit::ButtonStyle::Secondary, row[i].icon);
    Pin(*button.root, kCentre, {x, 930});
    // Copied out and captured by value: the row is gone when this function returns, long before a
    // tap calls the handler.
    const auto handler = row[i].handler;
    OnClick(button, [&page, handler] { (page.*handler)(); });
    Platform::Text& caption =
        Kit::Label(root, std::string(row[i].name) + "Caption", Platform::Tr(row[i].caption), Style::kSmall, {140, 40});
    Pin(caption.rectTransform(), kCentre, {x, 1014});
  }

  page.SetWidgets(&currency, &best_score, &ball);
  page.SetBalls(&balls);
  return page;
}

}  // namespace Client::Scenes
