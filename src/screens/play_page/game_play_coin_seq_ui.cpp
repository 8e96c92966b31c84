/*
 * Sends pooled coins from hit coin bricks to a target with tweens. A hit takes a free coin, or
 * makes one, and StartSeq runs its flight. On landing, OnArrive frees the coin and raises its
 * onComplete, which Adopt has connected to the pool's OnCompleteSeq, so the pool announces the
 * arrival in turn. moved_ alone decides whether a coin is free: hiding a coin in the air does not
 * return it to the pool.
 */
#include "screens/play_page/game_play_coin_seq_ui.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tween/tweens.h"
#include "play_field/ball_manager.h"
#include "play_field/brick.h"
#include "screens/page_links.h"

namespace Client::UI {

// ---- one coin

void GamePlay_CoinSeqItemUI::StartSeq(Platform::Vec3 start_pos) {
  moved_ = true;
  SetActive(true);
  // The start position must be set before `to` is worked out, because a coin without a target uses
  // its own position as the destination. It then stays in place for the flight time and still
  // reports its arrival.
  SetLocalPosition(PageLinks::WorldToCanvas(start_pos));
  const Platform::Transform* target = this->target();
  // Read once per flight: if the target moves later, this coin still goes to the old point.
  const Platform::Vec3 to = target ? target->localPosition() : localPosition();
  Platform::GameObject& self = gameObject();
  // Sideways on an ease-in circle, upward on an ease-in back: the coin dips a little away
  // from the counter before it shoots up to it.
  Platform::Tweens::Sequence()
      .Append(Platform::Tweens::LocalMoveX(self, to.x, kFlightSeconds).SetEase(Platform::Ease::InCirc))
      .Join(Platform::Tweens::LocalMoveY(self, to.y, kFlightSeconds).SetEase(Platform::Ease::InBack))
      .SetTarget(self)
      .OnComplete([this] { OnArrive(); });
}

void GamePlay_CoinSeqItemUI::OnArrive() {
  // The coin is freed and hidden before the event goes out, so a listener that starts a new flight
  // may get this same coin without it being hidden afterwards.
  moved_ = false;
  SetActive(false);
  onComplete.Raise();
}

// ---- the pool

void GamePlay_CoinSeqUI::SetItemUIList(std::vector<GamePlay_CoinSeqItemUI*> items) {
  item_ui_list_.clear();
  for (GamePlay_CoinSeqItemUI* item : items)
    if (item) Adopt(*item);
}

void GamePlay_CoinSeqUI::Adopt(GamePlay_CoinSeqItemUI& item) {
  item.onComplete.Add(this, &GamePlay_CoinSeqUI::OnCompleteSeq);
  // A coin's own target wins. The pool's target is handed over only here, so it has to be set
  // before the coins are adopted; a later SetTarget does not reach them.
  if (!item.target() && target_) item.SetTarget(&target_->transform());
  item_ui_list_.emplace_back(&item);
}

GamePlay_CoinSeqItemUI* GamePlay_CoinSeqUI::item(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return item_ui_list_[static_cast<std::size_t>(index)].get();
}

// Counts coins by their flight mark, so those hidden by Init or UnInit in mid-flight are included.
int GamePlay_CoinSeqUI::flyingCount() const {
  int count = 0;
  for (const auto& handle : item_ui_list_)
    if (const GamePlay_CoinSeqItemUI* coin = handle.get(); coin && !coin->isUnused()) ++count;
  return count;
}

void GamePlay_CoinSeqUI::Init() {
  // A coin still in the air from before finishes its flight unseen.
  for (const auto& handle : item_ui_list_)
    if (GamePlay_CoinSeqItemUI* coin = handle.get()) coin->SetActive(false);
  Object::BallManager* manager = Object::BallManager::instance;
  ball_manager_.Reset(manager);
  if (manager) manager->onCollisionBrickCoin.Add(this, &GamePlay_CoinSeqUI::OnCollisionBrickCoin);
}

// Only the brick hits are disconnected. The coins stay connected to OnCompleteSeq, so one that
// lands after this still raises onCompleteSeq.
void GamePlay_CoinSeqUI::UnInit() {
  if (Object::BallManager* manager = ball_manager_.get())
    manager->onCollisionBrickCoin.Remove(this, &GamePlay_CoinSeqUI::OnCollisionBrickCoin);
  ball_manager_.Reset();
  // A coin in the air is not stopped: its flight runs to the end, unseen.
  for (const auto& handle : item_ui_list_)
    if (GamePlay_CoinSeqItemUI* coin = handle.get()) coin->SetActive(false);
}

void GamePlay_CoinSeqUI::MoveFrame() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_CoinSeqItemUI* coin = handle.get()) coin->MoveFrmae();
}

void GamePlay_CoinSeqUI::OnCollisionBrickCoin(Object::Ball*, Object::Brick* brick) {
  if (!brick) return;
  // The flight starts from the brick's position at the moment of the hit; the coin keeps no link
  // to the brick.
  if (GamePlay_CoinSeqItemUI* coin = GetUnuseCoinSeqItemUI()) coin->StartSeq(brick->position());
}

GamePlay_CoinSeqItemUI* GamePlay_CoinSeqUI::GetUnuseCoinSeqItemUI() {
  for (const auto& handle : item_ui_list_)
    if (GamePlay_CoinSeqItemUI* coin = handle.get(); coin && coin->isUnused()) return coin;
  // With three coins in the pool, five hits within one flight time use those three and create two
  // more.
  return CreateItemUIListByCount(1);
}

GamePlay_CoinSeqItemUI* GamePlay_CoinSeqUI::CreateItemUIListByCount(int count) {
  GamePlay_CoinSeqItemUI* last = nullptr;
  for (int i = 0; i < count; ++i) {
    Platform::GameObject* object = Platform::Templates::Instantiate(item_template_, &gameObject());
    if (!object) break;
    GamePlay_CoinSeqItemUI* coin = object->GetComponent<GamePlay_CoinSeqItemUI>();
    if (!coin) {
      Platform::Log::Error(Platform::Format("[UI] the coin template '{0}' has no coin", item_template_));
      Platform::Destroy(object);
      break;
    }
    object->SetActive(false);
    // Adopting connects the arrival event and the target, so it has to happen before the caller
    // starts the coin's flight.
    Adopt(*coin);
    last = coin;
  }
  return last;
}

}  // namespace Client::UI
