/*
 * Builds one advertisement card and runs it as a small state machine around kind_. A present call
 * goes through Open, which stores the wait and the callback, picks a tip or a ball and shows the
 * root; Update then counts down and redraws. A rewarded card ends itself when the wait reaches
 * zero, while a full-screen one stays until the button or a key closes it. Both end in Finish,
 * which hides the card and runs the callback; destruction drops the callback without running it.
 */
#include "screens/ad_card_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/format.h"
#include "platform/time.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user/ball_info.h"
#include "screens/page_links.h"
#include "screens/ui_kit.h"

namespace Client::UI {

namespace {
constexpr Platform::Vec2 kPanel{600, 800};
constexpr float kBarWidth = 480;
}  // namespace

const std::vector<std::string>& AdCardUI::Tips() {
  // Built once and shared; PickContent passes the chosen entry to Tr when a card opens, so the
  // list itself holds no translated text.
  static const std::vector<std::string> tips = {
      Platform::TrMark("Aim at the side walls: a ball that bounces high hits the bricks from above, where they are weakest."),
      Platform::TrMark("Ball bricks give one more ball for every volley after the one that picks them up."),
      Platform::TrMark("The first ball back sets the next launch point. Watch where it lands."),
      Platform::TrMark("Press the fast button (or Space) when a volley takes long: the balls fly three times as fast."),
      Platform::TrMark("Keys: Left and Right turn the aim, Up, Space or Enter launch, Esc pauses."),
      Platform::TrMark("A lost game can be continued once, with the two bottom rows cleared."),
      Platform::TrMark("Coins from coin bricks buy new ball skins: 100 coins for a ball you do not have yet."),
  };
  return tips;
}

AdCardUI& AdCardUI::Build(Platform::GameObject& parent) {
  auto& holder = Kit::FullScreen(parent, "AdCardUI");
  // The component sits on the holder, while the root below it is what gets switched on and off, so
  // hiding the card leaves the object that carries its state alone.
  auto& card = holder.gameObject().AddComponent<AdCardUI>();
  Widgets w;
  auto& root = Kit::FullScreen(holder.gameObject(), "Root");
  w.root = &root.gameObject();
  Kit::Dim(root.gameObject());
  Platform::Image& panel = Kit::Panel(root.gameObject(), "Panel", kPanel);
  Platform::GameObject& body = panel.gameObject();

  Style::TextStyle caption = Style::kSmall;
  caption.bold = true;
  w.caption = &Kit::Label(body, "Caption", Platform::Tr("ADVERTISEMENT"), caption, {520, 36}, {0, kPanel.y / 2 - 60});
  w.title = &Kit::Label(body, "Title", "", Style::kHeading, {520, 72}, {0, kPanel.y / 2 - 130});
  w.body = &Kit::Label(body, "Tip", "", Style::kBody, {500, 300}, {0, 40});
  w.ball = &Kit::Picture(body, "Ball", "Sprites/ball", {200, 200}, {0, 70});

  w.ball_note = &Kit::Label(body, "BallNote", "", Style::kBody, {500, 100}, {0, -110});
  w.bar_track = &Kit::Sliced(body, "BarTrack", Style::kPill, Style::kPillBorder, {kBarWidth, 24},
                             {0, -kPanel.y / 2 + 170}, Style::kCell)
                     .gameObject();
  // Same centre as the track but 8 narrower and 10 lower in height, which leaves a rim of 4 at the
  // sides and 5 above and below.
  w.bar = &Kit::Picture(body, "Bar", Style::kWhitePixel, {kBarWidth - 8, 14}, {0, -kPanel.y / 2 + 170},
                        Style::kAccent);
  w.bar->SetType(Platform::ImageType::Filled);
  w.bar->SetFillMethod(Platform::FillMethod::Horizontal);
  w.bar->SetFillAmount(0);
  w.countdown = &Kit::Label(body, "Countdown", "", Style::kCounter, {520, 50}, {0, -kPanel.y / 2 + 100});

  const auto close = Kit::RoundButton(body, "Close", Kit::ButtonStyle::Secondary, Style::kIconClose,
                                      {kPanel.x / 2 - 64, kPanel.y / 2 - 64}, 88);
  close.button->onClick.Add(&card, &AdCardUI::OnCloseClick);
  w.close_button = close.root;

  card.SetWidgets(w);
  root.gameObject().SetActive(false);
  return card;
}

void AdCardUI::SetWidgets(const Widgets& widgets) { w_ = widgets; }

void AdCardUI::Awake() {
  instance = this;
  Platform::Services::Advertisements::SetPresenter(this);
}

void AdCardUI::OnDestroy() {
  if (instance == this) instance = nullptr;
  // Withdraws only its own registration: if a newer card has become the presenter since, that one
  // stays in place.
  if (Platform::Services::Advertisements::presenter() == this) Platform::Services::Advertisements::SetPresenter(nullptr);
  // An advertisement still on screen ends with the screens: its reward is not given.
  done_ = nullptr;
}

void AdCardUI::PresentRewarded(float seconds, std::function<void()> done) {
  Open(Kind::Rewarded, seconds, std::move(done));
}

void AdCardUI::PresentInterstitial(float closable_after, std::function<void()> done) {
  Open(Kind::Interstitial, closable_after, std::move(done));
}

void AdCardUI::PickContent() {
  // The cards take turns, without a random draw: the game's one random source is kept for
  // the game, so that a seed replays it exactly with or without advertisements.
  const int balls = PageLinks::BallInfoCount();
  // With balls registered a round has 7 + 2 = 9 slots, and slots 1 and 4 go to balls; without any
  // it is just the 7 tips. The tip list is never empty, so the remainder below has no zero
  // divisor.
  const int slots = static_cast<int>(Tips().size()) + (balls > 0 ? 2 : 0);
  const int pick = shown_count_++ % slots;
  // Every third card or so shows a ball.
  const bool ball = balls > 0 && (pick == 1 || pick == 4);
  content_ = ball ? Content::Ball : Content::Tip;
  // shown_count_ has already been raised here. With 10 balls the second card (count 2) gives 1 +
  // 14 % 9 = 6 and the fifth (count 5) gives 1 + 35 % 9 = 9, so the index stays within 1 to 9. A
  // single ball takes index 0, which also avoids a remainder by zero.
  if (ball) {
    // Past the plain first ball, round the collection.
    const int index = balls > 1 ? 1 + (shown_count_ * 7) % (balls - 1) : 0;
    const Info::User::BallInfo* info = PageLinks::BallInfoByIndex(index);
    if (w_.ball && info) PageLinks::ShowBallSkin(*w_.ball, *info);
    if (w_.title) w_.title->SetText(Platform::Tr("BALL ON SHOW"));
    if (w_.ball_note)
      w_.ball_note->SetText(
          balls == 1 ? std::string(Platform::Tr("The only ball to collect with coins under BALLS."))
                     : Platform::Format(Platform::TrN("One of {0} balls to collect with coins under BALLS.",
                                                      "One of {0} balls to collect with coins under BALLS.",
                                                      static_cast<std::uint64_t>(balls)),
                                        Platform::Translation::GroupedNumber(balls)));
  } else {
    // pick can reach 8 while the last tip is 7th, at index 6, so it wraps: pick 7 shows tip 0
    // again and pick 8 shows tip 1.
    const auto& tips = Tips();
    if (w_.body) w_.body->SetText(Platform::Tr(tips[static_cast<std::size_t>(pick) % tips.size()].c_str()));
    if (w_.title) w_.title->SetText(Platform::Tr("VOLLEY TIP"));
  }
  if (w_.caption) w_.caption->SetText(Platform::Tr("ADVERTISEMENT"));
  // The ball and the tip text occupy the same area of the panel, so one is hidden whenever the
  // other is shown.
  if (w_.ball) w_.ball->gameObject().SetActive(ball);
  if (w_.ball_note) w_.ball_note->gameObject().SetActive(ball);
  if (w_.body) w_.body->gameObject().SetActive(!ball);
}

void AdCardUI::Open(Kind kind, float seconds, std::function<void()> done) {
  // A card still open is replaced; its own ending is owed to its caller all the same.
  if (kind_ != Kind::None) Finish();
  kind_ = kind;
  // A negative wait counts as none: a full-screen card can then be closed at once, and a rewarded
  // one finishes at the next Update.
  seconds_ = std::max(0.f, seconds);
  seconds_left_ = seconds_;
  done_ = std::move(done);
  PickContent();
  if (w_.root) w_.root->SetActive(true);
  if (w_.bar) w_.bar->gameObject().SetActive(kind == Kind::Rewarded);
  if (w_.bar_track) w_.bar_track->SetActive(kind == Kind::Rewarded);
  DrawCountdown();
}

void AdCardUI::DrawCountdown() {
  // Rounds up, so 3.2 seconds reads 4. The small subtraction keeps float residue from adding a
  // second: 3.00005 reads 3, not 4.
  const int whole = static_cast<int>(std::ceil(seconds_left_ - 1e-4f));
  if (w_.countdown) {
    if (kind_ == Kind::Rewarded)
      w_.countdown->SetText(Platform::Format(Platform::Tr("REWARD IN {0}"), std::max(whole, 0)));
    else
      w_.countdown->SetText(whole > 0 ? Platform::Format(Platform::Tr("CLOSE IN {0}"), whole)
                                      : std::string(Platform::Tr("Esc or X to close")));
  }
  // Grows from empty to full: with 2 of 5 seconds left the amount is 0.6. A zero wait is left out
  // because it would divide by zero.
  if (w_.bar && seconds_ > 0) w_.bar->SetFillAmount(1 - seconds_left_ / seconds_);
  if (w_.close_button) w_.close_button->SetActive(closable());
}

void AdCardUI::Update() {
  if (kind_ == Kind::None) return;
  // Counted in real time, and only while the player can see the card.
  if (!paused_) seconds_left_ = std::max(0.f, seconds_left_ - Platform::Time::unscaledDeltaTime());
  DrawCountdown();
  if (kind_ == Kind::Rewarded && seconds_left_ <= 0) Finish();
}

void AdCardUI::Finish() {
  if (w_.root) w_.root->SetActive(false);
  kind_ = Kind::None;
  seconds_left_ = 0;
  // The callback runs last and done_ is emptied before the call, so it runs once, and a callback
  // that opens another card does not have the new card's state or callback wiped afterwards.
  if (auto done = std::exchange(done_, nullptr)) done();
}

void AdCardUI::OnCloseClick() {
  // Keys arrive here too, whether or not the close button is visible, so the condition is tested
  // again.
  if (closable()) Finish();
}

void AdCardUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Escape || key == Platform::Key::Enter) OnCloseClick();
}

}  // namespace Client::UI
