#include "screens/play_page/game_play_page_ui.h"

#include "screens/page_links.h"

namespace Client::UI {

void GamePlayPageUI::SetWidgets(const Widgets& widgets) {
  best_score_ui_.Reset(widgets.best_score);
  score_ui_.Reset(widgets.score);
  currency_ui_.Reset(widgets.currency);
  guide_ui_.Reset(widgets.guide);
  brick_hp_list_ui_.Reset(widgets.brick_hp_list);
  ball_count_ui_.Reset(widgets.ball_count);
  input_ui_.Reset(widgets.input);
  coin_seq_ui_.Reset(widgets.coin_seq);
  fast_button_obj_.Reset(widgets.fast_button);
}

void GamePlayPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  stage_info_ = PageLinks::SelectedStageInfo();
  if (auto* w = best_score_ui_.get()) w->Init();
  if (auto* w = score_ui_.get()) w->Init();
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = guide_ui_.get()) w->Init();
  if (auto* w = brick_hp_list_ui_.get()) w->Init();
  if (auto* w = ball_count_ui_.get()) w->Init();
  if (auto* w = coin_seq_ui_.get()) w->Init();
  ShowFastButton(false);
  SetActive(true);
}

void GamePlayPageUI::Deactive() {
  PageUIOf::Deactive();
  SetActive(false);
  if (auto* w = best_score_ui_.get()) w->UnInit();
  if (auto* w = score_ui_.get()) w->UnInit();
  if (auto* w = currency_ui_.get()) w->UnInit();
  if (auto* w = guide_ui_.get()) w->UnInit();
  if (auto* w = brick_hp_list_ui_.get()) w->UnInit();
  if (auto* w = ball_count_ui_.get()) w->UnInit();
  if (auto* w = coin_seq_ui_.get()) w->UnInit();
  stage_info_ = nullptr;
}

void GamePlayPageUI::MoveFrame() {
  if (auto* w = best_score_ui_.get()) w->MoveFrame();
  if (auto* w = score_ui_.get()) w->MoveFrame();
  if (auto* w = guide_ui_.get()) w->MoveFrame();
  if (auto* w = brick_hp_list_ui_.get()) w->MoveFrame();
  if (auto* w = ball_count_ui_.get()) w->MoveFrame();
  if (auto* w = coin_seq_ui_.get()) w->MoveFrame();
}

void GamePlayPageUI::ShowFastButton(bool show) {
  if (Platform::GameObject* button = fast_button_obj_.get(); button && button->activeSelf() != show)
    button->SetActive(show);
}

void GamePlayPageUI::OnPauseClick() {
  if (GamePlayPageEventListener* listener = listener_) listener->OnPause();
}

}  // namespace Client::UI
