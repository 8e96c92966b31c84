#pragma once
#include <cstdint>
#include <string>

#include "platform/handle.h"
#include "play_field/ball.h"
#include "play_field/ball_object.h"

namespace Platform {
class GameObject;
}

namespace Client::Object {

class BallManager;

class BallImpl final : public Ball {
 public:
  BallImpl() = default;
  ~BallImpl() override;
  // Not copyable: BallManager keeps a raw pointer to each ball beside the owning one, and its
  // subscriptions belong to this very object's events.
  BallImpl(const BallImpl&) = delete;
  BallImpl& operator=(const BallImpl&) = delete;

  // The getters hand out the members by reference, so Add and Remove reach the same event that the
  // Forward methods raise.
  Platform::Event<Ball*>& onStartMove() override { return on_start_move_; }
  Platform::Event<Ball*>& onStopMove() override { return on_stop_move_; }
  Platform::Event<Ball*>& onCollisionBoundary() override { return on_collision_boundary_; }
  Platform::Event<Ball*, Brick*>& onCollisionBrickNormal() override { return on_collision_brick_normal_; }
  Platform::Event<Ball*, Brick*>& onCollisionBrickCoin() override { return on_collision_brick_coin_; }
  Platform::Event<Ball*, Brick*>& onCollisionBrickBall() override { return on_collision_brick_ball_; }
  Platform::Event<Ball*>& onCollisionFloor() override { return on_collision_floor_; }

  int uniqueID() const override { return unique_id_; }
  void SetUniqueID(int unique_id) { unique_id_ = unique_id; }
  int ballID() const override;
  void SetBallID(int ball_id) { ball_id_ = ball_id; }
  float speed() const override { return speed_; }
  float power() const override { return power_; }
  bool isStopped() const override;
  void SetStopped(bool stopped);
  bool isDestroyable() const { return destroyable_; }
  void SetDestroyable(bool destroyable) { destroyable_ = destroyable; }
  Platform::Vec3 position() const override;
  Info::Game::BallInfo* ballInfo() const override;
  BallObject* ballObject() const { return ball_object_.get(); }
  // Asks for the scene object and its liveness to be read in (the manager's step reads
  // them next).
  void PrefetchObject() const;

  // Creates the record (when the ball has none yet) and, unless it exists, the scene
  // object from the template under the game root.
  void Init(const std::string& template_path, Platform::GameObject* game_root);
  // Removes the scene object and the ball's record.
  void UnInit();
  void MoveFrame();
  // Whether MoveFrame has anything to do: a state to enter, or a flight, a drop or a glide
  // home to follow. A ball at rest has none, and the manager does not step it.
  bool hasFrameWork() const;
  // The object asked for a state: the manager steps the ball again.
  void Wake();
  void SetManager(BallManager* manager, std::uint64_t order) {
    manager_ = manager;
    order_ = order;
  }
  std::uint64_t order() const { return order_; }
  bool stepped() const { return stepped_; }
  void SetStepped(bool stepped) { stepped_ = stepped; }

  void Show(bool show) override;
  void SetPosition(Platform::Vec3 position) override;
  // Only stores the value: a launch multiplies its direction by it on entering BallMoveState, so a
  // flight under way keeps its velocity.
  void SetSpeed(float speed) override { speed_ = speed; }
  void SetPower(float power) override { power_ = power; }
  void Ready() override;
  void Move(Platform::Vec3 dir) override;
  void Drop() override;
  void Revert() override;

 private:
  void Subscribe(BallObject& object);
  void Unsubscribe(BallObject& object);
  void ForwardStartMove(Ball* ball) { on_start_move_.Raise(ball); }
  void ForwardStopMove(Ball* ball) { on_stop_move_.Raise(ball); }
  void ForwardBoundary(Ball* ball) { on_collision_boundary_.Raise(ball); }
  void ForwardBrickNormal(Ball* ball, Brick* brick) { on_collision_brick_normal_.Raise(ball, brick); }
  void ForwardBrickCoin(Ball* ball, Brick* brick) { on_collision_brick_coin_.Raise(ball, brick); }
  void ForwardBrickBall(Ball* ball, Brick* brick) { on_collision_brick_ball_.Raise(ball, brick); }
  void ForwardFloor(Ball* ball) { on_collision_floor_.Raise(ball); }

  int unique_id_ = 0;
  mutable int ball_id_ = 0;
  float speed_ = 0;
  float power_ = 0;
  bool destroyable_ = false;
  bool stepped_ = false;      // in the manager's list of balls to step
  std::uint64_t order_ = 0;   // place in the manager's list of balls
  BallManager* manager_ = nullptr;
  Platform::Handle<BallObject> ball_object_;
  Platform::Event<Ball*> on_start_move_;
  Platform::Event<Ball*> on_stop_move_;
  Platform::Event<Ball*> on_collision_boundary_;
  Platform::Event<Ball*, Brick*> on_collision_brick_normal_;
  Platform::Event<Ball*, Brick*> on_collision_brick_coin_;
  Platform::Event<Ball*, Brick*> on_collision_brick_ball_;
  Platform::Event<Ball*> on_collision_floor_;
};

}  // namespace Client::Object
