/*
 * Fills the end-of-game screen from the selected game result and hands its buttons and keys on to
 * the page's listener. Activating the page starts the coin balance and draws the score and the
 * figures once, before the page object is shown; after that only the coin balance is advanced per
 * frame. A widget whose handle is empty is skipped, so a scene may leave it out.
 */
#include "screens/result_page/game_result_page_ui.h"

#include "platform/ui/text.h"
#include "play_field/game_result.h"
#include "screens/play_page/number_text.h"
#include "screens/page_links.h"

namespace Client::UI {

void GameResult_ScoreUI::Draw() {
  const Object::GameResult* result = PageLinks::SelectedGameResult();
  if (!result) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(result->score()));
}

// Since `best_after` already includes this game, a lower score means an older game still leads. A
// score of 50 with a best of 50 afterwards is new when the best before was 40 or unknown, but only
// a tie when it was 50 already. Zero never counts, even as a first game.
bool GameResult_FiguresUI::IsNewBest(int score, int best_after, std::optional<int> best_before) {
  if (score <= 0 || score < best_after) return false;
  return !best_before || score > *best_before;
}

void GameResult_FiguresUI::Draw() {
  const Object::GameResult* result = PageLinks::SelectedGameResult();
  if (!result) return;
  if (Platform::Text* label = best_text_.get()) label->SetText(GroupedNumber(result->bestScore()));
  if (Platform::GameObject* mark = new_best_.get())
    mark->SetActive(IsNewBest(result->score(), result->bestScore(), PageLinks::BestBeforeGame()));
  if (Platform::Text* label = coins_text_.get()) {
    std::string text = "+";
    text += GroupedNumber(PageLinks::CoinsEarnedThisGame());
    label->SetText(text);
  }
}

void GameResultPageUI::SetWidgets(GameResult_CurrencyUI* currency, GameResult_ScoreUI* score) {
  currency_ui_.Reset(currency);
  score_ui_.Reset(score);
}

void GameResultPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = score_ui_.get()) w->Draw();
  if (auto* w = figures_ui_.get()) w->Draw();
  SetActive(true);
}

void GameResultPageUI::Deactive() {
  PageUIOf::Deactive();
  if (auto* w = currency_ui_.get()) w->UnInit();
  SetActive(false);
}

void GameResultPageUI::MoveFrame() {
  if (auto* w = currency_ui_.get()) w->MoveFrame();
}

// Without a listener the click is dropped.
void GameResultPageUI::OnReplayClick() {
  if (GameResultPageEventListener* listener = listener_) listener->OnReplay();
}
void GameResultPageUI::OnMainMenuClick() {
  if (GameResultPageEventListener* listener = listener_) listener->OnMainMenu();
}
void GameResultPageUI::OnOptionClick() {
  if (GameResultPageEventListener* listener = listener_) listener->OnOption();
}

void GameResultPageUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Enter) OnReplayClick();
  if (key == Platform::Key::Escape) OnMainMenuClick();
}

}  // namespace Client::UI
