/*
 * Checks the table that links layer numbers to names: its built-in entries, lookups in both
 * directions, masks built from names, and the rules for adding or renaming a layer.
 */
#include "platform/physics/physics_layers.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace Platform {
namespace {

class PhysicsLayersTest : public ::testing::Test {
 protected:
  // The table is static and outlives a test, so it is reset even after a failed one; otherwise
  // "Pickup" would still name layer 20 in later tests.
  ~PhysicsLayersTest() override { PhysicsLayers::ResetToDefaults(); }
};

TEST_F(PhysicsLayersTest, TheBuiltInTableNamesTheGamesLayers) {
  const struct { const char* name; int layer; } cases[] = {
      {"Default", 0}, {"Ignore Raycast", 2}, {"Ball", 8}, {"Ball_Drop", 9},
      {"Boundary", 10}, {"Floor", 11}, {"Brick", 12}, {"ball", -1}, {"", -1},
  };
  // Names are case-sensitive: "ball" gives -1, which has no name to look up in return.
  for (const auto& c : cases) {
    EXPECT_EQ(PhysicsLayers::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(PhysicsLayers::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(PhysicsLayers::LayerToName(20), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");
  // An unknown name adds no bit to the mask.
  EXPECT_EQ(PhysicsLayers::GetMask({"Ball", "Floor", "Nothing"}), (1u << 8) | (1u << 11));
}

TEST_F(PhysicsLayersTest, RegisteringNamesAndRefusals) {
  EXPECT_TRUE(PhysicsLayers::Register(20, "Item"));
  EXPECT_EQ(PhysicsLayers::NameToLayer("Item"), 20);
  EXPECT_TRUE(PhysicsLayers::Register(20, "Pickup"));  // renamed
  EXPECT_EQ(PhysicsLayers::NameToLayer("Item"), -1);

  LogCapture capture;
  EXPECT_FALSE(PhysicsLayers::Register(32, "Far"));
  EXPECT_FALSE(PhysicsLayers::Register(21, ""));
  EXPECT_FALSE(PhysicsLayers::Register(21, "Ball"));
  // Each refusal logs exactly one message: number too high, empty name, name held by another
  // layer.
  EXPECT_EQ(capture.entries().size(), 3u);
  EXPECT_TRUE(capture.ContainsText("\"Ball\" already names layer 8"));
  EXPECT_EQ(PhysicsLayers::LayerToName(21), "");
}

}  // namespace
}  // namespace Platform
