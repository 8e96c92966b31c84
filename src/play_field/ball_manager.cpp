#include "play_field/ball_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefetch.h"
#include "play_field/play_field_records.h"
#include "play_field/tile_manager.h"

namespace Client::Object {

void BallManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::optional<FieldBounds> BallManager::fieldBounds() const {
  // Bounds that were set win; otherwise the rectangle is worked out anew on each call, and there
  // is none before tiles exist.
  if (field_bounds_) return field_bounds_;
  const TileManager* tiles = TileManager::instance;
  if (!tiles || tiles->GetCountOfTile() == 0) return std::nullopt;
  // The grid's outer edges, from the centres of two opposite corner tiles.
  const Platform::Vec3 top_left = tiles->GetTilePositionByTilePos({1, 1, 0});
  const Platform::Vec3 bottom_right =
      tiles->GetTilePositionByTilePos({static_cast<float>(tiles->maxMapX()), static_cast<float>(tiles->maxMapY()), 0});
  const Platform::Transform* root = tiles->GetTileByIndex(0)->transform();
  const Platform::Vec3 scale = root && root->parent() ? root->parent()->lossyScale() : Platform::Vec3::one();
  // The parent's world scale is applied to the tile size, and abs keeps the halves positive under
  // a mirrored parent. With corner centres at x -3 and 3, tile width 1 and scale 1, half_w is 0.5
  // and the field spans -3.5 to 3.5.
  const float half_w = tiles->tileSize().x * std::abs(scale.x) * 0.5f;
  const float half_h = tiles->tileSize().y * std::abs(scale.y) * 0.5f;
  return FieldBounds{{std::min(top_left.x, bottom_right.x) - half_w, std::min(top_left.y, bottom_right.y) - half_h},
                     {std::max(top_left.x, bottom_right.x) + half_w, std::max(top_left.y, bottom_right.y) + half_h}};
}

void BallManager::Init() {
  game_root_.Reset(engine().FindWithTag("GameRoot"));
  if (!game_root_) Platform::Log::Warning("[Ball] no object tagged GameRoot; balls are made at the top level");
  const Info::Game::BallInfoManager* records = Records::Balls();
  if (!records) return;
  // The IDs are copied out first, so the creation loop does not walk the record list while each
  // ball's Init works with it.
  std::vector<int> uids;
  for (int i = 0; i < records->GetCountOfBallInfo(); ++i)
    if (const Info::Game::BallInfo* info = records->GetBallInfoByIndex(i)) uids.push_back(info->uniqueID());
  for (const int uid : uids) CreateBallByBallUID(uid);
}

void BallManager::UnInit() {
  for (const auto& ball : ball_list_) {
    ball->SetManager(nullptr, 0);
    ball->UnInit();
    Unsubscribe(*ball);
  }
  ball_list_.clear();
  ball_dict_.clear();
  stepped_.clear();
}

void BallManager::MoveFrame() {
  // The same steps in the same order as stepping every ball of the list, where a ball at
  // rest would do nothing. By index: the rules create balls from contact handlers, and a
  // step may wake another ball.
  constexpr std::size_t kAhead = 4;
  for (step_cursor_ = 0; step_cursor_ < stepped_.size(); ++step_cursor_) {
    // Read ahead: the ball a few places on, and the object of the one nearer.
    if (step_cursor_ + 2 * kAhead < stepped_.size()) Platform::Prefetch(stepped_[step_cursor_ + 2 * kAhead].ball);
    if (step_cursor_ + kAhead < stepped_.size())
      if (const BallImpl* next = stepped_[step_cursor_ + kAhead].ball) next->PrefetchObject();
    BallImpl* ball = stepped_[step_cursor_].ball;
    if (!ball) continue;
    ball->MoveFrame();
    if (!ball->hasFrameWork()) {
      ball->SetStepped(false);
      stepped_[step_cursor_].ball = nullptr;
    }
  }
  step_cursor_ = kNoPass;
  std::erase_if(stepped_, [](const Stepped& s) { return !s.ball; });
}

void BallManager::Wake(BallImpl* ball) {
  if (ball->stepped()) return;
  ball->SetStepped(true);
  // In the list's order: after the last ball made before it (a hole keeps its order).
  const auto place = std::upper_bound(stepped_.begin(), stepped_.end(), ball->order(),
                                      [](std::uint64_t order, const Stepped& s) { return order < s.order; });
  const auto at = static_cast<std::size_t>(place - stepped_.begin());
  stepped_.insert(place, Stepped{ball->order(), ball});
  // A pass that has gone by its place does not come back to it this frame.
  if (step_cursor_ != kNoPass && at <= step_cursor_) ++step_cursor_;
}

Ball* BallManager::CreateBallByBallID(int ball_id) {
  const Data::Definition::BallDataManager* table = Records::BallTable();
  // An unknown ID fails before any ball is made. The unique ID stays 0 on this path, which leaves
  // the record to Init.
  if (!table || table->IsInvalidBallID(ball_id)) return nullptr;
  auto ball = std::make_unique<BallImpl>();
  ball->SetBallID(ball_id);
  return AddBall(std::move(ball));
}

Ball* BallManager::CreateBallByBallUID(int ball_uid) {
  const Info::Game::BallInfoManager* records = Records::Balls();
  if (!records || !records->IsExistBallInfo(ball_uid)) return nullptr;
  // One ball per record: a second would overwrite the first's map entry while both stayed in the
  // list.
  if (ball_dict_.count(ball_uid)) {
    Platform::Log::Error(Platform::Format("[Ball] a ball for record {0} exists already", ball_uid));
    return nullptr;
  }
  auto ball = std::make_unique<BallImpl>();
  ball->SetUniqueID(ball_uid);
  return AddBall(std::move(ball));
}

Ball* BallManager::AddBall(std::unique_ptr<BallImpl> owned) {
  BallImpl* ball = owned.get();
  Subscribe(*ball);
  ball->Init(template_, game_root_.get());
  if (ball->uniqueID() == 0) {
    ball->UnInit();
    return nullptr;
  }
  ball_list_.push_back(std::move(owned));
  ball_dict_[ball->uniqueID()] = ball;
  ball->SetManager(this, ++next_order_);
  if (ball->hasFrameWork()) Wake(ball);
  return ball;
}

bool BallManager::DestroyBall(int ball_uid) {
  const auto it = ball_dict_.find(ball_uid);
  if (it == ball_dict_.end()) return false;
  BallImpl* ball = it->second;
  if (ball->stepped())
    for (Stepped& s : stepped_)
      if (s.ball == ball) s.ball = nullptr;
  ball->SetManager(nullptr, 0);
  ball->UnInit();
  Unsubscribe(*ball);
  ball_dict_.erase(it);
  std::erase_if(ball_list_, [ball](const auto& owned) { return owned.get() == ball; });
  return true;
}

Ball* BallManager::GetBallByIndex(int index) const {
  if (index < 0 || index >= GetCountOfBall()) return nullptr;
  return ball_list_[static_cast<std::size_t>(index)].get();
}

Ball* BallManager::GetBallByBallUID(int ball_uid) const {
  const auto it = ball_dict_.find(ball_uid);
  return it == ball_dict_.end() ? nullptr : it->second;
}

bool BallManager::IsStoppedBallAll() const {
  return std::all_of(ball_list_.begin(), ball_list_.end(), [](const auto& ball) { return ball->isStopped(); });
}

void BallManager::Subscribe(BallImpl& ball) {
  ball.onStartMove().Add(this, &BallManager::OnStartMove);
  ball.onStopMove().Add(this, &BallManager::OnStopMove);
  ball.onCollisionBoundary().Add(this, &BallManager::OnBoundary);
  ball.onCollisionBrickNormal().Add(this, &BallManager::OnBrickNormal);
  ball.onCollisionBrickCoin().Add(this, &BallManager::OnBrickCoin);
  ball.onCollisionBrickBall().Add(this, &BallManager::OnBrickBall);
  ball.onCollisionFloor().Add(this, &BallManager::OnFloor);
}

void BallManager::Unsubscribe(BallImpl& ball) {
  ball.onStartMove().Remove(this, &BallManager::OnStartMove);
  ball.onStopMove().Remove(this, &BallManager::OnStopMove);
  ball.onCollisionBoundary().Remove(this, &BallManager::OnBoundary);
  ball.onCollisionBrickNormal().Remove(this, &BallManager::OnBrickNormal);
  ball.onCollisionBrickCoin().Remove(this, &BallManager::OnBrickCoin);
  ball.onCollisionBrickBall().Remove(this, &BallManager::OnBrickBall);
  ball.onCollisionFloor().Remove(this, &BallManager::OnFloor);
}

}  // namespace Client::Object
