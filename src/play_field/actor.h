#pragma once
// The launcher: the point on the floor line from which a volley leaves and to which the
// balls come back. It holds the aim, the ball parameters of the player's avatar, the
// counters the play page shows during a volley, and two flags with events telling when the
// volley is being launched and when its balls are being collected.
#include "platform/event.h"
#include "platform/math.h"

namespace Client::Info::Game {
class ActorInfo;
}
namespace Client::Info::User {
class AvatarInfo;
}
namespace Client::Data::Definition {
class AvatarData;
}

namespace Client::Object {

class Actor {
 public:
  virtual ~Actor() = default;

  virtual Platform::Event<bool>& onLaunchingBall() = 0;
  virtual Platform::Event<bool>& onCollectingBall() = 0;

  virtual int actorUID() const = 0;
  // The launcher object's world position; all launch positions lie on one horizontal line.
  virtual Platform::Vec3 launchPos() const = 0;
  // A unit vector, or the zero vector when there is no valid aim.
  virtual Platform::Vec3 launchDir() const = 0;
  virtual float ballSpeed() const = 0;
  // Seconds between two balls of a volley.
  virtual float ballDelay() const = 0;
  virtual float ballPower() const = 0;
  virtual int leftBallCount() const = 0;
  virtual int collectedBallCount() const = 0;
  virtual bool isLanuchingBall() const = 0;
  virtual bool isCollectingBall() const = 0;
  virtual Info::Game::ActorInfo* actorInfo() const = 0;
  virtual Info::User::AvatarInfo* avatarInfo() const = 0;
  virtual const Data::Definition::AvatarData* avatarData() const = 0;

  virtual void SetLaunchingBall(bool launching) = 0;
  virtual void SetCollectingBall(bool collecting) = 0;
  virtual void SetLeftBallCount(int count) = 0;
  virtual void SetCollectBallCount(int count) = 0;
  // Only x is used: it is stored in the actor record and becomes the object's local x, so
  // the launch line never moves up or down.
  virtual void SetLaunchPos(Platform::Vec3 pos) = 0;
  virtual void SetLaunchDir(Platform::Vec3 dir) = 0;
  virtual void ScoreUp(int score) = 0;
};

}  // namespace Client::Object
