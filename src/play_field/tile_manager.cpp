/*
 * Builds the grid of tiles and answers lookups by index, by tile position and one row down. The
 * list owns the tiles and the map points to them, while their scene objects are separate and are
 * destroyed one by one in UnInit. Init creates the whole grid first and then links each object to
 * its tile. The sizes, root and template must be set before Init, since CreateTile reads them as
 * it goes.
 */
#include "play_field/tile_manager.h"

#include "platform/component.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace Client::Object {

void TileManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TileManager::Init() {
  if (!tile_list_.empty()) {
    // A second Init would put a second tile on every cell; start over instead.
    Platform::Log::Warning("[Tile] Init while a grid exists; the old grid is removed");
    UnInit();
  }
  if (!Platform::Templates::Contains(template_))
    Platform::Log::Error(Platform::Format("[Tile] the tile template '{0}' does not exist; plain cells are used", template_));
  // Rows form the outer loop, so indexes run along each row in turn: with 6 columns, column 2 of
  // row 3 has index 2 * 6 + 1 = 13.
  for (float y = 1; y <= map_size_.y; y += 1)
    for (float x = 1; x <= map_size_.x; x += 1) CreateTile(x, y);
  for (const auto& tile : tile_list_) tile->Init();
}

void TileManager::UnInit() {
  for (const auto& tile : tile_list_) {
    tile->UnInit();
    // Must come before the list is cleared, since the tile holds the handle to its object.
    if (TileObject* object = tile->tileObject()) Platform::Destroy(&object->gameObject());
  }
  tile_list_.clear();
  tile_dict_.clear();
}

void TileManager::MoveFrame() {
  for (const auto& tile : tile_list_) tile->MoveFrame();
}

Tile* TileManager::GetTileByIndex(int index) const {
  if (index < 0 || index >= GetCountOfTile()) return nullptr;
  return tile_list_[static_cast<std::size_t>(index)].get();
}

Tile* TileManager::GetTileByTilePos(Platform::Vec2 tile_pos) const {
  // Keys are compared as exact floats, so a position between cells such as (2.5, 3) finds nothing.
  const auto it = tile_dict_.find(tile_pos);
  return it == tile_dict_.end() ? nullptr : it->second;
}

Tile* TileManager::GetNextTileByTilePos(Platform::Vec2 tile_pos) const {
  return GetTileByTilePos({tile_pos.x, tile_pos.y + 1});
}

Platform::Vec3 TileManager::GetTilePositionByTilePos(Platform::Vec3 tile_pos) const {
  const Tile* tile = GetTileByTilePos({tile_pos.x, tile_pos.y});
  return tile ? tile->position() : Platform::Vec3::zero();
}

Platform::Vec2 TileManager::GetNextTilePos(Platform::Vec2 tile_pos) const {
  const Tile* next = GetNextTileByTilePos(tile_pos);
  return next ? next->tilePos() : Platform::Vec2{};
}

TileImpl* TileManager::CreateTile(float pos_x, float pos_y) {
  const Platform::Vec2 tile_pos{pos_x, pos_y};
  if (tile_dict_.count(tile_pos)) {
    Platform::Log::Error(Platform::Format("[Tile] a tile already stands at ({0}, {1})", pos_x, pos_y));
    return nullptr;
  }
  auto owned = std::make_unique<TileImpl>();
  TileImpl* tile = owned.get();
  // Without a template the cells still stand where they belong, so bricks land right.
  Platform::GameObject* instance_object =
      Platform::Templates::Contains(template_)
          ? Platform::Templates::Instantiate(template_, tile_root_.get())
          : &Platform::Engine::Current().CreateGameObject("Tile", tile_root_.get());
  {
    TileObject* object = instance_object->GetComponent<TileObject>();
    // A template may bring its own TileObject; one is added only where it is lacking.
    if (!object) object = &instance_object->AddComponent<TileObject>();
    tile->SetTileObject(object);
    // Row first: column 5 of row 3 is Tile(3,5).
    instance_object->SetName(Platform::Format("Tile({0},{1})", static_cast<int>(pos_y), static_cast<int>(pos_x)));
    instance_object->transform().SetLocalPosition(GetPositionByTilePos(pos_x, pos_y));
    instance_object->transform().SetLocalScale(Platform::Vec3::one());
  }
  tile->SetTilePos(tile_pos);
  tile_list_.push_back(std::move(owned));
  tile_dict_[tile_pos] = tile;
  return tile;
}

Platform::Vec3 TileManager::GetPositionByTilePos(float tile_pos_x, float tile_pos_y) const {
  const float w = tile_size_.x, h = tile_size_.y;
  const float columns = map_size_.x, rows = map_size_.y;
  // Distance from the first column less half the span of the column centres: 7 columns of width
  // 100 put column 1 at -300, column 4 at 0 and column 7 at 300.
  const float x = w * (tile_pos_x - 1) - (w * columns - w) * 0.5f;
  // Negated because rows count downwards while y grows upwards: with 9 rows of height 100, row 1
  // lands at 400 and row 9 at -400.
  const float y = -(h * (tile_pos_y - 1) - (h * rows - h) * 0.5f);
  return {x, y, 0};
}

}  // namespace Client::Object
