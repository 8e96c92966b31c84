#pragma once
// The screen fader: a full-screen cover that fades in (the screen goes to the cover's
// colour) and out again, with a call when the fade ends. Fades run in game time, one step a
// frame, so a paused game (time scale 0) holds a fade where it is.
//
// The component sits on an object that stays active; the cover is a child picture that the
// fade-in shows and the fade-out hides.
#include <functional>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace Platform {
class Image;
}

namespace Client::Base::UI {

class FadeInOutUI : public MonoCache {
 public:
  inline static FadeInOutUI* instance = nullptr;

  // Seconds the game's fades take.
  static constexpr float kDefaultTime = 0.3f;

  void SetImage(Platform::Image* cover);
  Platform::Image* image() const { return image_.get(); }

  // Covers the screen over `time` seconds, then runs `callback` (replacing the callback of
  // a fade-in still running).
  void PlayFadeIn(float time, std::function<void()> callback = {});
  // Uncovers it over `time` seconds, then hides the cover and runs `callback`.
  void PlayFadeOut(float time, std::function<void()> callback = {});

  // Covered: the last fade to end was a fade-in.
  bool isFadeIn() const { return fade_in_; }
  bool isFadeOut() const { return !fade_in_; }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Platform::Routine DoFadeIn(float time);
  Platform::Routine DoFadeOut(float time);
  void SetCoverAlpha(float alpha);

  Platform::Handle<Platform::Image> image_;
  bool fade_in_ = false;
  std::function<void()> fade_out_call_back_;
  std::function<void()> fade_in_call_back_;
};

}  // namespace Client::Base::UI
