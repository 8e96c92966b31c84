#pragma once
// The lobby's page: the game's name, the selected ball, the best score, the coin balance,
// and the buttons to play, to choose a ball, to open the ranking, to rate the game and to
// open the options; balls bounce behind them.
#include "platform/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/coin_balance_label.h"
#include "screens/title_page/title_balls_ui.h"

namespace Client::UI {

class Title_CurrencyUI : public CoinBalanceLabel {};

class Title_BestScoreUI : public Base::MonoCache {
 public:
  void SetBestScoreText(Platform::Text* text) { best_score_text_.Reset(text); }
  Platform::Text* bestScoreText() const { return best_score_text_.get(); }
  // The selected avatar's best score; without one the label keeps its text.
  void Draw();

 private:
  Platform::Handle<Platform::Text> best_score_text_;
};

class TitlePageUI : public PageUIOf<TitlePageEventListener> {
 public:
  PageUIType Type() const override { return PageUIType::Title; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override;
  void Refresh() override;

  // Enter: play; Esc: asks whether to quit.
  void OnKey(Platform::Key key) override;
  void OnPlayClick();
  void OnSelectBallClick();
  void OnRateClick();
  void OnOptionClick();
  void OnRankingClick();

  // ---- scene settings
  void SetWidgets(Title_CurrencyUI* currency, Title_BestScoreUI* best_score, Platform::Image* ball_image);
  Title_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  Title_BestScoreUI* bestScoreUI() const { return best_score_ui_.get(); }
  Platform::Image* ballImage() const { return ball_image_.get(); }
  // The balls bouncing behind everything.
  void SetBalls(Title_BallsUI* balls) { balls_ui_.Reset(balls); }
  Title_BallsUI* ballsUI() const { return balls_ui_.get(); }

 private:
  Platform::Handle<Title_CurrencyUI> currency_ui_;
  Platform::Handle<Title_BestScoreUI> best_score_ui_;
  Platform::Handle<Platform::Image> ball_image_;
  Platform::Handle<Title_BallsUI> balls_ui_;
};

}  // namespace Client::UI
