#pragma once
// The end of a game that was not continued: its score, the coin balance, and buttons to
// play again, to go back to the lobby and to open the options.
#include <optional>

#include "platform/handle.h"
#include "platform/ui/text.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/coin_balance_label.h"

namespace Client::UI {

class GameResult_CurrencyUI : public CoinBalanceLabel {};

class GameResult_ScoreUI : public Base::MonoCache {
 public:
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  // The selected game result's score; without one the label keeps its text.
  void Draw();

 private:
  Platform::Handle<Platform::Text> score_text_;
};

// What the game came to beside its score: the best score, a "NEW BEST" mark when this
// game beat it, and the coins it earned.
class GameResult_FiguresUI : public Base::MonoCache {
 public:
  void SetUp(Platform::Text* best, Platform::GameObject* new_best_mark, Platform::Text* coins) {
    best_text_.Reset(best);
    new_best_.Reset(new_best_mark);
    coins_text_.Reset(coins);
  }
  void Draw();
  // Whether a game of `score` with `best_after` (the best when it ended, this game
  // included) beat `best_before` (none: not known, then reaching the best counts).
  static bool IsNewBest(int score, int best_after, std::optional<int> best_before);

  Platform::Text* bestText() const { return best_text_.get(); }
  Platform::GameObject* newBestMark() const { return new_best_.get(); }
  Platform::Text* coinsText() const { return coins_text_.get(); }

 private:
  Platform::Handle<Platform::Text> best_text_;
  Platform::Handle<Platform::GameObject> new_best_;
  Platform::Handle<Platform::Text> coins_text_;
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

  // Enter: replay; Esc: main menu.
  void OnKey(Platform::Key key) override;
  void OnReplayClick();
  void OnMainMenuClick();
  void OnOptionClick();

  // ---- scene settings
  void SetWidgets(GameResult_CurrencyUI* currency, GameResult_ScoreUI* score);
  GameResult_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  GameResult_ScoreUI* scoreUI() const { return score_ui_.get(); }
  void SetFigures(GameResult_FiguresUI* figures) { figures_ui_.Reset(figures); }
  GameResult_FiguresUI* figuresUI() const { return figures_ui_.get(); }

 private:
  Platform::Handle<GameResult_FiguresUI> figures_ui_;
  Platform::Handle<GameResult_CurrencyUI> currency_ui_;
  Platform::Handle<GameResult_ScoreUI> score_ui_;
};

}  // namespace Client::UI
