#pragma once
// Coins that fly from a hit coin brick to the coin counter. Each hit takes a free coin of the
// pool (the pool grows one coin at a time when every coin is in the air); a coin flies for
// half a second, sweeping sideways faster than it climbs, and its arrival is announced so
// the counter can show the new balance.
//
// Coins are placed in the root canvas's local coordinates, so this widget sits at the
// canvas origin, unscaled, and the target is a point in the same coordinates.
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/image.h"

namespace Client::Object {
class Ball;
class Brick;
class BallManager;
}  // namespace Client::Object

namespace Client::UI {

class GamePlay_CoinSeqItemUI : public Base::MonoCache {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  // ---- scene settings
  void SetTarget(Platform::Transform* target) { target_tm_.Reset(target ? &target->gameObject() : nullptr); }
  Platform::Transform* target() const { return target_tm_ ? &target_tm_->transform() : nullptr; }
  void SetCoinImage(Platform::Image* image) { coin_image_.Reset(image); }
  Platform::Image* coinImage() const { return coin_image_.get(); }

  Platform::Event<> onComplete;

  bool isUnused() const { return !moved_; }

  void Init() {}
  void UnInit() {}
  void MoveFrmae() {}
  // Flies from the canvas point of a world position to the target.
  void StartSeq(Platform::Vec3 start_pos);

 private:
  void OnArrive();

  Platform::Handle<Platform::GameObject> target_tm_;
  Platform::Handle<Platform::Image> coin_image_;
  bool moved_ = false;
};

class GamePlay_CoinSeqUI : public Base::MonoCache {
 public:
  // ---- scene settings
  void SetItemTemplate(std::string path) { item_template_ = std::move(path); }
  const std::string& itemTemplate() const { return item_template_; }
  // Where coins made from the template fly to.
  void SetTarget(Platform::Transform* target) { target_.Reset(target ? &target->gameObject() : nullptr); }
  void SetItemUIList(std::vector<GamePlay_CoinSeqItemUI*> items);
  bool autoSetting() const { return auto_setting_; }
  void SetAutoSetting(bool value) { auto_setting_ = value; }

  // Raised each time a coin reaches the target.
  Platform::Event<> onCompleteSeq;

  void Init();
  void UnInit();
  void MoveFrame();

  void OnCollisionBrickCoin(Object::Ball* ball, Object::Brick* brick);
  GamePlay_CoinSeqItemUI* GetUnuseCoinSeqItemUI();
  GamePlay_CoinSeqItemUI* CreateItemUIListByCount(int count);
  void OnCompleteSeq() { onCompleteSeq.Raise(); }

  int itemCount() const { return static_cast<int>(item_ui_list_.size()); }
  GamePlay_CoinSeqItemUI* item(int index) const;
  int flyingCount() const;

 private:
  void Adopt(GamePlay_CoinSeqItemUI& item);

  std::string item_template_;
  Platform::Handle<Platform::GameObject> target_;
  std::vector<Platform::Handle<GamePlay_CoinSeqItemUI>> item_ui_list_;
  bool auto_setting_ = false;
  Platform::Handle<Object::BallManager> ball_manager_;
};

}  // namespace Client::UI
