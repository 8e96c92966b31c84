#pragma once
// The game's own advertisements, drawn over everything but the screen fader: a card with
// a tip about the game or one of the balls on show.
//
// - Rewarded: a countdown ("REWARD IN 4") and a bar run for the card's seconds; only at
//   the end does the card close and the reward follow. The countdown stands still while
//   the window is not in front. It cannot be closed early: closing it would forfeit the
//   reward the player is waiting for.
// - Full-screen: a close button (and Esc) that works once the card has stood for its wait.
//
// It is the advertisement service's presenter while it exists.
#include <functional>
#include <string>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/services/advertisements.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Client::UI {

class AdCardUI : public Base::MonoCache, public Platform::Services::AdPresenter {
 public:
  enum class Kind { None, Rewarded, Interstitial };
  enum class Content { Tip, Ball };

  inline static AdCardUI* instance = nullptr;

  // The card, hidden, under `parent`.
  static AdCardUI& Build(Platform::GameObject& parent);

  // ---- AdPresenter
  void PresentRewarded(float seconds, std::function<void()> done) override;
  void PresentInterstitial(float closable_after, std::function<void()> done) override;

  bool isShowing() const { return kind_ != Kind::None; }
  Kind kind() const { return kind_; }
  Content content() const { return content_; }
  // Seconds still to wait: the rewarded countdown, or until the full-screen card may close.
  float secondsLeft() const { return seconds_left_; }
  bool closable() const { return kind_ == Kind::Interstitial && seconds_left_ <= 0; }
  // Esc and the close button; only a full-screen card that has stood its wait closes.
  void OnCloseClick();
  void OnKey(Platform::Key key);

  // The tips a card may show, in the order they come round.
  static const std::vector<std::string>& Tips();

  // ---- scene settings
  struct Widgets {
    Platform::GameObject* root = nullptr;
    Platform::Text* caption = nullptr;   // "ADVERTISEMENT" and what it is about
    Platform::Text* title = nullptr;
    Platform::Text* body = nullptr;      // the tip
    Platform::Image* ball = nullptr;     // the ball on show
    Platform::Text* ball_note = nullptr;
    Platform::GameObject* bar_track = nullptr;
    Platform::Text* countdown = nullptr;
    Platform::Image* bar = nullptr;      // filled as the card counts down
    Platform::GameObject* close_button = nullptr;
  };
  void SetWidgets(const Widgets& widgets);
  const Widgets& widgets() const { return w_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

 private:
  void Open(Kind kind, float seconds, std::function<void()> done);
  void Finish();
  void DrawCountdown();
  void PickContent();

  Widgets w_;
  Kind kind_ = Kind::None;
  Content content_ = Content::Tip;
  float seconds_ = 0;
  float seconds_left_ = 0;
  bool paused_ = false;
  int shown_count_ = 0;
  std::function<void()> done_;
};

}  // namespace Client::UI
