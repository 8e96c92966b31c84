#pragma once
// What a hit feels like, on top of the bricks' own pulse and fade: a short white flash on
// the brick hit, a burst of chips in the brick's colour when it breaks, and a small shake of
// the picture when several bricks break at once. "Reduce motion" in the options turns all
// three off.
//
// It only draws. It reads the field and the ball events but changes nothing in the game,
// and its chips scatter by a random source of its own, so that what a replay plays is the
// same with or without it. Its pictures are made once, when the page is built; on a frame
// with nothing to show it does nothing at all.
//
// The pictures are placed in the root canvas's local coordinates (the widget sits at the
// canvas origin, unscaled), like the flying coins.
#include <array>
#include <cstdint>
#include <random>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/image.h"

namespace Client::Object {
class Ball;
class Brick;
class BallManager;
}  // namespace Client::Object

namespace Client::UI {

class GamePlay_HitFeedbackUI : public Base::MonoCache {
 public:
  static constexpr int kFlashes = 12;
  static constexpr int kChips = 64;
  static constexpr int kChipsPerBreak = 8;
  static constexpr float kFlashSeconds = 0.09f;
  static constexpr float kFlashAlpha = 0.65f;
  static constexpr float kChipSeconds = 0.45f;
  // Breaks within this long of each other count as at once; this many shake the picture.
  static constexpr float kTogetherSeconds = 0.12f;
  static constexpr int kShakeBreaks = 3;
  static constexpr float kShakeSeconds = 0.22f;
  static constexpr float kShakePixels = 7;

  // ---- scene settings: the pictures it moves, made under this widget's object
  void SetPictures(const std::array<Platform::Image*, kFlashes>& flashes, const std::array<Platform::Image*, kChips>& chips);

  void Init();
  void UnInit();
  void MoveFrame();

  void OnHit(Object::Ball* ball, Object::Brick* brick);

  // What is running, for tests and the idle check.
  int flashesShown() const;
  int chipsFlying() const;
  bool isShaking() const { return shake_left_ > 0; }
  bool isIdle() const { return live_flashes_ == 0 && live_chips_ == 0 && pending_count_ == 0 && shake_left_ <= 0; }
  // The picture's offset of the shake this frame, in window pixels.
  Platform::Vec2 shakeOffset() const { return shake_offset_; }

 private:
  struct Flash {
    Platform::Handle<Platform::Image> image;
    float left = 0;
  };
  struct Chip {
    Platform::Handle<Platform::Image> image;
    Platform::Vec2 at, velocity;
    float left = 0;
    float spin = 0;
  };
  // A hit brick, looked at again on the next frame: broken or not.
  struct Pending {
    Object::Brick* brick = nullptr;
    int uid = 0;
    Platform::Vec3 canvas_at;
    Platform::Color color;
  };

  static bool ReduceMotion();
  void ShowFlash(Platform::Vec3 canvas_at);
  void Burst(const Pending& broken);
  void StartShake();
  void StepShake(float dt);
  void ApplyShake(Platform::Vec2 offset);
  void ClearAll();

  std::array<Flash, kFlashes> flashes_{};
  std::array<Chip, kChips> chips_{};
  std::array<Pending, 32> pending_{};
  int pending_count_ = 0;
  int live_flashes_ = 0;
  int live_chips_ = 0;
  int next_flash_ = 0;
  int next_chip_ = 0;
  float cell_ = 72;  // a field cell in canvas units
  float since_break_ = 1e9f;
  int breaks_together_ = 0;
  float shake_left_ = 0;
  Platform::Vec2 shake_offset_{};
  std::minstd_rand chip_random_{0x51ce};
  Platform::Handle<Object::BallManager> ball_manager_;
};

}  // namespace Client::UI
