#pragma once
// The grid of tiles, built each time play begins. Answers where a tile stands in the world
// and which tile lies one row further down (rows count downwards, the bottom row is
// maxMapY). Scene settings: the tile template, the tile root, the grid and tile sizes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "play_field/tile_impl.h"

namespace Client::Object {

class TileManager : public Base::MonoCache {
 public:
  inline static TileManager* instance = nullptr;

  // ---- scene settings
  void SetTemplatePath(std::string path) { template_ = std::move(path); }
  const std::string& templatePath() const { return template_; }
  void SetTileRoot(Platform::GameObject* root) { tile_root_.Reset(root); }
  Platform::GameObject* tileRoot() const { return tile_root_.get(); }

  Platform::Vec2 mapSize() const { return map_size_; }
  void SetMapSize(Platform::Vec2 size) { map_size_ = size; }
  Platform::Vec2 tileSize() const { return tile_size_; }
  void SetTileSize(Platform::Vec2 size) { tile_size_ = size; }
  float tileMapWidth() const { return map_size_.x * tile_size_.x; }
  float tileMapHeight() const { return map_size_.y * tile_size_.y; }
  int maxMapX() const { return static_cast<int>(map_size_.x); }
  int maxMapY() const { return static_cast<int>(map_size_.y); }

  void Awake() override { instance = this; }
  void OnDestroy() override;

  void Init();
  // Clears the owners and the lookups, and removes the tile objects: every stretch of play
  // builds a fresh grid, so old ones must not pile up under the root.
  void UnInit();
  void MoveFrame();

  int GetCountOfTile() const { return static_cast<int>(tile_list_.size()); }
  Tile* GetTileByIndex(int index) const;
  Tile* GetTileByTilePos(Platform::Vec2 tile_pos) const;
  Tile* GetNextTileByTilePos(Platform::Vec2 tile_pos) const;
  // World position of the tile at (x, y); the zero vector when there is none. z is ignored.
  Platform::Vec3 GetTilePositionByTilePos(Platform::Vec3 tile_pos) const;
  // The tile position one row down; the zero vector when there is none.
  Platform::Vec2 GetNextTilePos(Platform::Vec2 tile_pos) const;
  TileImpl* CreateTile(float pos_x, float pos_y);
  // Local position of a cell under the tile root: the grid is centred on the root.
  Platform::Vec3 GetPositionByTilePos(float tile_pos_x, float tile_pos_y) const;

 private:
  struct TilePosLess {
    bool operator()(Platform::Vec2 a, Platform::Vec2 b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
  };

  std::vector<std::unique_ptr<TileImpl>> tile_list_;
  std::map<Platform::Vec2, TileImpl*, TilePosLess> tile_dict_;
  std::string template_;
  Platform::Handle<Platform::GameObject> tile_root_;
  Platform::Vec2 map_size_;
  Platform::Vec2 tile_size_;
};

}  // namespace Client::Object
