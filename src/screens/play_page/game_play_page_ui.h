#pragma once
// The page over the play field while a game is played: best score, score and coins at the
// top, the aiming guide, hit-point labels on the bricks, the ball count at the launcher,
// coins flying from coin bricks to the counter, the touch area for aiming, and the pause
// and fast buttons. The play state shows it with itself as the listener; the turn rules
// listen to its input events and show or hide the fast button.
#include "platform/event.h"
#include "platform/handle.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/game_play_ball_count_ui.h"
#include "screens/play_page/game_play_brick_hp_list_ui.h"
#include "screens/play_page/game_play_coin_seq_ui.h"
#include "screens/play_page/game_play_guide_ui.h"
#include "screens/play_page/game_play_input_ui.h"
#include "screens/play_page/game_play_score_labels.h"
#include "screens/play_page/first_game_hint_ui.h"
#include "screens/play_page/hit_feedback_ui.h"

namespace Client::Info::Game {
class StageInfo;
}

namespace Client::UI {

class GamePlayPageUI : public PageUIOf<GamePlayPageEventListener> {
 public:
  PageUIType Type() const override { return PageUIType::Play; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override;
  void Refresh() override {}

  void ShowFastButton(bool show);
  bool isFastButtonShown() const;

  // Keys: Esc and Pause pause; Space or F press the fast button while it shows; Up, Space
  // or Enter launch during the input phase. Left and Right turn the aim a step per press and
  // on while held, a stick as far as it leans (MoveFrame).
  void OnKey(Platform::Key key) override;
  // Launches along the aim as a press and release would (straight up when there is none
  // yet); false outside the input phase.
  bool LaunchByKey();
  // Turns the aim by `degrees` (positive: to the right), within the accepted cone.
  void TurnAim(float degrees);
  // Degrees per second the keys turn the aim; a stick turns it as far as it leans.
  static constexpr float kKeyTurnDegreesPerSecond = 60.f;
  // Degrees one press of Left or Right turns the aim at once, for fine aiming by taps.
  static constexpr float kKeyTapDegrees = 1.f;

  // Handlers of the controls.
  void OnStartInputClick() { onStartInput.Raise(); }
  void OnEndInputClick() { onStopInput.Raise(); }
  void OnFastPlayClick() { onFastPlay.Raise(); }
  void OnPauseClick();

  Platform::Event<> onFastPlay;
  Platform::Event<> onStartInput;
  Platform::Event<> onStopInput;

  // ---- scene settings
  struct Widgets {
    GamePlay_BestScoreUI* best_score = nullptr;
    GamePlay_ScoreUI* score = nullptr;
    GamePlay_CurrencyUI* currency = nullptr;
    GamePlay_GuideUI* guide = nullptr;
    GamePlay_BrickHpListUI* brick_hp_list = nullptr;
    GamePlay_BallCountUI* ball_count = nullptr;
    GamePlay_InputUI* input = nullptr;
    GamePlay_CoinSeqUI* coin_seq = nullptr;
    GamePlay_HitFeedbackUI* hit_feedback = nullptr;
    GamePlay_FirstGameHintUI* first_game_hint = nullptr;
    Platform::GameObject* fast_button = nullptr;
  };
  void SetWidgets(const Widgets& widgets);

  GamePlay_BestScoreUI* bestScoreUI() const { return best_score_ui_.get(); }
  GamePlay_ScoreUI* scoreUI() const { return score_ui_.get(); }
  GamePlay_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  GamePlay_GuideUI* guideUI() const { return guide_ui_.get(); }
  GamePlay_BrickHpListUI* brickHpListUI() const { return brick_hp_list_ui_.get(); }
  GamePlay_BallCountUI* ballCountUI() const { return ball_count_ui_.get(); }
  GamePlay_InputUI* inputUI() const { return input_ui_.get(); }
  GamePlay_CoinSeqUI* coinSeqUI() const { return coin_seq_ui_.get(); }
  GamePlay_HitFeedbackUI* hitFeedbackUI() const { return hit_feedback_ui_.get(); }
  GamePlay_FirstGameHintUI* firstGameHintUI() const { return first_game_hint_ui_.get(); }
  Platform::GameObject* fastButton() const { return fast_button_obj_.get(); }
  Info::Game::StageInfo* stageInfo() const { return stage_info_; }

 private:
  Platform::Handle<GamePlay_BestScoreUI> best_score_ui_;
  Platform::Handle<GamePlay_ScoreUI> score_ui_;
  Platform::Handle<GamePlay_CurrencyUI> currency_ui_;
  Platform::Handle<GamePlay_GuideUI> guide_ui_;
  Platform::Handle<GamePlay_BrickHpListUI> brick_hp_list_ui_;
  Platform::Handle<GamePlay_BallCountUI> ball_count_ui_;
  Platform::Handle<GamePlay_InputUI> input_ui_;
  Platform::Handle<GamePlay_CoinSeqUI> coin_seq_ui_;
  Platform::Handle<GamePlay_HitFeedbackUI> hit_feedback_ui_;
  Platform::Handle<GamePlay_FirstGameHintUI> first_game_hint_ui_;
  Platform::Handle<Platform::GameObject> fast_button_obj_;
  Info::Game::StageInfo* stage_info_ = nullptr;

  void StepKeyAim();
  bool KeysFree() const;
};

}  // namespace Client::UI
