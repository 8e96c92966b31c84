#pragma once
// The "x12" label at the launcher: while a volley leaves it counts the balls still to go,
// while the balls come back it counts those collected, otherwise it shows how many balls
// there are. It appears when the volley starts and goes when the last ball is back.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/text.h"

namespace Client::Object {
class Actor;
}

namespace Client::UI {

class GamePlay_BallCountUI : public Base::MonoCache {
 public:
  // ---- scene settings: the anchor moved to the launch point, and the label under it
  void SetPositionObject(Platform::GameObject* anchor) { position_.Reset(anchor); }
  Platform::GameObject* positionObject() const { return position_.get(); }
  void SetCountText(Platform::Text* text) { count_text_.Reset(text); }
  Platform::Text* countText() const { return count_text_.get(); }

  void Init();
  void UnInit();
  void MoveFrame();

  void OnLaunchingBall(bool launching);
  void OnCollectingBall(bool collecting);
  void SetBallCount(int count);
  // Puts the anchor at the canvas point of a world position.
  void SetPosition(Platform::Vec3 position);
  // While shown, after every update of the frame: stays on the launch point, which moves
  // when the first ball of a volley lands.
  void LateUpdate() override;

  Object::Actor* actor() const { return actor_; }

 private:
  Object::Actor* LiveActor() const;
  void ShowAtLaunchPos(const Object::Actor& actor);

  Platform::Handle<Platform::GameObject> position_;
  Platform::Handle<Platform::Text> count_text_;
  Object::Actor* actor_ = nullptr;
  int actor_uid_ = 0;
};

}  // namespace Client::UI
