#pragma once
// A ball as the turn rules see it. The ball changes nothing in the game by itself: it
// reports every contact as an event and the rules decide what the contact does. Its lasting
// state (unique id, skin) lives in its game ball record; the scene side is a BallObject.
#include "platform/event.h"
#include "platform/math.h"

namespace Client::Info::Game {
class BallInfo;
}

namespace Client::Object {

class Brick;

class Ball {
 public:
  virtual ~Ball() = default;

  virtual Platform::Event<Ball*>& onStartMove() = 0;
  virtual Platform::Event<Ball*>& onStopMove() = 0;
  virtual Platform::Event<Ball*>& onCollisionBoundary() = 0;
  virtual Platform::Event<Ball*, Brick*>& onCollisionBrickNormal() = 0;
  virtual Platform::Event<Ball*, Brick*>& onCollisionBrickCoin() = 0;
  virtual Platform::Event<Ball*, Brick*>& onCollisionBrickBall() = 0;
  virtual Platform::Event<Ball*>& onCollisionFloor() = 0;

  virtual int uniqueID() const = 0;
  virtual int ballID() const = 0;
  // World units per second, given to the ball when it is launched.
  virtual float speed() const = 0;
  virtual float power() const = 0;
  // True exactly while the ball rests (hidden) at the launch point.
  virtual bool isStopped() const = 0;
  virtual Platform::Vec3 position() const = 0;
  virtual Info::Game::BallInfo* ballInfo() const = 0;

  virtual void Show(bool show) = 0;
  virtual void SetPosition(Platform::Vec3 position) = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual void SetPower(float power) = 0;
  // The requests below take effect at the ball's next frame.
  virtual void Ready() = 0;
  virtual void Move(Platform::Vec3 dir) = 0;
  virtual void Drop() = 0;
  virtual void Revert() = 0;
};

}  // namespace Client::Object
