/*
 * Builds the page that offers to continue a game: a coin counter, a countdown ring, the score, the
 * best score and two buttons. Each display gets its own component, which is handed the text or
 * image it has to update; the page receives the finished components at the end, and the buttons
 * call straight back into it.
 */
#include "scenes/ui_pages.h"

#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"
#include "screens/continue_page/game_continue_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

UI::GameContinuePageUI& BuildGameContinuePage(GameObject& pages_root) {
  auto& page = MakePage<UI::GameContinuePageUI>(pages_root, "GameContinuePage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kDim);

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::GameContinue_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& heading = Kit::Label(root, "Heading", Platform::Tr("CONTINUE?"), Style::kHeading, {600, 80});
  Pin(heading.rectTransform(), kCentre, {360, 290});

  // The ring fills clockwise from the top as the offer runs out.
  Platform::Image& track = Kit::Picture(root, "Timer", kTimerTrack, {256, 256});
  // Measured from the top left of the 1280-high design frame, 500 is 140 above the middle, and the
  // centre anchor keeps that distance on other screen shapes.
  Pin(track.rectTransform(), kCentre, {360, 500});
  // A child of the track with the same size and no offset, so the ring covers it exactly.
  Platform::Image& ring = Kit::Picture(track.gameObject(), "Ring", kTimerRing, {256, 256}, {}, Style::kAccent);
  ring.SetType(Platform::ImageType::Filled);
  ring.SetFillMethod(Platform::FillMethod::Radial360);
  ring.SetFillOrigin(Platform::FillOrigin::Top);
  ring.SetFillClockwise(true);
  ring.SetFillAmount(0);
  auto& timer = track.gameObject().AddComponent<UI::GameContinue_TimerUI>();
  timer.SetTimerImage(&ring);
  timer.SetSecondsText(&Kit::Label(track.gameObject(), "Seconds", "5", Style::kScore, {160, 100}));

  Platform::UIRect& score_box = Kit::Node(root, "Score", {400, 120});
  Pin(score_box, kCentre, {360, 730});
  // Offsets run upwards from the box's centre: the caption spans 22 to 58 and the value below it
  // -56 to 24, both inside the 120-high box.
  Kit::Label(score_box.gameObject(), "Caption", Platform::Tr("SCORE"), Style::kSmall, {400, 36}, {0, 40});
  auto& score = score_box.gameObject().AddComponent<UI::GameContinue_ScoreUI>();
  score.SetScoreText(&Kit::Label(score_box.gameObject(), "Value", "0", Style::kScore, {400, 80}, {0, -16}));

  Platform::UIRect& best_box = Kit::Node(root, "BestScore", {400, 90});
  Pin(best_box, kCentre, {360, 840});
  Kit::Label(best_box.gameObject(), "Caption", Platform::Tr("BEST"), Style::kSmall, {400, 34}, {0, 24});
  // A copy, so the accent colour does not reach other users of the counter style.
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  auto& best = best_box.gameObject().AddComponent<UI::GameContinue_BestScoreUI>();
  best.SetScoreText(&Kit::Label(best_box.gameObject(), "Value", "0", best_style, {400, 50}, {0, -16}));

  const auto go_on =
      Kit::WideButton(root, "Continue", Kit::ButtonStyle::Primary, Platform::Tr("CONTINUE"), kIconVideo, {}, {520, 128});
  Pin(*go_on.root, kCentre, {360, 990});
  OnClick(go_on, [&page] { page.OnContinueClick(); });

  Style::TextStyle no_style = Style::kBody;
  no_style.bold = true;
  no_style.color = Style::kDanger;
  Platform::UIRect& no = Kit::Node(root, "GameOver", {320, 80});
  Pin(no, kCentre, {360, 1120});
  // Fully transparent: it gives the button a 320 x 80 face while only the words show.
  no.gameObject().AddComponent<Platform::Image>().SetColor({1, 1, 1, 0});
  auto& no_button = no.gameObject().AddComponent<Platform::Button>();
  // The handler holds the page by reference, which works because the button sits under the page's
  // own object.
  no_button.onClick.Add([&page] { page.OnGameOverClick(); });
  Kit::Label(no.gameObject(), "Label", Platform::Tr("NO THANKS"), no_style, {320, 80});
  Kit::AddTapFeedback(no.gameObject());

  page.SetWidgets(&currency, &score, &best, &timer);
  return page;
}

}  // namespace Client::Scenes
