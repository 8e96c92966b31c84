#include "screen_framework/click_scale.h"

#include "platform/tween/tweens.h"

namespace Client::Base::UI {

void ClickScale::Play() {
  if (tween_.IsActive()) return;
  tween_ = Platform::Tweens::Scale(gameObject(), scale_, time_).SetLoops(2, Platform::LoopType::Yoyo);
}

}  // namespace Client::Base::UI
