/*
 * Draws the aim as dots ending in an arrow head, refreshed by MoveFrame while a press or key
 * aiming holds the guide open. MoveFrame reads the launcher's direction, traces it to the first
 * bounce, and places and turns the root, so that DrawPath only has to lay children along the
 * root's local y axis. Init fetches the launcher that MoveFrame needs; OnStopInput ends both kinds
 * of aiming at once.
 */
#include "screens/play_page/game_play_guide_ui.h"

#include <cmath>

#include "platform/scene.h"
#include "play_field/actor.h"
#include "screens/play_page/aim_path.h"
#include "screens/page_links.h"

namespace Client::UI {

void GamePlay_GuideUI::Init() {
  actor_ = PageLinks::FocusActor();
  actor_uid_ = actor_ ? actor_->actorUID() : 0;
  if (Platform::GameObject* root = guide_root_.get()) root->SetActive(false);
}

void GamePlay_GuideUI::UnInit() {
  input_start_ = false;
  key_aim_ = false;
  actor_ = nullptr;
  actor_uid_ = 0;
}

void GamePlay_GuideUI::OnStartInput() {
  if (PageLinks::IsInputPhase()) input_start_ = true;
}

void GamePlay_GuideUI::OnStopInput() {
  if (Platform::GameObject* root = guide_root_.get()) root->SetActive(false);
  input_start_ = false;
  key_aim_ = false;
}

void GamePlay_GuideUI::SetKeyAim(bool on) {
  if (key_aim_ == on) return;
  // Turning it on outside the input phase leaves the flag off. The root is hidden only when no
  // press is holding the guide open as well.
  key_aim_ = on && PageLinks::IsInputPhase();
  if (!key_aim_ && !input_start_)
    if (Platform::GameObject* root = guide_root_.get()) root->SetActive(false);
}

void GamePlay_GuideUI::MoveFrame() {
  if (key_aim_ && !PageLinks::IsInputPhase()) SetKeyAim(false);
  if (!input_start_ && !key_aim_) return;
  Platform::GameObject* root = guide_root_.get();
  if (!root) return;
  // The launcher is held as a plain pointer, so it is checked together with its uid before
  // anything is read from it.
  if (!PageLinks::IsLiveActor(actor_, actor_uid_)) {
    root->SetActive(false);
    return;
  }
  const Platform::Vec3 dir = actor_->launchDir();
  const bool aiming = !(dir == Platform::Vec3::zero());
  if (root->activeSelf() != aiming) root->SetActive(aiming);
  if (!aiming) return;

  const Platform::Vec3 launch = actor_->launchPos();
  const Platform::Vec3 from = PageLinks::WorldToCanvas(launch);
  root->transform().SetLocalPosition(from);
  const AimPath path = TraceAim(launch.xy(), dir.xy(), ball_radius_, kMaxTraceDistance, AimLayerMask());
  // Degrees from the up axis, counter-clockwise positive: a path to the right, (1, 0), gives -90,
  // and straight up gives 0.
  root->transform().SetLocalRotation(std::atan2(-path.direction.x, path.direction.y) * Platform::kRad2Deg);

  const Platform::Vec3 to = PageLinks::WorldToCanvas(Platform::Vec3{path.end.x, path.end.y, launch.z});
  // Measured between canvas points, since the dot spacing is in design pixels and not world units.
  DrawPath((to - from).Length());
}

void GamePlay_GuideUI::DrawPath(float length) {
  // A length of 200 gives (200 - 20) / 40 = 4.5, so four dots at 40 to 160 and the arrow at 200;
  // at 60 or less there are no dots.
  path_length_ = length;
  // The arrow head marks the bounce; dots stop a little short of it so they never overlap.
  const int wanted = length > kDotSpacing * 1.5f ? static_cast<int>((length - kDotSpacing * 0.5f) / kDotSpacing) : 0;
  int shown = 0;
  for (int i = 0; i < wanted; ++i) {
    Platform::GameObject* dot = DotAt(i);
    if (!dot) break;
    dot->transform().SetLocalPosition({0, kDotSpacing * static_cast<float>(i + 1), 0});
    dot->transform().SetLocalRotation(0);
    if (!dot->activeSelf()) dot->SetActive(true);
    ++shown;
  }
  // Dots left over from a longer path are hidden and kept for reuse.
  for (std::size_t i = static_cast<std::size_t>(shown); i < dots_.size(); ++i)
    if (Platform::GameObject* dot = dots_[i].get(); dot && dot->activeSelf()) dot->SetActive(false);
  shown_dots_ = shown;
  if (Platform::GameObject* arrow = arrow_.get()) {
    arrow->transform().SetLocalPosition({0, length, 0});
    arrow->transform().SetLocalRotation(0);
    if (!arrow->activeSelf()) arrow->SetActive(true);
  }
}

// Grows the pool by at most one dot a call. DrawPath asks for indices in rising order, so a new
// dot lands at the index asked for.
Platform::GameObject* GamePlay_GuideUI::DotAt(int index) {
  const auto at = static_cast<std::size_t>(index);
  if (at < dots_.size()) return dots_[at].get();
  if (dot_template_.empty()) return nullptr;
  Platform::GameObject* dot = Platform::Templates::Instantiate(dot_template_, guide_root_.get());
  if (!dot) return nullptr;
  dots_.emplace_back(dot);
  return dot;
}

}  // namespace Client::UI
