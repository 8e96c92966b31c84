#pragma once
// The reward panel: a ball won for coins ("ball_id") or coins earned by watching an
// advertisement ("coin_count"), over slowly turning rays, with an OK button.
#include <functional>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "screens/popup_ui.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Client::UI {

class Reward_ViewUI : public Base::MonoCache {
 public:
  void SetUp(Platform::GameObject* ball_reward, Platform::GameObject* coin_reward, Platform::Image* reward_image,
             Platform::Text* text);

  // Shows the ball reward with the ball's picture (left empty for a ball the collection
  // does not have).
  void SetBallID(int ball_id);
  // Shows the coin reward: "x30" for 30 coins.
  void SetCoin(int coin);
  // Clears the ball picture.
  void UnInit();

  Platform::GameObject* ballRewardObject() const { return ball_reward_obj_.get(); }
  Platform::GameObject* coinRewardObject() const { return coin_reward_obj_.get(); }
  Platform::Image* rewardImage() const { return reward_image_.get(); }
  Platform::Text* text() const { return text_.get(); }

 private:
  Platform::Handle<Platform::GameObject> ball_reward_obj_;
  Platform::Handle<Platform::GameObject> coin_reward_obj_;
  Platform::Handle<Platform::Image> reward_image_;
  Platform::Handle<Platform::Text> text_;
};

class RewardPopupUI : public PopupUI {
 public:
  static constexpr const char* kBallIdKey = "ball_id";
  static constexpr const char* kCoinCountKey = "coin_count";

  std::function<void()> onClose;

  // The panel wired as the game uses it, hidden until opened.
  static RewardPopupUI& Build(Platform::GameObject& parent);

  void SetView(Reward_ViewUI* view) { view_ui_.Reset(view); }
  Reward_ViewUI* viewUI() const { return view_ui_.get(); }

  PopupUIType Type() const override { return PopupUIType::Reward; }
  void Init() override { Deactive(); }
  // A ball reward when `param` holds "ball_id", else a coin reward when it holds
  // "coin_count"; with neither the view keeps what it showed.
  void Active(const Base::Params& param) override;
  void Deactive() override;

  void OnCloseClick() { RunSlot(onClose); }
  void OnEscape() override { OnCloseClick(); }
  void OnEnter() override { OnCloseClick(); }

 private:
  Platform::Handle<Reward_ViewUI> view_ui_;
};

}  // namespace Client::UI
