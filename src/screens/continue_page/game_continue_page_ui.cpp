/*
 * Fills the continue offer from the selected game result and the offer's clock, both read through
 * PageLinks. Active draws the two scores once, while MoveFrame keeps stepping the coin balance and
 * the timer. Clicks and keys end up at the listener, which decides what follows; the page itself
 * neither continues nor ends the game.
 */
#include "screens/continue_page/game_continue_page_ui.h"

#include "platform/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play_field/game_result.h"
#include "screens/play_page/number_text.h"
#include "screens/page_links.h"

namespace Client::UI {

void GameContinue_ScoreUI::Draw() {
  const Object::GameResult* result = PageLinks::SelectedGameResult();
  if (!result) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(result->score()));
}

void GameContinue_BestScoreUI::Draw() {
  const Object::GameResult* result = PageLinks::SelectedGameResult();
  if (!result) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(result->bestScore()));
}

// Keeps no clock of its own, so a missed frame leaves no lag.
void GameContinue_TimerUI::MoveFrame() {
  if (Platform::Image* image = timer_image_.get()) image->SetFillAmount(PageLinks::ContinueLeftTimeRate());
  if (Platform::Text* label = seconds_text_.get())
    label->SetText(Platform::Format("{0}", PageLinks::ContinueSecondsLeft()));
}

void GameContinuePageUI::SetWidgets(GameContinue_CurrencyUI* currency, GameContinue_ScoreUI* score,
                                    GameContinue_BestScoreUI* best_score, GameContinue_TimerUI* timer) {
  currency_ui_.Reset(currency);
  score_ui_.Reset(score);
  best_score_ui_.Reset(best_score);
  timer_ui_.Reset(timer);
}

void GameContinuePageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = score_ui_.get()) w->Draw();
  if (auto* w = best_score_ui_.get()) w->Draw();
  // The ring starts empty, whatever the previous offer left in it.
  if (auto* w = timer_ui_.get()) w->MoveFrame();
  // Switched on last, so the widgets are redrawn before the page appears.
  SetActive(true);
}

void GameContinuePageUI::Deactive() {
  PageUIOf::Deactive();
  // Init runs Deactive before any Active, so the balance label must accept UnInit without an
  // earlier Init.
  if (auto* w = currency_ui_.get()) w->UnInit();
  SetActive(false);
}

void GameContinuePageUI::MoveFrame() {
  if (auto* w = currency_ui_.get()) w->MoveFrame();
  if (auto* w = timer_ui_.get()) w->MoveFrame();
}

void GameContinuePageUI::OnContinueClick() {
  // With no listener the click does nothing.
  if (GameContinuePageEventListener* listener = listener_) listener->OnContinue();
}
void GameContinuePageUI::OnGameOverClick() {
  if (GameContinuePageEventListener* listener = listener_) listener->OnGameOver();
}

void GameContinuePageUI::OnKey(Platform::Key key) {
  // Keys share the click handlers, so they follow the same path as the buttons.
  if (key == Platform::Key::Enter) OnContinueClick();
  if (key == Platform::Key::Escape) OnGameOverClick();
}

}  // namespace Client::UI
