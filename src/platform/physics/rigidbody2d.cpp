/*
 * Ties a game object to one Box2D body from Awake until ReleaseBody. Settings are kept in members
 * as well as in the body, so they can be changed before the body exists; Awake builds the body
 * from them, and later setters update both. Enabling and disabling only switch the body on and
 * off. Angles are degrees in this interface and radians in Box2D. Box2D works out mass again from
 * the shapes whenever type, fixed rotation or fixtures change, so ApplyMass has to follow such
 * changes.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics_internal.h"

namespace Platform {
namespace {

// Any value other than Kinematic or Static gives a dynamic body.
b2BodyType BodyTypeOf(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

constexpr float kMinimumMass = 0.0001f;

}  // namespace

// After OnDestroy this does nothing, because ReleaseBody leaves world_ null.
Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

void Rigidbody2D::Awake() {
  world_ = &PhysicsWorld::Of(engine());
  world_->impl_->rigidbodies.push_back(this);
  const ObjectPose pose = PoseOf(transform());
  b2BodyDef def;
  def.type = BodyTypeOf(type_);
  def.position = ToB2(pose.position);
  def.angle = pose.rotation * kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angular_velocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angular_drag_;
  // A bullet is never allowed to sleep; SetBullet keeps the same rule for later changes.
  def.allowSleep = !bullet_;
  def.bullet = bullet_;
  def.fixedRotation = freezeRotation();
  def.gravityScale = gravity_scale_;
  def.enabled = false;  // OnEnable switches it on while the object is active
  // This is the pointer RigidbodyOf reads back, so the body must not outlive the component;
  // ReleaseBody sees to that.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->impl_->world.CreateBody(&def);
  synced_position_ = pose.position;
  synced_rotation_ = pose.rotation;

  // Colliders that joined the physics before this body existed move onto it.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true))
    if (c->simulated() && c->attached_ != this && c->FindRigidbody() == this) {
      // A Box2D fixture belongs to one body for life, so moving a collider means destroying its
      // fixtures and making them again.
      c->DestroyFixtures();
      c->CreateFixtures();
    }
  // Comes after the colliders have moved over, since the spread of mass is taken from the fixtures
  // on the body.
  ApplyMass();
}

void Rigidbody2D::OnEnable() {
  if (!body_) return;
  // The object may have moved while the body was disabled, and the sync before each step skips
  // disabled bodies. Teleporting first keeps the body from entering the world at its old place.
  TeleportToObject();
  body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { ReleaseBody(); }

// May be called more than once. The first call leaves the world's list, destroys the body and
// tells the colliders; clearing world_ makes later calls return at once.
void Rigidbody2D::ReleaseBody() {
  if (!world_) return;
  auto& list = world_->impl_->rigidbodies;
  // Removal keeps the order of the others, which is the order in which they are synced.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (body_) {
    // The list is moved to a local first, so the loop below does not walk colliders_, which Detach
    // can change.
    const std::vector<Collider2D*> colliders = std::move(colliders_);
    colliders_.clear();
    world_->impl_->world.DestroyBody(body_);  // takes the colliders' fixtures with it
    body_ = nullptr;
    for (Collider2D* c : colliders) c->LoseBody();
  }
  world_ = nullptr;
}

void Rigidbody2D::TeleportToObject() {
  const ObjectPose pose = PoseOf(transform());
  body_->SetTransform(ToB2(pose.position), pose.rotation * kDeg2Rad);
  synced_position_ = pose.position;
  synced_rotation_ = pose.rotation;
  // The body's proxies have moved, so the next step must look for new pairs before it collides.
  world_->impl_->find_new_contacts = true;
}

void Rigidbody2D::Attach(Collider2D* collider) {
  // A collider already in the list is not added again, so ReleaseBody tells it only once.
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}

void Rigidbody2D::Detach(Collider2D* collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

// Box2D derives mass from shape areas; the body's mass is a setting of its own. Keep the
// shapes' centre and spread, scale them to the set mass.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Starts again from the shapes, so that repeated calls do not scale an already scaled mass.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  const float offset_sq = b2Dot(data.center, data.center);
  // Box2D gives inertia about the body's origin, so the part due to the centre's offset is taken
  // off before scaling and put back with the set mass. With mass 2, inertia 3 and a centre 1 unit
  // away, the central part is 1; a set mass of 4 doubles it to 2 and adds 4, giving 6.
  const float central_inertia = data.I - data.mass * offset_sq;
  // A body whose shapes have no mass gets a ratio of 0 instead of a division by zero.
  const float ratio = data.mass > 0 ? mass_ / data.mass : 0;
  data.I = central_inertia * ratio + mass_ * offset_sq;
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(BodyTypeOf(type));
  // SetType makes Box2D recompute mass from the shapes, which would drop the set mass.
  ApplyMass();
}

// Once the body exists its velocity is the true one; velocity_ holds only the last value set, not
// what collisions or gravity made of it.
Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angular_velocity_;
}

void Rigidbody2D::SetAngularVelocity(float degrees_per_second) {
  angular_velocity_ = degrees_per_second;
  if (body_) body_->SetAngularVelocity(degrees_per_second * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravity_scale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // A sleeping body is not moved by gravity and would not notice the new scale.
  body_->SetAwake(true);
}

void Rigidbody2D::SetBullet(bool bullet) {
  bullet_ = bullet;
  if (!body_) return;
  body_->SetBullet(bullet);
  body_->SetSleepingAllowed(!bullet);
  if (bullet) body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN is raised to the minimum too.
  if (!(mass >= kMinimumMass)) {
    Log::Warning(Format("[Physics] mass {0} of \"{1}\" raised to {2}", mass, gameObject().name(), kMinimumMass));
    mass = kMinimumMass;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative drag would speed the body up, so it is held at 0.
  drag_ = std::max(0.f, drag);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angular_drag_ = std::max(0.f, drag);
  if (body_) body_->SetAngularDamping(angular_drag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (!body_) return;
  body_->SetFixedRotation(freezeRotation());
  ApplyMass();  // Box2D recomputed it from the shapes
}

// Reads the body, so a move the game made through the transform shows here only after the next
// sync or teleport.
Vec2 Rigidbody2D::position() const {
  return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::simulated() const { return body_ && body_->IsEnabled(); }

}  // namespace Platform
