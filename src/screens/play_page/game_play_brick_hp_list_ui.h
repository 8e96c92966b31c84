#pragma once
// Hit-point labels pinned to the normal bricks. The labels are a pool: a brick takes the
// first free label when it is created and gives it back when it is destroyed; the pool
// grows one label at a time when every label is taken and never shrinks.
//
// Labels are placed in the root canvas's local coordinates, so this widget sits at the
// canvas origin, unscaled.
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/ui/text.h"

namespace Client::Object {
class Brick;
class BrickManager;
}  // namespace Client::Object

namespace Client::UI {

class GamePlay_BrickHpListItemUI : public Base::MonoCache {
 public:
  // Hit points with up to three digits fit a brick at the style's size; more take the
  // smaller one.
  static constexpr int kFontSize = 34;
  static constexpr int kSmallFontSize = 28;

  void SetHpText(Platform::Text* text) { hp_text_.Reset(text); }
  Platform::Text* hpText() const { return hp_text_.get(); }

  bool isUnused() const { return brick_ == nullptr; }
  Object::Brick* brick() const { return brick_; }

  void Init(Object::Brick* brick);
  void UnInit();
  // Shown exactly while the brick it follows has hit points left.
  void MoveFrame();
  // After every update of the frame: onto the brick, with its hit points.
  void LateUpdate() override;

 private:
  // The brick, when it is still on the field.
  Object::Brick* LiveBrick() const;
  void Place(const Object::Brick& brick);

  Platform::Handle<Platform::Text> hp_text_;
  Object::Brick* brick_ = nullptr;
  int brick_uid_ = 0;
};

class GamePlay_BrickHpListUI : public Base::MonoCache {
 public:
  // ---- scene settings
  void SetItemTemplate(std::string path) { item_template_ = std::move(path); }
  const std::string& itemTemplate() const { return item_template_; }
  // The labels placed in the scene; the pool starts with them.
  void SetItemUIList(std::vector<GamePlay_BrickHpListItemUI*> items);
  bool autoSetting() const { return auto_setting_; }
  void SetAutoSetting(bool value) { auto_setting_ = value; }

  void Init();
  void UnInit();
  void MoveFrame();

  void OnCreateBrick(Object::Brick* brick);
  void OnDestroyBrick(Object::Brick* brick);
  GamePlay_BrickHpListItemUI* GetUnuseBrickCountUI();
  // Creates `count` labels from the item template under this widget and adds them to the
  // pool; the last one created (none when the template is missing).
  GamePlay_BrickHpListItemUI* CreateItemUIListByCount(int count);

  int itemCount() const { return static_cast<int>(item_ui_list_.size()); }
  GamePlay_BrickHpListItemUI* item(int index) const;
  // The label following `brick`, none when it has none.
  GamePlay_BrickHpListItemUI* FindItemOf(const Object::Brick* brick) const;

 private:
  std::string item_template_;
  std::vector<Platform::Handle<GamePlay_BrickHpListItemUI>> item_ui_list_;
  bool auto_setting_ = false;
  Platform::Handle<Object::BrickManager> brick_manager_;
};

}  // namespace Client::UI
