#pragma once
// Creates and holds the balls of the play field and repeats their events; the list's order
// is the launch order. Balls are rebuilt from the game ball records when play begins; the
// turn rules add one for every ball brick destroyed.
//
// It also keeps the flight guard: a ball that leaves the field, or that has flown far
// longer than any real path takes, lands where it is (see BallFlightGuard).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "play_field/ball_impl.h"

namespace Client::Object {

// The rectangle balls fly in (world units): inside the walls, from the floor to the ceiling.
struct FieldBounds {
  Platform::Vec2 min;
  Platform::Vec2 max;
  bool Contains(Platform::Vec2 p, float margin) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
  }
};

class BallManager : public Base::MonoCache {
 public:
  inline static BallManager* instance = nullptr;

  // A ball that has flown this long (game time) lands where it is. Most paths on a 7 x 9
  // field at launch speed take a few seconds; the longest, a ball that found its way into
  // a pocket between two full rows and zigzags there until it breaks out, took 33 s in a
  // thousand bot games. Only a ball caught in an endless bounce reaches this.
  static constexpr float kDefaultMaxFlightSeconds = 60.f;
  // How far outside the field's rectangle a ball may get before it counts as lost.
  static constexpr float kOutOfFieldMargin = 0.5f;

  // ---- scene settings
  void SetTemplatePath(std::string path) { template_ = std::move(path); }
  const std::string& templatePath() const { return template_; }
  // When not set, the tile grid's rectangle is used.
  void SetFieldBounds(FieldBounds bounds) { field_bounds_ = bounds; }
  std::optional<FieldBounds> fieldBounds() const;
  void SetMaxFlightSeconds(float seconds) { max_flight_seconds_ = seconds; }
  float maxFlightSeconds() const { return max_flight_seconds_; }

  void Awake() override { instance = this; }
  void OnDestroy() override;

  // Finds the "GameRoot" object and builds one ball per game ball record.
  void Init();
  void UnInit();
  // Steps the balls that have something to do, in the list's order; balls at rest are left out.
  void MoveFrame();
  // The ball has something to do again (its object asked for a state).
  void Wake(BallImpl* ball);

  Ball* CreateBallByBallID(int ball_id);
  Ball* CreateBallByBallUID(int ball_uid);
  bool DestroyBall(int ball_uid);

  int GetCountOfBall() const { return static_cast<int>(ball_list_.size()); }
  Ball* GetBallByIndex(int index) const;
  Ball* GetBallByBallUID(int ball_uid) const;
  Ball* GetBallAtFirst() const { return GetBallByIndex(0); }
  // True when there are no balls.
  bool IsStoppedBallAll() const;

  Platform::GameObject* gameRoot() const { return game_root_.get(); }

  Platform::Event<Ball*> onStartMove;
  Platform::Event<Ball*> onStopMove;
  Platform::Event<Ball*> onCollisionBoundary;
  Platform::Event<Ball*, Brick*> onCollisionBrickNormal;
  Platform::Event<Ball*, Brick*> onCollisionBrickCoin;
  Platform::Event<Ball*, Brick*> onCollisionBrickBall;
  Platform::Event<Ball*> onCollisionFloor;

 private:
  Ball* AddBall(std::unique_ptr<BallImpl> ball);
  void Subscribe(BallImpl& ball);
  void Unsubscribe(BallImpl& ball);
  void OnStartMove(Ball* ball) { onStartMove.Raise(ball); }
  void OnStopMove(Ball* ball) { onStopMove.Raise(ball); }
  void OnBoundary(Ball* ball) { onCollisionBoundary.Raise(ball); }
  void OnBrickNormal(Ball* ball, Brick* brick) { onCollisionBrickNormal.Raise(ball, brick); }
  void OnBrickCoin(Ball* ball, Brick* brick) { onCollisionBrickCoin.Raise(ball, brick); }
  void OnBrickBall(Ball* ball, Brick* brick) { onCollisionBrickBall.Raise(ball, brick); }
  void OnFloor(Ball* ball) { onCollisionFloor.Raise(ball); }

  std::vector<std::unique_ptr<BallImpl>> ball_list_;
  // The balls to step, in the order of ball_list_ (by their order number, kept beside them
  // so that finding a place reads no ball); holes (no ball) where balls went to rest during
  // the running pass, packed when it ends.
  struct Stepped {
    std::uint64_t order;
    BallImpl* ball;
  };
  std::vector<Stepped> stepped_;
  static constexpr std::size_t kNoPass = static_cast<std::size_t>(-1);
  std::size_t step_cursor_ = kNoPass;
  std::uint64_t next_order_ = 0;
  std::unordered_map<int, BallImpl*> ball_dict_;
  std::string template_;
  Platform::Handle<Platform::GameObject> game_root_;
  std::optional<FieldBounds> field_bounds_;
  float max_flight_seconds_ = kDefaultMaxFlightSeconds;
};

}  // namespace Client::Object
