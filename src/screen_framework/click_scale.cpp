#include "screen_framework/click_scale.h"

#include "platform/tween/tweens.h"

namespace Client::Base::UI {

void ClickScale::Play() {
  if (tween_.IsActive()) return;
  // Real time: the pause panel's buttons are pressed while the game's time stands still.
  tween_ = Platform::Tweens::Scale(gameObject(), scale_, time_)
               .SetLoops(2, Platform::LoopType::Yoyo)
               .SetUnscaledTime();
}

}  // namespace Client::Base::UI
