/*
 * Shows a prize panel holding either a won ball or an amount of coins, and builds the objects of
 * that panel in code. Build puts both prize groups under one view, connects the OK button and
 * returns the popup; Active then picks the prize from its parameters, and the view turns one group
 * on and the other off. Closing clears the ball picture, so a later ball without a picture doesn't
 * appear with the previous one.
 */
#include "screens/reward_popup_ui.h"

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/time.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"

namespace Client::UI {

void Reward_ViewUI::SetUp(Platform::GameObject* ball_reward, Platform::GameObject* coin_reward,
                          Platform::Image* reward_image, Platform::Text* text) {
  ball_reward_obj_.Reset(ball_reward);
  coin_reward_obj_.Reset(coin_reward);
  reward_image_.Reset(reward_image);
  text_.Reset(text);
}

// The groups are switched before the ball is looked up, so the heading appears even when the
// collection, the record or its picture is absent. In those cases the image isn't touched and
// stays as UnInit or Build left it, without a sprite.
void Reward_ViewUI::SetBallID(int ball_id) {
  if (Platform::GameObject* ball = ball_reward_obj_.get()) ball->SetActive(true);
  if (Platform::GameObject* coin = coin_reward_obj_.get()) coin->SetActive(false);
  Platform::Image* image = reward_image_.get();
  const auto* collection = Info::UserInfo<Info::User::BallInfoManager>::instance;
  const Info::User::BallInfo* ball = collection ? collection->GetBallInfoByBallID(ball_id) : nullptr;
  if (!image || !ball) return;
  if (const auto* data = ball->definitionData(); data && !data->ballSkinPath().empty())
    image->SetSprite(data->ballSkinPath());
}

void Reward_ViewUI::SetCoin(int coin) {
  if (Platform::GameObject* ball = ball_reward_obj_.get()) ball->SetActive(false);
  if (Platform::GameObject* coins = coin_reward_obj_.get()) coins->SetActive(true);
  if (Platform::Text* text = text_.get()) text->SetText(Platform::Format("x{0}", Platform::Translation::GroupedNumber(coin)));
}

void Reward_ViewUI::UnInit() {
  if (Platform::Image* image = reward_image_.get()) image->SetSprite(Platform::Sprite());
}

void RewardPopupUI::Active(const Base::Params& param) {
  SetActive(true);
  Reward_ViewUI* view = view_ui_.get();
  if (!view) return;
  // The ball key is tested first, so a ball wins when the parameters hold both keys.
  if (param.IsContainKey(kBallIdKey))
    view->SetBallID(param.Get<int>(kBallIdKey));
  else if (param.IsContainKey(kCoinCountKey))
    view->SetCoin(param.Get<int>(kCoinCountKey));
}

void RewardPopupUI::Deactive() {
  if (Reward_ViewUI* view = view_ui_.get()) view->UnInit();
  SetActive(false);
}

namespace {

constexpr float kPanelHeight = 720;
constexpr float kPrizeY = 30;

// Turns its object slowly and steadily, in real time so it keeps turning over a paused game.
class SlowSpin : public Base::MonoCache {
 public:
  // Scaling by the frame's duration keeps the speed independent of the frame rate: at 30 degrees a
  // second a full turn takes 12 seconds.
  void Update() override { SetLocalRotation(localRotation() - kDegreesPerSecond * Platform::Time::unscaledDeltaTime()); }

 private:
  static constexpr float kDegreesPerSecond = 30;
};

}  // namespace

RewardPopupUI& RewardPopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, kPanelHeight};
  const PopupFrame frame = BuildPopupFrame(parent, "RewardPopupUI", kPanel, {});
  auto& popup = frame.root->AddComponent<RewardPopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();

  Platform::Image& rays = Kit::Picture(panel, "Rays", Style::kRewardRays, {400, 400}, {0, kPrizeY}, Style::kAccent);
  rays.gameObject().AddComponent<SlowSpin>();

  auto& view_rect = Kit::Node(panel, "Reward_ViewUI", kPanel);
  auto& view = view_rect.gameObject().AddComponent<Reward_ViewUI>();

  Platform::GameObject& ball = Kit::Node(view_rect.gameObject(), "BallReward", kPanel).gameObject();
  Kit::Label(ball, "Heading", Platform::Tr("NEW BALL!"), Style::kHeading, {520, 72}, {0, HeadingY(kPanelHeight)});
  // The shadow's centre is at 22, 8 below the ball's at 30, so its lower edge shows under the
  // ball.
  Kit::Picture(ball, "Shadow", Style::kPill, {150, 150}, {0, kPrizeY - 8}, Style::kShadow);
  // Starts without a sprite; SetBallID supplies it once the ball is known.
  Platform::Image& ball_image = Kit::Picture(ball, "BallImage", {}, {160, 160}, {0, kPrizeY});

  Platform::GameObject& coin = Kit::Node(view_rect.gameObject(), "CoinReward", kPanel).gameObject();
  Kit::Label(coin, "Heading", Platform::Tr("FREE COINS!"), Style::kHeading, {520, 72}, {0, HeadingY(kPanelHeight)});
  Kit::Picture(coin, "Coin", Style::kCoinIcon, {160, 160}, {0, kPrizeY});
  Platform::Text& amount = Kit::Label(coin, "Amount", "", Style::kCounter, {400, 56}, {0, kPrizeY - 130});
  amount.SetColor(Style::kAccent);
  // Both groups fill the same area, so only one may be on at a time. The ball group starts as the
  // visible one, and SetBallID and SetCoin keep the pair exclusive from then on.
  coin.SetActive(false);

  view.SetUp(&ball, &coin, &ball_image, &amount);

  // The button is placed by its centre: -720 / 2 + 56 = -304 is its lower edge, and half its
  // height is added to that. The margin of 56 to the panel's bottom therefore holds if the button
  // height changes.
  Kit::WideButton(panel, "CloseButton", Kit::ButtonStyle::Primary, Platform::Tr("OK"), Style::kIconCheck,
                  {0, -kPanelHeight / 2 + 56 + Style::kButtonHeight / 2})
      .button->onClick.Add(&popup, &RewardPopupUI::OnCloseClick);

  popup.SetView(&view);
  return popup;
}

}  // namespace Client::UI
