/*
 * Copies two records' scores into their labels. Each Init picks its record up from PageLinks, and
 * MoveFrame then reads it until UnInit clears the pointer, after which MoveFrame does nothing.
 */
#include "screens/play_page/game_play_score_labels.h"

#include "platform/ui/text.h"
#include "records/game/actor_info.h"
#include "records/user/avatar_info.h"
#include "screens/play_page/number_text.h"
#include "platform/tween/tweens.h"
#include "screens/page_links.h"

namespace Client::UI {

void GamePlay_BestScoreUI::Init() { info_ = PageLinks::SelectedAvatarInfo(); }

void GamePlay_BestScoreUI::MoveFrame() {
  if (!info_) return;
  if (Platform::Text* label = score_text_.get()) label->SetText(GroupedNumber(info_->bestScore()));
}

void GamePlay_ScoreUI::Init() {
  info_ = PageLinks::SelectedActorInfo();
  // No score drawn yet: the first MoveFrame writes even a 0, and does so without a pop.
  shown_score_ = -1;
}

void GamePlay_ScoreUI::MoveFrame() {
  if (!info_) return;
  const int score = info_->score();
  if (score == shown_score_) return;
  // The rows stepping down raise the score: the number pops (not when the page opens).
  const bool grew = shown_score_ >= 0 && score > shown_score_;
  shown_score_ = score;
  Platform::Text* label = score_text_.get();
  if (!label) return;
  label->SetText(GroupedNumber(score));
  if (!grew) return;
  Platform::GameObject& number = label->gameObject();
  // A pop still under way is dropped and the scale reset, so quick gains do not build on a
  // half-grown number.
  Platform::Tweens::Kill(number);
  number.transform().SetLocalScale(Platform::Vec3::one());
  Platform::Tweens::Scale(number, kPopScale, kPopSeconds).SetLoops(2, Platform::LoopType::Yoyo);
}

}  // namespace Client::UI
