/*
 * Owns the bricks in a list and finds them by unique id through a map of plain pointers into it;
 * the two change together. Both ways of creating a brick end in AddBrick, which initialises,
 * registers and announces it. Single removals, whether asked for by id or row or found due in
 * MoveFrame, go through RemoveBrick, while UnInit empties everything silently. Init must run
 * before bricks are created, since it finds the root they are placed under.
 */
#include "play_field/brick_manager.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/tween/tween_system.h"
#include "play_field/play_field_records.h"

namespace Client::Object {

void BrickManager::OnDestroy() {
  // A newer manager may have taken over the pointer in its Awake; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

void BrickManager::Init() {
  game_root_.Reset(engine().FindWithTag("GameRoot"));
  if (!game_root_) Platform::Log::Warning("[Brick] no object tagged GameRoot; bricks are made at the top level");
  const Info::Game::BrickInfoManager* records = Records::Bricks();
  if (!records) return;
  // Collect first: creating a brick must not disturb the walk over the records.
  std::vector<int> uids;
  for (int i = 0; i < records->GetCountOfBrickInfo(); ++i)
    if (const Info::Game::BrickInfo* info = records->GetBrickInfoByIndex(i)) uids.push_back(info->uniqueID());
  for (const int uid : uids) CreateBrickByBrickUID(uid);
}

void BrickManager::UnInit() {
  for (const auto& brick : brick_list_) {
    brick->UnInit();
    brick->onStartMove().Remove(this, &BrickManager::OnStartMove);
    brick->onStopMove().Remove(this, &BrickManager::OnStopMove);
  }
  brick_list_.clear();
  brick_dict_.clear();
}

void BrickManager::MoveFrame() {
  // By index: a state may create or remove bricks through the rules while we walk.
  for (std::size_t i = 0; i < brick_list_.size(); ++i) brick_list_[i]->MoveFrame();
  removable_.clear();
  // A separate pass after all steps: RemoveBrick erases from the list, which would shift the
  // bricks still waiting for their step.
  for (const auto& brick : brick_list_)
    if (brick->isDestroyable()) removable_.push_back(brick.get());
  // By index: an announcement may add a brick, which makes more room in the list.
  for (std::size_t i = 0; i < removable_.size(); ++i) RemoveBrick(removable_[i]);
  // These pointers now refer to freed bricks; clearing drops them but keeps the reserved capacity.
  removable_.clear();
}

Brick* BrickManager::CreateBrickByBrickID(int brick_id) {
  const Data::Definition::BrickDataManager* table = Records::BrickTable();
  if (!table || table->IsInvalidBrickID(brick_id)) return nullptr;
  auto brick = std::make_unique<BrickImpl>();
  // The unique id stays 0 here; Init makes the record that supplies it, and AddBrick takes a
  // remaining 0 as failure.
  brick->SetBrickID(brick_id);
  return AddBrick(std::move(brick));
}

Brick* BrickManager::CreateBrickByBrickUID(int brick_uid) {
  const Info::Game::BrickInfoManager* records = Records::Bricks();
  if (!records || !records->IsExistBrickInfo(brick_uid)) return nullptr;
  if (brick_dict_.count(brick_uid)) {
    Platform::Log::Error(Platform::Format("[Brick] a brick for record {0} exists already", brick_uid));
    return nullptr;
  }
  auto brick = std::make_unique<BrickImpl>();
  brick->SetBrickUID(brick_uid);
  return AddBrick(std::move(brick));
}

Brick* BrickManager::AddBrick(std::unique_ptr<BrickImpl> owned) {
  BrickImpl* brick = owned.get();
  brick->onStartMove().Add(this, &BrickManager::OnStartMove);
  brick->onStopMove().Add(this, &BrickManager::OnStopMove);
  brick->Init(game_root_.get());
  if (brick->brickUID() == 0) {
    // The record could not be made (no record manager): nothing to keep.
    brick->UnInit();
    return nullptr;
  }
  brick_list_.push_back(std::move(owned));
  // Registered only after Init, because a brick made from a brick id has no unique id before that.
  brick_dict_[brick->brickUID()] = brick;
  // A new row is made between volleys: room now for every brick breaking in the same frame.
  removable_.reserve(brick_list_.size());
  // With 10 bricks this asks for 10 * 6 + 16 = 76 tweens.
  Platform::TweenSystem::Of(engine()).Reserve(brick_list_.size() * kTweensPerBrick + kSpareTweens);
  onCreateBrick.Raise(brick);
  return brick;
}

void BrickManager::RemoveBrick(BrickImpl* brick) {
  const int uid = brick->brickUID();
  brick->UnInit();
  brick->onStartMove().Remove(this, &BrickManager::OnStartMove);
  brick->onStopMove().Remove(this, &BrickManager::OnStopMove);
  const auto it = std::find_if(brick_list_.begin(), brick_list_.end(),
                               [brick](const auto& owned) { return owned.get() == brick; });
  if (it == brick_list_.end()) return;
  // Kept alive through the announcement: handlers may still read the brick.
  std::unique_ptr<BrickImpl> owned = std::move(*it);
  brick_list_.erase(it);
  brick_dict_.erase(uid);
  // Handlers no longer find the brick by index or id, and its record is already deleted. It is
  // freed on return, so they must not keep the pointer.
  onDestroyBrick.Raise(brick);
}

// Removes the brick at once, without waiting for isDestroyable; false when the id is unknown.
bool BrickManager::DestroyBrick(int brick_uid) {
  const auto it = brick_dict_.find(brick_uid);
  if (it == brick_dict_.end()) return false;
  RemoveBrick(it->second);
  return true;
}

void BrickManager::DestroyBrickOfTilePosY(int tile_pos_y) {
  std::vector<int> uids;
  for (const auto& brick : brick_list_)
    if (brick->tilePosY() == tile_pos_y) uids.push_back(brick->brickUID());
  // Ids rather than pointers: if a handler of onDestroyBrick has already removed a later brick of
  // the row, its lookup simply fails.
  for (const int uid : uids) DestroyBrick(uid);
}

Brick* BrickManager::GetBrickByIndex(int index) const {
  if (index < 0 || index >= GetCountOfBrick()) return nullptr;
  return brick_list_[static_cast<std::size_t>(index)].get();
}

Brick* BrickManager::GetBrickByUniqueID(int unique_id) const {
  const auto it = brick_dict_.find(unique_id);
  return it == brick_dict_.end() ? nullptr : it->second;
}

// A brick still playing its destroy animation counts, as it stays listed until MoveFrame removes
// it.
bool BrickManager::HasBrickOfTilePosY(int tile_pos_y, Data::Definition::BrickType brick_type) const {
  return std::any_of(brick_list_.begin(), brick_list_.end(), [&](const auto& brick) {
    return brick->tilePosY() == tile_pos_y && brick->brickType() == brick_type;
  });
}

bool BrickManager::IsStoppedBrickAll() const {
  return std::all_of(brick_list_.begin(), brick_list_.end(), [](const auto& brick) { return brick->isStopped(); });
}

}  // namespace Client::Object
