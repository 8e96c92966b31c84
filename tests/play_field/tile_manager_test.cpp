/*
 * Checks the tile grid that TileManager builds under a root object: its order, names, positions,
 * lookups and rebuilding. The fixture sets the template, root, map size and tile size before any
 * Init, and each test then calls Init itself, so it can change a setting first. Tile positions
 * count from 1, with y growing downwards, while list indices count from 0.
 */
#include "play_field/tile_manager.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/scene.h"

namespace Client::Object {
namespace {

constexpr const char* kTemplate = "Tests/PlayField/Tile";

class TileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template is a bare TileObject under a path of its own, so these tests need neither the
    // shipped templates nor the physics world.
    Platform::Templates::Register(kTemplate, [](Platform::GameObject& root) { root.AddComponent<TileObject>(); });
    root_ = &engine_.CreateGameObject("TileRoot");
    // The settings go in through the AddComponentWith callback, so the manager is fully configured
    // before a test calls Init.
    manager_ = &engine_.CreateGameObject("TileManager").AddComponentWith<TileManager>([this](TileManager& m) {
      m.SetTemplatePath(kTemplate);
      m.SetTileRoot(root_);
      m.SetMapSize({7, 9});
      m.SetTileSize({1, 1});
    });
  }

  Platform::Engine engine_{1};
  Platform::GameObject* root_ = nullptr;
  TileManager* manager_ = nullptr;
};

TEST_F(TileManagerTest, BuildsTheGridRowByRow) {
  manager_->Init();
  ASSERT_EQ(manager_->GetCountOfTile(), 63);
  EXPECT_EQ(manager_->GetTileByIndex(0)->tilePos(), (Platform::Vec2{1, 1}));
  EXPECT_EQ(manager_->GetTileByIndex(1)->tilePos(), (Platform::Vec2{2, 1}));
  // The index is (y - 1) * 7 + (x - 1), so tile (7,9) is at 8 * 7 + 6 = 62, the last of 63.
  EXPECT_EQ(manager_->GetTileByIndex(62)->tilePos(), (Platform::Vec2{7, 9}));
  EXPECT_EQ(manager_->GetTileByIndex(63), nullptr);
  EXPECT_EQ(manager_->GetTileByIndex(-1), nullptr);
  EXPECT_EQ(root_->transform().childCount(), 63);
  EXPECT_EQ(manager_->maxMapX(), 7);
  EXPECT_EQ(manager_->maxMapY(), 9);
  EXPECT_FLOAT_EQ(manager_->tileMapWidth(), 7);
  EXPECT_FLOAT_EQ(manager_->tileMapHeight(), 9);
}

TEST_F(TileManagerTest, NamesTilesRowFirstAndSetsTheOwner) {
  manager_->Init();
  Tile* tile = manager_->GetTileByTilePos({5, 3});
  ASSERT_NE(tile, nullptr);
  // The name puts the row before the column, the reverse of the position: {5, 3} is column 5, row
  // 3.
  EXPECT_EQ(tile->transform()->gameObject().name(), "Tile(3,5)");
  EXPECT_EQ(tile->transform()->gameObject().GetComponent<TileObject>()->owner(), tile);
}

TEST_F(TileManagerTest, TheGridIsCentredOnTheRoot) {
  struct Case {
    Platform::Vec2 tile;
    Platform::Vec3 local;
  };
  // With tiles of size 1 in a 7 by 9 grid, local x is column - 4 and local y is 5 - row. Tile
  // (1,1) gives (-3, 4), and the middle tile (4,5) sits on the root itself.
  const Case cases[] = {
      {{1, 1}, {-3, 4, 0}}, {{4, 1}, {0, 4, 0}}, {{7, 1}, {3, 4, 0}}, {{1, 9}, {-3, -4, 0}}, {{4, 5}, {0, 0, 0}},
  };
  manager_->Init();
  for (const Case& c : cases) {
    EXPECT_EQ(manager_->GetPositionByTilePos(c.tile.x, c.tile.y), c.local) << c.tile.x << "," << c.tile.y;
    EXPECT_EQ(manager_->GetTileByTilePos(c.tile)->transform()->localPosition(), c.local);
  }
}

TEST_F(TileManagerTest, WorldPositionsFollowTheRootsPlacementAndScale) {
  root_->transform().SetLocalPosition({0.5f, -1, 0});
  root_->transform().SetLocalScale({2, 2, 1});
  manager_->Init();
  // Local (-3, 4) is scaled by 2 to (-6, 8) and moved by (0.5, -1) to (-5.5, 7). The z of 99 in
  // the argument has no effect.
  EXPECT_EQ(manager_->GetTilePositionByTilePos({1, 1, 99}), (Platform::Vec3{-5.5f, 7, 0}));
}

TEST_F(TileManagerTest, MissingTilesAnswerTheZeroVector) {
  struct Case {
    Platform::Vec2 tile;
    Platform::Vec2 next;
  };
  // The next tile is one row down, and only that target has to exist: (1,0) is outside the grid
  // but still leads to (1,1), while (3,9) would lead to row 10 and gives zero.
  const Case cases[] = {
      {{3, 4}, {3, 5}}, {{3, 8}, {3, 9}}, {{3, 9}, {0, 0}}, {{0, 0}, {0, 0}}, {{8, 1}, {0, 0}}, {{1, 0}, {1, 1}},
  };
  manager_->Init();
  for (const Case& c : cases) EXPECT_EQ(manager_->GetNextTilePos(c.tile), c.next) << c.tile.x << "," << c.tile.y;
  // Zero is also the position of the middle tile while the root is at the origin, so a caller
  // cannot take a zero position alone as proof that the tile is missing.
  EXPECT_EQ(manager_->GetTilePositionByTilePos({8, 1, 0}), Platform::Vec3::zero());
  EXPECT_EQ(manager_->GetTilePositionByTilePos({0, 0, 0}), Platform::Vec3::zero());
  EXPECT_EQ(manager_->GetNextTileByTilePos({3, 9}), nullptr);
}

TEST_F(TileManagerTest, NoSizeMeansNoTiles) {
  manager_->SetMapSize({0, 9});
  manager_->Init();
  EXPECT_EQ(manager_->GetCountOfTile(), 0);
}

TEST_F(TileManagerTest, RebuildingDoesNotPileUpTiles) {
  manager_->Init();
  manager_->UnInit();
  EXPECT_EQ(manager_->GetCountOfTile(), 0);
  manager_->Init();
  // The children are counted only after a full frame, so that object removals which wait for the
  // frame to run are done by then.
  engine_.Frame(1.f / 60);
  EXPECT_EQ(root_->transform().childCount(), 63);

  // Capturing starts just before the second Init, so the "[Tile]" message has to come from the
  // rebuild and not from the earlier calls.
  Platform::LogCapture log;
  manager_->Init();  // without UnInit: the old grid goes first
  engine_.Frame(1.f / 60);
  EXPECT_EQ(manager_->GetCountOfTile(), 63);
  EXPECT_EQ(root_->transform().childCount(), 63);
  EXPECT_TRUE(log.ContainsText("[Tile]"));
}

TEST_F(TileManagerTest, AMissingTemplateStillPlacesTheCells) {
  Platform::LogCapture log;
  manager_->SetTemplatePath("Tests/PlayField/NoSuchTile");
  manager_->Init();
  // The error is expected once for the whole grid, not once for each of the 63 tiles.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Tile] the tile template 'Tests/PlayField/NoSuchTile' does not exist; plain cells are used"), 1u);
  EXPECT_EQ(manager_->GetCountOfTile(), 63);
  // Positions do not depend on the template: (7,9) is still at 7 - 4 = 3 and 5 - 9 = -4.
  EXPECT_EQ(manager_->GetTilePositionByTilePos({7, 9, 0}), (Platform::Vec3{3, -4, 0}));
}

}  // namespace
}  // namespace Client::Object
