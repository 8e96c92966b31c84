/*
 * Fills the lobby page from the selected avatar and ball and passes its button clicks to the
 * page's listener. Active takes the listener, starts the coin display and draws the score and
 * ball; Deactive ends the coin display and hides the page. Between them MoveFrame drives the coin
 * display and the bouncing balls.
 */
#include "screens/title_page/title_page_ui.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user/avatar_info.h"
#include "records/user/ball_info.h"
#include "screens/confirm_question.h"
#include "screens/play_page/number_text.h"
#include "screens/page_links.h"

namespace Client::UI {

void Title_BestScoreUI::Draw() {
  const Info::User::AvatarInfo* avatar = PageLinks::SelectedAvatarInfo();
  if (!avatar) return;
  if (Platform::Text* label = best_score_text_.get()) label->SetText(GroupedNumber(avatar->bestScore()));
}

void TitlePageUI::SetWidgets(Title_CurrencyUI* currency, Title_BestScoreUI* best_score, Platform::Image* ball_image) {
  currency_ui_.Reset(currency);
  best_score_ui_.Reset(best_score);
  ball_image_.Reset(ball_image);
}

void TitlePageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  // Clears the game start held by PageLinks whenever the lobby opens.
  PageLinks::ClearGameStart();
  SetActive(true);
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = best_score_ui_.get()) w->Draw();
  Refresh();
}

void TitlePageUI::Deactive() {
  PageUIOf::Deactive();
  // Pairs with the Init in Active. The page's own Init also comes through here, so the coin
  // display's UnInit must cope with not having been started.
  if (auto* w = currency_ui_.get()) w->UnInit();
  SetActive(false);
}

void TitlePageUI::MoveFrame() {
  if (auto* w = currency_ui_.get()) w->MoveFrame();
  if (auto* w = balls_ui_.get()) w->MoveFrame();
}

// Redraws the ball picture alone; the best score is drawn in Active. With no selected ball the old
// picture stays.
void TitlePageUI::Refresh() {
  const Info::User::BallInfo* ball = PageLinks::SelectedBallInfo();
  if (!ball) return;
  if (Platform::Image* image = ball_image_.get()) PageLinks::ShowBallSkin(*image, *ball);
}

void TitlePageUI::OnPlayClick() {
  if (TitlePageEventListener* listener = listener_) listener->OnPlay();
}
void TitlePageUI::OnSelectBallClick() {
  if (TitlePageEventListener* listener = listener_) listener->OnSelectBall();
}
void TitlePageUI::OnRateClick() {
  if (TitlePageEventListener* listener = listener_) listener->OnRate();
}
void TitlePageUI::OnOptionClick() {
  if (TitlePageEventListener* listener = listener_) listener->OnOption();
}
void TitlePageUI::OnRankingClick() {
  if (TitlePageEventListener* listener = listener_) listener->OnRanking();
}

void TitlePageUI::OnKey(Platform::Key key) {
  // Goes through the button's handler, so the key and the click cannot drift apart.
  if (key == Platform::Key::Enter) OnPlayClick();
  if (key == Platform::Key::Escape) AskToQuit();
}

}  // namespace Client::UI
