#include "screen_framework/fade_in_out_ui.h"

#include <algorithm>
#include <utility>

#include "platform/time.h"
#include "platform/ui/image.h"

namespace Client::Base::UI {
namespace {

// Progress of a fade. Frame times summed in double so that a fade of 0.3 s at 60 frames a
// second ends on its 18th frame, not one frame late from rounding.
float Progress(double timer, float time) {
  if (time <= 0) return 1;
  const double t = timer / time;
  return t >= 1 - 1e-6 ? 1.f : static_cast<float>(std::max(0.0, t));
}

// Runs a fade's end call. Taken out of its slot first, so a call that starts the next fade
// keeps the callback it gives.
void RunOnce(std::function<void()>& slot) {
  if (!slot) return;
  auto callback = std::exchange(slot, nullptr);
  callback();
}

}  // namespace

void FadeInOutUI::SetImage(Platform::Image* cover) { image_.Reset(cover); }

void FadeInOutUI::PlayFadeIn(float time, std::function<void()> callback) {
  fade_in_call_back_ = std::move(callback);
  StartCoroutine(DoFadeIn(time));
}

void FadeInOutUI::PlayFadeOut(float time, std::function<void()> callback) {
  fade_out_call_back_ = std::move(callback);
  StartCoroutine(DoFadeOut(time));
}

void FadeInOutUI::SetCoverAlpha(float alpha) {
  if (Platform::Image* cover = image_.get()) {
    Platform::Color color = cover->color();
    color.a = alpha;
    cover->SetColor(color);
  }
}

Platform::Routine FadeInOutUI::DoFadeIn(float time) {
  double timer = 0;
  if (Platform::Image* cover = image_.get()) cover->gameObject().SetActive(true);
  for (;;) {
    co_await Platform::NextFrame{};
    timer += Platform::Time::deltaTime();
    const float t = Progress(timer, time);
    if (t >= 1) break;
    SetCoverAlpha(t * (2 - t));  // ease-out: quick to darken, gentle at the end
  }
  SetCoverAlpha(1);
  fade_in_ = true;
  RunOnce(fade_in_call_back_);
}

Platform::Routine FadeInOutUI::DoFadeOut(float time) {
  double timer = 0;
  for (;;) {
    co_await Platform::NextFrame{};
    timer += Platform::Time::deltaTime();
    const float t = Progress(timer, time);
    if (t >= 1) break;
    SetCoverAlpha(1 - t * t);  // ease-in: the picture comes back slowly, then quickly
  }
  SetCoverAlpha(0);
  if (Platform::Image* cover = image_.get()) cover->gameObject().SetActive(false);
  fade_in_ = false;
  RunOnce(fade_out_call_back_);
}

}  // namespace Client::Base::UI
