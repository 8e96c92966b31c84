#include "platform/physics/swept_circle2d.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics_internal.h"

namespace Platform {

SweptCircle2D::~SweptCircle2D() { Leave(); }

void SweptCircle2D::Awake() {
  world_ = &PhysicsWorld::Of(engine());
  slot_ = world_->impl_->circles.size();
  world_->impl_->circles.push_back(this);
  world_->impl_->circle_simulated.push_back(simulate_);
  // Room in the contact lists now, where a ball is made (between volleys): the next step
  // would make it in the volley's first frame. The list being delivered is left alone.
  world_->ReserveContacts();
  contacts_.reserve(kContactRoom);  // a ball in a corner touches two or three at once
  Teleported();
}

void SweptCircle2D::OnEnable() { Teleported(); }
void SweptCircle2D::OnDisable() { Teleported(); }
void SweptCircle2D::OnDestroy() { Leave(); }

void SweptCircle2D::Leave() {
  if (!world_) return;
  auto& list = world_->impl_->circles;
  auto& simulated = world_->impl_->circle_simulated;
  if (slot_ < list.size() && list[slot_] == this) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(slot_));
    simulated.erase(simulated.begin() + static_cast<std::ptrdiff_t>(slot_));
    for (std::size_t i = slot_; i < list.size(); ++i) list[i]->slot_ = i;
  }
  world_ = nullptr;
  contacts_.clear();
}

void SweptCircle2D::Teleported() {
  stepped_ = false;
  contacts_.clear();
}

void SweptCircle2D::SetRadius(float radius) {
  // Written as a negation so that NaN is refused too.
  if (!(radius > 0)) {
    Log::Warning(Format("[Physics] \"{0}\": circle radius {1} makes no shape", gameObject().name(), radius));
    return;
  }
  radius_ = radius;
}

float SweptCircle2D::worldRadius() const {
  const Vec3 scale = transform().lossyScale();
  return radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
}

void SweptCircle2D::SetBounciness(float bounciness) { bounciness_ = std::max(0.f, bounciness); }

void SweptCircle2D::SetSimulated(bool simulated) {
  if (simulated == simulate_) return;
  simulate_ = simulated;
  if (world_) world_->impl_->circle_simulated[slot_] = simulated;
  Teleported();
}

}  // namespace Platform
