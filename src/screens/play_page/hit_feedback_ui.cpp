/*
 * Turns brick hits into flashes, chips and shakes. OnHit, called by three events of the ball
 * manager, lights a flash at once and puts the brick on a pending list; the next MoveFrame finds
 * out which of those bricks broke, bursts them and counts breaks that come close together towards
 * a shake. Flashes and chips live in fixed rings of pictures, where a slot runs while its `left`
 * is above zero. The live counts must match those slots, since isIdle relies on them to skip the
 * frame.
 */
#include "screens/play_page/hit_feedback_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/draw_system.h"
#include "platform/time.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "play_field/brick_impl.h"
#include "play_field/brick_object.h"
#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"
#include "screens/page_links.h"

namespace Client::UI {

namespace {

constexpr float kGravity = -1400;  // canvas units per second squared (y up)

Platform::DrawSystem* Picture() {
  Platform::Engine* engine = Platform::Engine::CurrentOrNull();
  return engine ? engine->GetSystem<Platform::DrawSystem>() : nullptr;
}

void Hide(Platform::Image* image) {
  if (image && image->gameObject().activeSelf()) image->gameObject().SetActive(false);
}

}  // namespace

void GamePlay_HitFeedbackUI::SetPictures(const std::array<Platform::Image*, kFlashes>& flashes,
                                         const std::array<Platform::Image*, kChips>& chips) {
  for (int i = 0; i < kFlashes; ++i) flashes_[static_cast<std::size_t>(i)].image.Reset(flashes[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kChips; ++i) chips_[static_cast<std::size_t>(i)].image.Reset(chips[static_cast<std::size_t>(i)]);
  ClearAll();
}

bool GamePlay_HitFeedbackUI::ReduceMotion() {
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  return options && options->isReduceMotion();
}

void GamePlay_HitFeedbackUI::Init() {
  ClearAll();
  Object::BallManager* manager = Object::BallManager::instance;
  // Kept so that UnInit takes the handlers off the same manager Init put them on, even if
  // `instance` has changed since.
  ball_manager_.Reset(manager);
  if (manager) {
    manager->onCollisionBrickNormal.Add(this, &GamePlay_HitFeedbackUI::OnHit);
    manager->onCollisionBrickCoin.Add(this, &GamePlay_HitFeedbackUI::OnHit);
    manager->onCollisionBrickBall.Add(this, &GamePlay_HitFeedbackUI::OnHit);
  }
}

void GamePlay_HitFeedbackUI::UnInit() {
  if (Object::BallManager* manager = ball_manager_.get()) {
    manager->onCollisionBrickNormal.Remove(this, &GamePlay_HitFeedbackUI::OnHit);
    manager->onCollisionBrickCoin.Remove(this, &GamePlay_HitFeedbackUI::OnHit);
    manager->onCollisionBrickBall.Remove(this, &GamePlay_HitFeedbackUI::OnHit);
  }
  ball_manager_.Reset();
  ClearAll();
}

void GamePlay_HitFeedbackUI::ClearAll() {
  for (Flash& flash : flashes_) {
    flash.left = 0;
    Hide(flash.image.get());
  }
  for (Chip& chip : chips_) {
    chip.left = 0;
    Hide(chip.image.get());
  }
  live_flashes_ = live_chips_ = pending_count_ = 0;
  breaks_together_ = 0;
  // Far beyond kTogetherSeconds, so the next break starts a new count at 1.
  since_break_ = 1e9f;
  // A shake cut short would otherwise leave the picture off its place; with no shake and no offset
  // the draw system is not touched.
  if (shake_left_ > 0 || shake_offset_.x != 0 || shake_offset_.y != 0) ApplyShake({});
  shake_left_ = 0;
}

void GamePlay_HitFeedbackUI::OnHit(Object::Ball*, Object::Brick* brick) {
  // A switched-off canvas shows no flash (and keeps none for later).
  if (!brick || !gameObject().activeInHierarchy()) return;
  const Platform::Vec3 at = PageLinks::WorldToCanvas(brick->position());
  // The cell's size on the canvas, from the field's unit cells.
  const Platform::Vec3 right = PageLinks::WorldToCanvas(brick->position() + Platform::Vec3{1, 0, 0});
  // A width of 1 or less is ignored and the last good one stays, since flash and chip sizes are
  // multiples of cell_.
  if (const float cell = std::abs(right.x - at.x); cell > 1) cell_ = cell;
  if (ReduceMotion()) return;
  ShowFlash(at);
  // With the list full, further hits before the next frame still flash but are not checked for a
  // break.
  if (pending_count_ >= static_cast<int>(pending_.size())) return;
  Pending& pending = pending_[static_cast<std::size_t>(pending_count_++)];
  pending.brick = brick;
  // The brick may be gone by the next frame, so its uid goes along for the IsLiveBrick check, and
  // place and colour are copied now for Burst.
  pending.uid = brick->brickUID();
  pending.canvas_at = at;
  pending.color = Platform::Color::White();
  if (const auto* impl = dynamic_cast<const Object::BrickImpl*>(brick))
    if (const Object::BrickObject* object = impl->brickObject()) pending.color = object->color();
}

void GamePlay_HitFeedbackUI::ShowFlash(Platform::Vec3 canvas_at) {
  Flash& flash = flashes_[static_cast<std::size_t>(next_flash_)];
  // The ring gives out the slot used longest ago, which may still be lit; the count below goes up
  // only for a slot that was out.
  next_flash_ = (next_flash_ + 1) % kFlashes;
  Platform::Image* image = flash.image.get();
  if (!image) return;
  if (flash.left <= 0) ++live_flashes_;
  flash.left = kFlashSeconds;
  image->transform().SetLocalPosition(canvas_at);
  image->rectTransform().SetSize({cell_ * 0.92f, cell_ * 0.92f});
  image->SetColor({1, 1, 1, kFlashAlpha});
  if (!image->gameObject().activeSelf()) image->gameObject().SetActive(true);
}

void GamePlay_HitFeedbackUI::Burst(const Pending& broken) {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int i = 0; i < kChipsPerBreak; ++i) {
    Chip& chip = chips_[static_cast<std::size_t>(next_chip_)];
    next_chip_ = (next_chip_ + 1) % kChips;
    Platform::Image* image = chip.image.get();
    if (!image) continue;
    if (chip.left <= 0) ++live_chips_;
    // Each chip has its own eighth of the circle, 45 degrees, and strays up to 0.8 of it: chip 2
    // leaves between 90 and 126 degrees.
    const float angle = (static_cast<float>(i) + unit(chip_random_) * 0.8f) * (2 * Platform::kPi / kChipsPerBreak);
    const float speed = cell_ * (3.5f + 4.5f * unit(chip_random_));
    chip.at = {broken.canvas_at.x + std::cos(angle) * cell_ * 0.25f, broken.canvas_at.y + std::sin(angle) * cell_ * 0.25f};
    chip.velocity = {std::cos(angle) * speed, std::sin(angle) * speed + cell_ * 4};
    chip.left = kChipSeconds * (0.7f + 0.3f * unit(chip_random_));
    chip.spin = (unit(chip_random_) - 0.5f) * 900;
    const float size = cell_ * (0.12f + 0.1f * unit(chip_random_));
    image->rectTransform().SetSize({size, size});
    image->transform().SetLocalPosition({chip.at.x, chip.at.y, 0});
    image->SetColor(broken.color);
    if (!image->gameObject().activeSelf()) image->gameObject().SetActive(true);
  }
}

void GamePlay_HitFeedbackUI::StartShake() {
  shake_left_ = kShakeSeconds;
}

void GamePlay_HitFeedbackUI::ApplyShake(Platform::Vec2 offset) {
  shake_offset_ = offset;
  if (Platform::DrawSystem* picture = Picture()) picture->SetPictureOffset(offset);
}

void GamePlay_HitFeedbackUI::StepShake(float dt) {
  if (shake_left_ <= 0) return;
  shake_left_ -= dt;
  if (shake_left_ <= 0) {
    shake_left_ = 0;
    ApplyShake({});
    return;
  }
  // A few quick swings that die away.
  const float fade = shake_left_ / kShakeSeconds;
  // Over the whole shake the phase runs from 0 to 0.22 * 55 = 12.1 radians, just short of two
  // swings sideways.
  const float phase = (kShakeSeconds - shake_left_) * 55;
  ApplyShake({std::sin(phase) * kShakePixels * fade, std::cos(phase * 1.3f) * kShakePixels * 0.6f * fade});
}

void GamePlay_HitFeedbackUI::MoveFrame() {
  // since_break_ stands still on idle frames. That does not join separate breaks: a burst's chips
  // keep the widget busy for at least 0.45 * 0.7 = 0.315 s, well past kTogetherSeconds.
  if (isIdle()) return;
  const float dt = Platform::Time::unscaledDeltaTime();
  since_break_ += dt;

  // The bricks hit last frame: the ones gone or at no hit points broke.
  for (int i = 0; i < pending_count_; ++i) {
    const Pending& hit = pending_[static_cast<std::size_t>(i)];
    // The live check must come first: hp() may be read only from a brick that still exists.
    const bool broken = !PageLinks::IsLiveBrick(hit.brick, hit.uid) || hit.brick->hp() <= 0;
    if (!broken) continue;
    // Two balls on one brick in one frame break it once.
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) seen = pending_[static_cast<std::size_t>(j)].uid == hit.uid;
    if (seen) continue;
    Burst(hit);
    // The time is measured from the break before, not from the first of the group: breaks at 0,
    // 0.1 and 0.2 s count 1, 2, 3 and shake. Three in one frame do too, as since_break_ is 0 after
    // the first.
    breaks_together_ = since_break_ <= kTogetherSeconds ? breaks_together_ + 1 : 1;
    since_break_ = 0;
    if (breaks_together_ >= kShakeBreaks) StartShake();
  }
  pending_count_ = 0;

  if (live_flashes_ > 0) {
    for (Flash& flash : flashes_) {
      if (flash.left <= 0) continue;
      flash.left -= dt;
      Platform::Image* image = flash.image.get();
      if (flash.left <= 0) {
        --live_flashes_;
        Hide(image);
      } else if (image) {
        image->SetColor({1, 1, 1, kFlashAlpha * flash.left / kFlashSeconds});
      }
    }
  }
  if (live_chips_ > 0) {
    for (Chip& chip : chips_) {
      if (chip.left <= 0) continue;
      chip.left -= dt;
      Platform::Image* image = chip.image.get();
      if (chip.left <= 0) {
        --live_chips_;
        Hide(image);
        continue;
      }
      // The pull grows with the cell, as the chips' speeds do, so the arc keeps its shape at
      // another scale: a cell of 72 gives -1400 * 72 / 96 = -1050.
      chip.velocity.y += kGravity * dt * (cell_ / 96);
      chip.at = chip.at + chip.velocity * dt;
      if (!image) continue;
      image->transform().SetLocalPosition({chip.at.x, chip.at.y, 0});
      image->transform().SetLocalRotation(image->transform().localRotation() + chip.spin * dt);
      Platform::Color color = image->color();
      // Opaque until half of kChipSeconds, 0.225 s, is left, then fading evenly: 0.09 s left gives
      // 0.4.
      color.a = std::min(1.f, chip.left / (kChipSeconds * 0.5f));
      image->SetColor(color);
    }
  }
  StepShake(dt);
}

int GamePlay_HitFeedbackUI::flashesShown() const {
  int shown = 0;
  for (const Flash& flash : flashes_)
    if (flash.left > 0) ++shown;
  return shown;
}

int GamePlay_HitFeedbackUI::chipsFlying() const {
  int flying = 0;
  for (const Chip& chip : chips_)
    if (chip.left > 0) ++flying;
  return flying;
}

}  // namespace Client::UI
