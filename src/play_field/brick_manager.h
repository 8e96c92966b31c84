#pragma once
// Creates, finds, steps and removes the bricks of the play field, and announces their
// creation, removal and movement. Bricks are rebuilt from the brick records when play
// begins; the turn rules add a row of new ones every turn.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/mono_cache.h"
#include "definition/brick_type.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "play_field/brick_impl.h"

namespace Client::Object {

class BrickManager : public Base::MonoCache {
 public:
  inline static BrickManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  // Finds the "GameRoot" object and builds one brick per brick record.
  void Init();
  // Removes every brick (their records too) without announcing it.
  void UnInit();
  // Steps every brick, then removes those whose destroy animation has ended.
  void MoveFrame();

  // A brick with a new record; none for an unknown brick id.
  Brick* CreateBrickByBrickID(int brick_id);
  // A brick for an existing record; none when no record has that unique id.
  Brick* CreateBrickByBrickUID(int brick_uid);
  bool DestroyBrick(int brick_uid);
  void DestroyBrickOfTilePosY(int tile_pos_y);

  int GetCountOfBrick() const { return static_cast<int>(brick_list_.size()); }
  Brick* GetBrickByIndex(int index) const;
  Brick* GetBrickByUniqueID(int unique_id) const;
  bool HasBrickOfTilePosY(int tile_pos_y, Data::Definition::BrickType brick_type) const;
  // True when there are no bricks; a brick in its destroy animation counts as at rest.
  bool IsStoppedBrickAll() const;

  Platform::GameObject* gameRoot() const { return game_root_.get(); }

  Platform::Event<Brick*> onCreateBrick;
  Platform::Event<Brick*> onDestroyBrick;
  Platform::Event<Brick*> onStartMove;
  Platform::Event<Brick*> onStopMove;

 private:
  Brick* AddBrick(std::unique_ptr<BrickImpl> brick);
  // UnInit, unsubscribe, drop from list and map, announce.
  void RemoveBrick(BrickImpl* brick);
  void OnStartMove(Brick* brick) { onStartMove.Raise(brick); }
  void OnStopMove(Brick* brick) { onStopMove.Raise(brick); }

  // Tweens a brick may hold at the busiest moment: a damage pulse being replaced by a new
  // one in the same frame (a sequence of two members each), or its break.
  static constexpr std::size_t kTweensPerBrick = 6;
  // Room for the interface's own tweens (coins, score) besides the bricks'.
  static constexpr std::size_t kSpareTweens = 16;

  std::vector<std::unique_ptr<BrickImpl>> brick_list_;
  std::vector<BrickImpl*> removable_;  // kept between frames: removing bricks allocates nothing
  std::unordered_map<int, BrickImpl*> brick_dict_;
  Platform::Handle<Platform::GameObject> game_root_;
};

}  // namespace Client::Object
