/*
 * Feeds the score counters: Init takes a record from PageLinks, and MoveFrame writes its current
 * figure into the label.
 */
#include "screens/play_page/game_play_score_labels.h"

#include "platform/ui/text.h"
#include "records/game/actor_info.h"
#include "records/user/avatar_info.h"
#include "screens/play_page/number_text.h"
#include "screens/page_links.h"

namespace Client::UI {

void GamePlay_BestScoreUI::Init() { info_ = PageLinks::SelectedAvatarInfo(); }

void GamePlay_BestScoreUI::MoveFrame() {
  if (!info_) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(info_->bestScore()));
}

void GamePlay_ScoreUI::Init() { info_ = PageLinks::SelectedActorInfo(); }

void GamePlay_ScoreUI::MoveFrame() {
  // Null before Init, after UnInit or when PageLinks gave no record; the label then keeps its last
  // text.
  if (!info_) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(info_->score()));
}

}  // namespace Client::UI
