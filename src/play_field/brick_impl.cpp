/*
 * Joins the two halves of a brick: the record, looked up by unique id, and the scene object, held
 * by a handle. Init makes whichever half is absent, the record first because the object's template
 * is found through it. Rule data is read from and written to the record, while moves, hits and
 * destruction become state requests to the object, whose start and stop events are passed on to
 * this brick's own subscribers. UnInit discards both halves and clears the ids.
 */
#include "play_field/brick_impl.h"

#include "platform/format.h"
#include "platform/log.h"
#include "play_field/play_field_records.h"
#include "play_field/tile_manager.h"

namespace Client::Object {

BrickImpl::~BrickImpl() {
  // The manager calls UnInit; this only makes sure no object is left pointing at us.
  if (BrickObject* object = brick_object_.get()) {
    object->onStartMove.RemoveAllOf(this);
    object->onStopMove.RemoveAllOf(this);
    object->ForgetOwner();
  }
}

int BrickImpl::brickID() const {
  // 0 stands for not yet known: a brick built from a record has only its unique id, so the first
  // call copies the brick id from the record and later calls reuse it.
  if (brick_id_ == 0)
    if (const Info::Game::BrickInfo* info = brickInfo()) brick_id_ = info->brickID();
  return brick_id_;
}

Info::Game::BrickInfo* BrickImpl::brickInfo() const {
  // Looked up by id every time (a hash look-up): a cached reference could outlive the record.
  Info::Game::BrickInfoManager* records = Records::Bricks();
  return records && brick_uid_ != 0 ? records->GetBrickInfoByUniqueID(brick_uid_) : nullptr;
}

bool BrickImpl::isStopped() const {
  const BrickObject* object = brick_object_.get();
  // With no scene object there is nothing to wait for, so the brick counts as at rest and cannot
  // hold up IsStoppedBrickAll.
  return !object || object->isStopped();
}

Data::Definition::BrickType BrickImpl::brickType() const {
  const Info::Game::BrickInfo* info = brickInfo();
  const Data::Definition::BrickData* data = info ? info->definitionData() : nullptr;
  return data ? data->brickType() : Data::Definition::BrickType::Normal;
}

Platform::Vec3 BrickImpl::position() const {
  const BrickObject* object = brick_object_.get();
  return object ? object->position() : Platform::Vec3::zero();
}

void BrickImpl::SetPosition(Platform::Vec3 position) {
  if (BrickObject* object = brick_object_.get()) object->SetPosition(position);
}

int BrickImpl::tilePosX() const {
  const Info::Game::BrickInfo* info = brickInfo();
  return info ? info->tilePosX() : 0;
}

int BrickImpl::tilePosY() const {
  const Info::Game::BrickInfo* info = brickInfo();
  return info ? info->tilePosY() : 0;
}

Platform::Vec2 BrickImpl::tilePos() const {
  const Info::Game::BrickInfo* info = brickInfo();
  return info ? info->tilePos() : Platform::Vec2{};
}

int BrickImpl::hp() const {
  const Info::Game::BrickInfo* info = brickInfo();
  return info ? info->hp() : 0;
}

void BrickImpl::Init(Platform::GameObject* game_root) {
  // A brick from CreateBrickByBrickID arrives with unique id 0 and gets a new record; one from
  // CreateBrickByBrickUID already has its record. If no record can be made the id stays 0, which
  // AddBrick takes as failure.
  if (brick_uid_ == 0) {
    Info::Game::BrickInfoManager* records = Records::Bricks();
    if (Info::Game::BrickInfo* info = records ? records->CreateBrickInfo(brick_id_) : nullptr)
      brick_uid_ = info->uniqueID();
  }
  if (!brick_object_) {
    const Info::Game::BrickInfo* info = brickInfo();
    const Data::Definition::BrickData* data = info ? info->definitionData() : nullptr;
    const auto object_template = data ? data->brickObject() : std::nullopt;
    Platform::GameObject* instance = object_template ? object_template->Instantiate(game_root) : nullptr;
    if (!instance) {
      // The brick still takes part in the rules (rows, the end of the game); it is only
      // missing its picture and collider, which the log says.
      Platform::Log::Error(Platform::Format("[Brick] no object template for brick id {0} ('{1}')", brickID(),
                                            data ? data->brickObjectPath() : std::string()));
      instance = &Platform::Engine::Current().CreateGameObject("Brick", game_root);
    }
    BrickObject* object = instance->GetComponent<BrickObject>();
    if (!object) object = &instance->AddComponent<BrickObject>();
    brick_object_.Reset(object);
    object->onStartMove.Add(this, &BrickImpl::ForwardStartMove);
    object->onStopMove.Add(this, &BrickImpl::ForwardStopMove);
    object->Init(this);
    // The request is deferred, so the object reaches its tile at the first MoveFrame unless Ready
    // puts it there sooner.
    object->SetNextState(BrickStateType::Idle);
  }
  RefreshBrickColor();
}

// Once the record is deleted the getters fall back to 0 or Normal, and the cleared id and handle
// leave a second call nothing to do.
void BrickImpl::UnInit() {
  if (Info::Game::BrickInfoManager* records = Records::Bricks(); records && brick_uid_ != 0)
    records->DestroyBrickInfo(brick_uid_);
  if (BrickObject* object = brick_object_.get()) {
    object->UnInit();
    object->onStartMove.Remove(this, &BrickImpl::ForwardStartMove);
    object->onStopMove.Remove(this, &BrickImpl::ForwardStopMove);
    Platform::Destroy(&object->gameObject());
  }
  brick_object_.Reset();
  brick_uid_ = 0;
  brick_id_ = 0;
}

void BrickImpl::MoveFrame() {
  if (BrickObject* object = brick_object_.get()) object->MoveFrame();
}

void BrickImpl::Show(bool show) {
  if (BrickObject* object = brick_object_.get()) object->SetActive(show);
}

// Writes the record alone; the picture stays put until Ready or a state places it.
void BrickImpl::SetTilePos(Platform::Vec2 tile_pos) {
  if (Info::Game::BrickInfo* info = brickInfo()) info->SetTilePos(tile_pos);
}

void BrickImpl::SetHp(int hp) {
  if (Info::Game::BrickInfo* info = brickInfo()) info->SetHp(hp);
  RefreshBrickColor();
}

void BrickImpl::Ready() {
  const TileManager* tiles = TileManager::instance;
  if (tiles) SetPosition(tiles->GetTilePositionByTilePos(tilePos()));
}

void BrickImpl::Move() {
  BrickObject* object = brick_object_.get();
  if (!object) return;
  // A brick on its way out stays where it is, at rest, until the manager removes it: the
  // drop that follows a volley must not set a fading brick sliding (and moving again).
  const Base::MonoStateMachine* machine = object->stateMachine();
  // Both checks are needed because requests are deferred: a Destroy asked for in this frame is
  // only the next state until the machine steps.
  const int destroy = static_cast<int>(BrickStateType::Destroy);
  if (machine && (machine->IsCurrStateType(destroy) || machine->IsNextStateType(destroy))) return;
  object->SetNextState(BrickStateType::Move);
}

void BrickImpl::Destroy() {
  if (BrickObject* object = brick_object_.get()) object->SetNextState(BrickStateType::Destroy);
}

bool BrickImpl::Damage(int power) {
  Info::Game::BrickInfo* info = brickInfo();
  // A brick destroyed by an earlier hit stops here, so no Damage request can follow its Destroy
  // request.
  if (!info || info->hp() <= 0) return false;
  if (info->Damage(power)) {
    Destroy();
    return true;
  }
  RefreshBrickColor();
  if (BrickObject* object = brick_object_.get()) object->SetNextState(BrickStateType::Damage);
  return false;
}

void BrickImpl::RefreshBrickColor() {
  if (BrickObject* object = brick_object_.get()) object->RefreshBrickColor();
}

}  // namespace Client::Object
