#pragma once
// The end of a game that was not continued: its score, the coin balance, and buttons to
// play again, to go back to the lobby and to open the options.
#include "platform/handle.h"
#include "platform/ui/text.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/coin_balance_label.h"

namespace Client::UI {

class GameResult_CurrencyUI : public CoinBalanceLabel {
 public:
  void Init() {
    BindCoinInfo();
    DrawCoin();
  }
  void UnInit() { ReleaseCoinInfo(); }
  void MoveFrame() { DrawCoin(); }
};

class GameResult_ScoreUI : public Base::MonoCache {
 public:
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  // The selected game result's score; without one the label keeps its text.
  void Draw();

 private:
  Platform::Handle<Platform::Text> score_text_;
};

class GameResultPageUI : public PageUIOf<GameResultPageEventListener> {
 public:
  PageUIType Type() const override { return PageUIType::Result; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override;
  void Refresh() override {}

  void OnReplayClick();
  void OnMainMenuClick();
  void OnOptionClick();

  // ---- scene settings
  void SetWidgets(GameResult_CurrencyUI* currency, GameResult_ScoreUI* score);
  GameResult_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  GameResult_ScoreUI* scoreUI() const { return score_ui_.get(); }

 private:
  Platform::Handle<GameResult_CurrencyUI> currency_ui_;
  Platform::Handle<GameResult_ScoreUI> score_ui_;
};

}  // namespace Client::UI
