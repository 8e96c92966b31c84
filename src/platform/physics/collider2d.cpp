/*
 * Turns a collider component into Box2D fixtures and removes them again as it is enabled, disabled
 * or changed. CreateFixtures picks a body, the nearest rigidbody's or a static one made on the
 * spot, then hands a FixtureMaker to BuildShapes, which feeds it shapes in local space. Awake has
 * to run first, because creation does nothing while world_ is null. A rebuild destroys before it
 * creates, since CreateFixtures returns early while fixtures remain. Both directions keep the
 * world's count of trigger fixtures in step.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics_internal.h"

namespace Platform {
namespace {

Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Maps shapes given in the collider object's local space into the body's frame, with the
// object's scale applied, and makes one fixture per shape.
class FixtureMaker final : public ColliderShapeSink {
 public:
  FixtureMaker(const Collider2D& collider, b2Body& body, ObjectPose body_pose, const b2FixtureDef& def,
               std::vector<b2Fixture*>& out)
      : collider_(collider),
        object_(collider.transform()),
        body_(body),
        body_pose_(body_pose),
        def_(def),
        out_(out),
        scale_(object_.lossyScale()) {}

  void Circle(Vec2 centre, float radius) override {
    // A circle stays a circle under uneven scale, so the larger axis wins: radius 0.5 at scale (2,
    // -3) gives 1.5.
    const float scaled = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
    // Written as a negated test so that NaN is refused along with zero and negative radii.
    if (!(scaled > 0)) return Refuse("circle radius", radius);
    b2CircleShape shape;
    shape.m_p = ToB2(ToBody(centre));
    shape.m_radius = scaled;
    Make(shape);
  }

  void Box(Vec2 centre, Vec2 size) override {
    // The absolute value keeps the half extents of a mirrored object positive: size 2 by 1 at
    // scale (-3, 1) gives 3 and 0.5.
    const float hx = 0.5f * size.x * std::abs(scale_.x), hy = 0.5f * size.y * std::abs(scale_.y);
    if (!(hx > 0) || !(hy > 0)) return Refuse("box size", size.x, size.y);
    b2PolygonShape shape;
    // Only the turn relative to the body counts: an object at 90 degrees on a body at 30 gets a
    // box turned by 60.
    const float angle = (object_.rotation() - body_pose_.rotation) * kDeg2Rad;
    shape.SetAsBox(hx, hy, ToB2(ToBody(centre)), angle);
    Make(shape);
  }

  void Edge(Vec2 a, Vec2 b) override {
    const Vec2 pa = ToBody(a), pb = ToBody(b);
    // Box2D cannot collide a segment shorter than its own tolerance.
    if (Vec2::Distance(pa, pb) < b2_linearSlop) return;
    b2EdgeShape shape;
    shape.SetTwoSided(ToB2(pa), ToB2(pb));
    Make(shape);
  }

 private:
  // Goes through world space, which applies scale, then undoes the body's position and rotation.
  // With the body at (1, 0) turned 90 degrees, world point (1, 2) becomes (0, 2) and then (2, 0).
  Vec2 ToBody(Vec2 local) const {
    const Vec2 world = object_.TransformPoint(Vec3(local)).xy();
    return Rotate(world - body_pose_.position, -body_pose_.rotation * kDeg2Rad);
  }

  void Make(const b2Shape& shape) {
    // Works on a copy because the shape pointer differs per call. CreateFixture clones the shape,
    // so the caller's local one may go out of scope afterwards.
    b2FixtureDef def = def_;
    def.shape = &shape;
    out_.push_back(body_.CreateFixture(&def));
  }

  template <typename... Values>
  void Refuse(const char* what, Values... values) {
    std::string shown;
    ((shown += (shown.empty() ? "" : " x ") + Format("{0}", values)), ...);
    Log::Warning(Format("[Physics] \"{0}\": {1} {2} makes no shape", collider_.gameObject().name(), what, shown));
  }

  const Collider2D& collider_;
  const Transform& object_;
  b2Body& body_;
  ObjectPose body_pose_;
  // Held by reference, like the output vector, so the maker must not outlive the CreateFixtures
  // call that owns the definition.
  const b2FixtureDef& def_;
  std::vector<b2Fixture*>& out_;
  Vec3 scale_;
};

}  // namespace

Collider2D::~Collider2D() {
  DestroyFixtures();
  // OnDestroy clears world_, so this removal acts only on a collider that was registered but never
  // got that call.
  if (world_) {
    auto& list = world_->impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void Collider2D::Awake() {
  world_ = &PhysicsWorld::Of(engine());
  world_->impl_->colliders.push_back(this);
  ReadLayer();
}

void Collider2D::OnEnable() { CreateFixtures(); }
void Collider2D::OnDisable() { DestroyFixtures(); }

void Collider2D::OnDestroy() {
  DestroyFixtures();
  if (!world_) return;
  auto& list = world_->impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  world_ = nullptr;
}

void Collider2D::OnLayerChanged() {
  // The layer must be read before Refilter, because the contact filter compares the stored layer_
  // of both colliders.
  ReadLayer();
  for (b2Fixture* f : fixtures_) f->Refilter();
  if (world_) world_->impl_->find_new_contacts = true;
}

void Collider2D::ReadLayer() {
  const int layer = gameObject().layer();
  if (PhysicsLayers::IsValid(layer)) {
    layer_ = layer;
    return;
  }
  Log::Error(Format("[Physics] \"{0}\" is on layer {1}; its colliders use layer 0", gameObject().name(), layer));
  layer_ = 0;
}

Rigidbody2D* Collider2D::FindRigidbody() const {
  // Starts at the collider's own object, so a body there wins over one on a parent. A rigidbody
  // without a body is passed over and the climb goes on.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->alive() && rb->body_) return rb;
  return nullptr;
}

void Collider2D::CreateFixtures() {
  // own_body_ is tested as well as the fixtures: if every shape was refused, the static body still
  // exists and a second one would leak the first.
  if (!world_ || !fixtures_.empty() || own_body_) return;
  assert(!world_->impl_->world.IsLocked());
  ReadLayer();
  Rigidbody2D* rb = FindRigidbody();
  b2Body* body = nullptr;
  ObjectPose body_pose;
  if (rb) {
    body = rb->body_;
    // The body may still stand where the object was at the last step; shapes are placed
    // against the object, which the body is about to follow.
    body_pose = PoseOf(rb->transform());
  } else {
    body_pose = PoseOf(transform());
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(body_pose.position);
    def.angle = body_pose.rotation * kDeg2Rad;
    own_body_ = world_->impl_->world.CreateBody(&def);
    body = own_body_;
    synced_position_ = body_pose.position;
    synced_rotation_ = body_pose.rotation;
  }

  b2FixtureDef def;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.restitutionThreshold = material_.restitutionThreshold;
  def.density = 1;  // Rigidbody2D rescales to its own mass
  def.isSensor = is_trigger_;
  // The fixture carries this collider's raw address, so it must be gone before the collider is.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  FixtureMaker maker(*this, *body, body_pose, def, fixtures_);
  BuildShapes(maker);

  // Counted after BuildShapes, so refused shapes and edges that were too short are left out.
  if (is_trigger_) world_->impl_->trigger_fixtures += static_cast<int>(fixtures_.size());
  world_->impl_->find_new_contacts = true;
  if (rb) {
    attached_ = rb;
    rb->Attach(this);
    // Box2D recomputes a body's mass when a fixture with density is added, so the rigidbody's own
    // mass is applied last.
    rb->ApplyMass();
  }
}

void Collider2D::DestroyFixtures() {
  if (!world_) return;
  assert(!world_->impl_->world.IsLocked());
  // Needs the old flag and the full list, so it comes before the clear.
  if (is_trigger_) world_->impl_->trigger_fixtures -= static_cast<int>(fixtures_.size());
  if (own_body_) {
    // Destroying the body frees its fixtures too, so they are not destroyed one by one.
    world_->impl_->world.DestroyBody(own_body_);
    own_body_ = nullptr;
  } else if (attached_) {
    if (attached_->body_)
      for (b2Fixture* f : fixtures_) attached_->body_->DestroyFixture(f);
    Rigidbody2D* rb = attached_;
    rb->Detach(this);
    rb->ApplyMass();
  }
  fixtures_.clear();
  attached_ = nullptr;
}

// The fixtures were freed with the body, so they are only forgotten here. The old rigidbody must
// already have a null body_ or not be alive, or FindRigidbody would pick it again.
void Collider2D::LoseBody() {
  if (world_ && is_trigger_) world_->impl_->trigger_fixtures -= static_cast<int>(fixtures_.size());
  fixtures_.clear();
  attached_ = nullptr;
  // A collider that outlives its body stands on a static body of its own (or the next
  // body up the hierarchy).
  if (alive() && isActiveAndEnabled() && !gameObject().destroyRequested()) CreateFixtures();
}

// Also a collider whose earlier shape was refused gets its new one.
bool Collider2D::InPhysics() const { return world_ && alive() && isActiveAndEnabled(); }

void Collider2D::Refresh() {
  // Nothing is lost by skipping: OnEnable builds from the values current at that time.
  if (!InPhysics()) return;
  DestroyFixtures();
  CreateFixtures();
}

void Collider2D::ShapeChanged() { Refresh(); }

void Collider2D::SetIsTrigger(bool trigger) {
  if (is_trigger_ == trigger) return;
  // The count of trigger fixtures follows the flag, so drop the old shapes under the old one.
  const bool rebuild = InPhysics();
  if (rebuild) DestroyFixtures();
  is_trigger_ = trigger;
  if (rebuild) CreateFixtures();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  material_ = material;
  ShapeChanged();
}

// False without fixtures, and for edges too, since a Box2D edge has no inside.
bool Collider2D::OverlapPoint(Vec2 point) const {
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

}  // namespace Platform
