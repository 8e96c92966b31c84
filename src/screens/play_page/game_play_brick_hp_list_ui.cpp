/*
 * Gives each normal brick a label from a pool and keeps it on that brick. The pool listens to the
 * brick manager: a created brick goes to a free label's Init, a destroyed one to its UnInit. Each
 * frame the pool's MoveFrame decides which labels show, and then LateUpdate moves the shown ones
 * and writes their hit points. A label counts as taken while brick_ is set, whether or not it is
 * visible.
 */
#include "screens/play_page/game_play_brick_hp_list_ui.h"

#include <string>

#include "definition/brick_type.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "play_field/brick.h"
#include "play_field/brick_manager.h"
#include "screens/page_links.h"

namespace Client::UI {

// ---- one label

void GamePlay_BrickHpListItemUI::Init(Object::Brick* brick) {
  brick_ = brick;
  // The UID is kept beside the pointer so that LiveBrick can check both before the brick is read.
  brick_uid_ = brick ? brick->brickUID() : 0;
}

void GamePlay_BrickHpListItemUI::UnInit() {
  brick_ = nullptr;
  brick_uid_ = 0;
}

Object::Brick* GamePlay_BrickHpListItemUI::LiveBrick() const {
  return PageLinks::IsLiveBrick(brick_, brick_uid_) ? brick_ : nullptr;
}

void GamePlay_BrickHpListItemUI::MoveFrame() {
  const Object::Brick* brick = LiveBrick();
  // A label whose brick is no longer live is hidden here but stays taken until UnInit clears
  // brick_.
  const bool show = brick && brick->hp() > 0;
  // A label shown this frame has had no late step yet: it goes onto its brick at once, so it
  // never shows a frame at its previous brick's place.
  if (show && !activeSelf()) Place(*brick);
  SetActive(show);
}

void GamePlay_BrickHpListItemUI::LateUpdate() {
  if (const Object::Brick* brick = LiveBrick()) Place(*brick);
}

void GamePlay_BrickHpListItemUI::Place(const Object::Brick& brick) {
  SetLocalPosition(PageLinks::WorldToCanvas(brick.position()));
  if (Platform::Text* label = hp_text_.get()) {
    const int hp = brick.hp();
    // 999 is drawn at 34, 1000 at 28.
    label->SetFontSize(hp >= 1000 ? kSmallFontSize : kFontSize);
    label->SetText(std::to_string(hp));
  }
}

// ---- the pool

void GamePlay_BrickHpListUI::SetItemUIList(std::vector<GamePlay_BrickHpListItemUI*> items) {
  // Only the handles are dropped; labels that were in the pool before are not destroyed.
  item_ui_list_.clear();
  for (GamePlay_BrickHpListItemUI* item : items) item_ui_list_.emplace_back(item);
}

GamePlay_BrickHpListItemUI* GamePlay_BrickHpListUI::item(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return item_ui_list_[static_cast<std::size_t>(index)].get();
}

void GamePlay_BrickHpListUI::Init() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_BrickHpListItemUI* label = handle.get()) label->SetActive(false);
  Object::BrickManager* manager = Object::BrickManager::instance;
  // UnInit must unsubscribe from this same manager, so it is remembered here and not looked up
  // again through `instance`.
  brick_manager_.Reset(manager);
  if (!manager) return;
  manager->onCreateBrick.Add(this, &GamePlay_BrickHpListUI::OnCreateBrick);
  manager->onDestroyBrick.Add(this, &GamePlay_BrickHpListUI::OnDestroyBrick);
  // A restored game already has its bricks.
  for (int i = 0; i < manager->GetCountOfBrick(); ++i) OnCreateBrick(manager->GetBrickByIndex(i));
}

void GamePlay_BrickHpListUI::UnInit() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_BrickHpListItemUI* label = handle.get()) {
      // Clearing the brick as well as hiding the label makes the whole pool free for the next
      // Init.
      label->UnInit();
      label->SetActive(false);
    }
  if (Object::BrickManager* manager = brick_manager_.get()) {
    manager->onCreateBrick.Remove(this, &GamePlay_BrickHpListUI::OnCreateBrick);
    manager->onDestroyBrick.Remove(this, &GamePlay_BrickHpListUI::OnDestroyBrick);
  }
  brick_manager_.Reset();
}

// Hidden labels are called too, since this call is what makes a newly assigned one visible.
void GamePlay_BrickHpListUI::MoveFrame() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_BrickHpListItemUI* label = handle.get()) label->MoveFrame();
}

void GamePlay_BrickHpListUI::OnCreateBrick(Object::Brick* brick) {
  if (!brick || brick->brickType() != Data::Definition::BrickType::Normal) return;
  if (GamePlay_BrickHpListItemUI* label = GetUnuseBrickCountUI()) label->Init(brick);
}

void GamePlay_BrickHpListUI::OnDestroyBrick(Object::Brick* brick) {
  // This check also protects the search: free labels hold a null brick, so FindItemOf(nullptr)
  // would return one of them.
  if (!brick) return;
  // The label is free at once but is hidden only by its next MoveFrame.
  if (GamePlay_BrickHpListItemUI* label = FindItemOf(brick)) label->UnInit();
}

// Compares addresses only and never reads the brick, so it does not depend on the brick still
// being live.
GamePlay_BrickHpListItemUI* GamePlay_BrickHpListUI::FindItemOf(const Object::Brick* brick) const {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_BrickHpListItemUI* label = handle.get(); label && label->brick() == brick) return label;
  return nullptr;
}

GamePlay_BrickHpListItemUI* GamePlay_BrickHpListUI::GetUnuseBrickCountUI() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_BrickHpListItemUI* label = handle.get(); label && label->isUnused()) return label;
  return CreateItemUIListByCount(1);
}

// Stops at the first failure and returns the last label made before it, so a non-null result does
// not prove that all `count` were created.
GamePlay_BrickHpListItemUI* GamePlay_BrickHpListUI::CreateItemUIListByCount(int count) {
  GamePlay_BrickHpListItemUI* last = nullptr;
  for (int i = 0; i < count; ++i) {
    Platform::GameObject* object = Platform::Templates::Instantiate(item_template_, &gameObject());
    if (!object) break;
    GamePlay_BrickHpListItemUI* label = object->GetComponent<GamePlay_BrickHpListItemUI>();
    if (!label) {
      Platform::Log::Error(Platform::Format("[UI] the brick label template '{0}' has no label", item_template_));
      Platform::Destroy(object);
      break;
    }
    // Starts hidden so that the label's first MoveFrame places it before showing it.
    object->SetActive(false);
    item_ui_list_.emplace_back(label);
    last = label;
  }
  return last;
}

}  // namespace Client::UI
