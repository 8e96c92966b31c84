/*
 * Joins a ball's lasting record, found by unique id, to its scene object, held by a handle. Init
 * makes whichever of the two is lacking, and UnInit removes both. Requests such as Move and Drop
 * become a next state on the scene object, which MoveFrame then steps, while the object's contact
 * events are raised again as the ball's own. The handle is checked before use, so without a scene
 * object the requests do nothing and the queries give resting values.
 */
#include "play_field/ball_impl.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefetch.h"
#include "platform/scene.h"
#include "play_field/ball_manager.h"
#include "play_field/ball_states/ball_move_state.h"
#include "play_field/play_field_records.h"

namespace Client::Object {

// Only cuts the ties in both directions, so the object cannot call back into a dead ball;
// destroying the object and the record is left to UnInit.
BallImpl::~BallImpl() {
  if (BallObject* object = ball_object_.get()) {
    Unsubscribe(*object);
    object->ForgetOwner();
  }
}

int BallImpl::ballID() const {
  // 0 means not known yet: the id is kept once a record is found, and until then each call looks
  // again.
  if (ball_id_ == 0)
    if (const Info::Game::BallInfo* info = ballInfo()) ball_id_ = info->ballID();
  return ball_id_;
}

Info::Game::BallInfo* BallImpl::ballInfo() const {
  // Looked up by id every time (a hash look-up): a cached reference could outlive the record.
  Info::Game::BallInfoManager* records = Records::Balls();
  return records && unique_id_ != 0 ? records->GetBallInfoByUniqueID(unique_id_) : nullptr;
}

bool BallImpl::isStopped() const {
  const BallObject* object = ball_object_.get();
  // A ball without a scene object counts as stopped.
  return !object || object->isStopped();
}

void BallImpl::SetStopped(bool stopped) {
  if (BallObject* object = ball_object_.get()) object->SetStopped(stopped);
}

Platform::Vec3 BallImpl::position() const {
  const BallObject* object = ball_object_.get();
  return object ? object->position() : Platform::Vec3::zero();
}

void BallImpl::Init(const std::string& template_path, Platform::GameObject* game_root) {
  // An id that is already set, by SetUniqueID for instance, keeps its record, and no second one is
  // created.
  if (unique_id_ == 0) {
    Info::Game::BallInfoManager* records = Records::Balls();
    if (Info::Game::BallInfo* info = records ? records->CreateBallInfo() : nullptr) unique_id_ = info->uniqueID();
  }
  if (ball_object_) return;
  Platform::GameObject* instance = Platform::Templates::Instantiate(template_path, game_root);
  BallObject* object = instance ? instance->GetComponent<BallObject>() : nullptr;
  if (!object) {
    Platform::Log::Error(Platform::Format("[Ball] the ball template '{0}' has no BallObject", template_path));
    // Without a BallObject the copy is of no use and would stay in the scene under the game root.
    if (instance) Platform::Destroy(instance);
    return;
  }
  ball_object_.Reset(object);
  // Listening starts before Init and the first state request, so events raised from then on are
  // passed on.
  Subscribe(*object);
  object->Init(this);
  object->SetNextState(BallStateType::Idle);
}

void BallImpl::UnInit() {
  if (BallObject* object = ball_object_.get()) {
    object->UnInit();
    Unsubscribe(*object);
    Platform::Destroy(&object->gameObject());
  }
  // Emptied at once, so later calls find no object and Init can build a new one.
  ball_object_.Reset();
  if (Info::Game::BallInfoManager* records = Records::Balls(); records && unique_id_ != 0)
    records->DestroyBallInfo(unique_id_);
}

void BallImpl::PrefetchObject() const {
  Platform::Prefetch(ball_object_.raw());
  Platform::Prefetch(ball_object_.flag());
}

void BallImpl::MoveFrame() {
  if (BallObject* object = ball_object_.get()) object->MoveFrame();
}

bool BallImpl::hasFrameWork() const {
  const BallObject* object = ball_object_.get();
  return object && object->hasFrameWork();
}

void BallImpl::Wake() {
  if (manager_) manager_->Wake(this);
}

void BallImpl::Show(bool show) {
  if (BallObject* object = ball_object_.get()) object->SetActive(show);
}

void BallImpl::SetPosition(Platform::Vec3 position) {
  if (BallObject* object = ball_object_.get()) object->SetPosition(position);
}

void BallImpl::Ready() {
  if (BallObject* object = ball_object_.get()) object->SetNextState(BallStateType::Idle);
}

void BallImpl::Move(Platform::Vec3 dir) {
  BallObject* object = ball_object_.get();
  if (!object) return;
  // The direction is stored before the state is requested, so it is in place when the flight
  // begins.
  if (auto* move = dynamic_cast<BallMoveState*>(object->GetState(BallStateType::Move))) move->SetDirection(dir);
  object->SetNextState(BallStateType::Move);
}

void BallImpl::Drop() {
  if (BallObject* object = ball_object_.get()) object->SetNextState(BallStateType::Drop);
}

void BallImpl::Revert() {
  if (BallObject* object = ball_object_.get()) object->SetNextState(BallStateType::Revert);
}

void BallImpl::Subscribe(BallObject& object) {
  object.onStartMove.Add(this, &BallImpl::ForwardStartMove);
  object.onStopMove.Add(this, &BallImpl::ForwardStopMove);
  object.onCollisionBoundary.Add(this, &BallImpl::ForwardBoundary);
  object.onCollisionBrickNormal.Add(this, &BallImpl::ForwardBrickNormal);
  object.onCollisionBrickCoin.Add(this, &BallImpl::ForwardBrickCoin);
  object.onCollisionBrickBall.Add(this, &BallImpl::ForwardBrickBall);
  object.onCollisionFloor.Add(this, &BallImpl::ForwardFloor);
}

// Must name the same seven events as Subscribe; one left out would keep calling a ball that may be
// gone.
void BallImpl::Unsubscribe(BallObject& object) {
  object.onStartMove.RemoveAllOf(this);
  object.onStopMove.RemoveAllOf(this);
  object.onCollisionBoundary.RemoveAllOf(this);
  object.onCollisionBrickNormal.RemoveAllOf(this);
  object.onCollisionBrickCoin.RemoveAllOf(this);
  object.onCollisionBrickBall.RemoveAllOf(this);
  object.onCollisionFloor.RemoveAllOf(this);
}

}  // namespace Client::Object
