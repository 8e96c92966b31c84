#pragma once
// The continue offer after a lost game: the score and the best score of the game just
// ended, a ring that fills up as the offer runs out, a button to continue (after a rewarded
// advertisement) and one to give up.
#include "platform/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/coin_balance_label.h"

namespace Client::Info::User {
class AvatarInfo;
}

namespace Client::UI {

class GameContinue_CurrencyUI : public CoinBalanceLabel {};

class GameContinue_ScoreUI : public Base::MonoCache {
 public:
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  // The selected game result's score; without one the label keeps its text.
  void Draw();

 private:
  Platform::Handle<Platform::Text> score_text_;
};

class GameContinue_BestScoreUI : public Base::MonoCache {
 public:
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  // The best score as the selected game result recorded it.
  void Draw();

 private:
  Platform::Handle<Platform::Text> score_text_;
};

class GameContinue_TimerUI : public Base::MonoCache {
 public:
  void SetTimerImage(Platform::Image* image) { timer_image_.Reset(image); }
  Platform::Image* timerImage() const { return timer_image_.get(); }
  // Optional: whole seconds left, inside the ring.
  void SetSecondsText(Platform::Text* text) { seconds_text_.Reset(text); }
  // The ring fills as the continue offer's time runs out.
  void MoveFrame();

 private:
  Platform::Handle<Platform::Image> timer_image_;
  Platform::Handle<Platform::Text> seconds_text_;
};

class GameContinuePageUI : public PageUIOf<GameContinuePageEventListener> {
 public:
  PageUIType Type() const override { return PageUIType::Continue; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override;
  void Refresh() override {}

  // Enter: continue; Esc: no thanks.
  void OnKey(Platform::Key key) override;
  void OnContinueClick();
  void OnGameOverClick();

  // ---- scene settings
  void SetWidgets(GameContinue_CurrencyUI* currency, GameContinue_ScoreUI* score, GameContinue_BestScoreUI* best_score,
                  GameContinue_TimerUI* timer);
  GameContinue_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  GameContinue_ScoreUI* scoreUI() const { return score_ui_.get(); }
  GameContinue_BestScoreUI* bestScoreUI() const { return best_score_ui_.get(); }
  GameContinue_TimerUI* timerUI() const { return timer_ui_.get(); }

 private:
  Platform::Handle<GameContinue_CurrencyUI> currency_ui_;
  Platform::Handle<GameContinue_ScoreUI> score_ui_;
  Platform::Handle<GameContinue_BestScoreUI> best_score_ui_;
  Platform::Handle<GameContinue_TimerUI> timer_ui_;
};

}  // namespace Client::UI
