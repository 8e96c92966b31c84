#pragma once
// The "x12" label at the launcher: the balls still to throw. While the player aims it shows
// every ball; while a volley leaves it counts down and goes with the last ball; while the
// balls come back it stays hidden.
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
  void Hide();

  Platform::Handle<Platform::GameObject> position_;
  Platform::Handle<Platform::Text> count_text_;
  Object::Actor* actor_ = nullptr;
  int actor_uid_ = 0;
  int shown_count_ = -1;  // what the label reads, so that an unchanged count costs nothing
};

}  // namespace Client::UI
