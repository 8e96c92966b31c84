/*
 * Checks how pictures load through Sprite::Load, which logs a failure and gives an empty sprite,
 * and Textures::Preload, which returns false and puts the reason in `error`. Each test makes a
 * TempAssets first: it clears the texture cache and moves the resource root to a new folder, so it
 * has to exist before anything is loaded.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "platform/render/render_test_support.h"

namespace Platform {
namespace {

using Testing::TempAssets;

TEST(SpriteTest, LoadsAPictureOnceAndSharesIt) {
  TempAssets assets;
  assets.WriteSolid("ball_01", 64, 32, {255, 0, 0, 255});
  const Sprite a = Sprite::Load("Sprites/ball_01");
  const Sprite b = Sprite::Load("Sprites/ball_01");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.width(), 64);
  EXPECT_EQ(a.height(), 32);
  EXPECT_EQ(a.path(), "Sprites/ball_01");
  EXPECT_TRUE(a == b);
  // Two loads but one cached texture: the second call reused the first.
  EXPECT_EQ(Textures::cachedCount(), 1u);
}

TEST(SpriteTest, PreloadNamesTheMissingFile) {
  TempAssets assets;
  std::string error;
  EXPECT_FALSE(Textures::Preload("Sprites/nowhere", &error));
  EXPECT_NE(error.find("Sprites/nowhere.png"), std::string::npos) << error;
  EXPECT_NE(error.find(assets.root().string()), std::string::npos) << error;
}

TEST(SpriteTest, AMissingPictureIsLoggedOnceAndReadsAsNone) {
  TempAssets assets;
  LogCapture log;
  // The failure is remembered, so three calls leave one log entry.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Sprite::Load("Sprites/nowhere"));
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.ContainsText("Sprites/nowhere")) << log.entries().front().text;
}

TEST(SpriteTest, ABrokenFileIsAnError) {
  TempAssets assets;
  std::ofstream(assets.root() / "Sprites/broken.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(Textures::Preload("Sprites/broken", &error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
}

TEST(SpriteTest, APictureAddedAfterAFailedPreloadIsFound) {
  TempAssets assets;
  std::string error;
  EXPECT_FALSE(Textures::Preload("Sprites/late", &error));
  // A failed Preload must not mark the picture as missing for good, or this file would go
  // unnoticed.
  assets.WriteSolid("late", 4, 4, {0, 0, 255, 255});
  EXPECT_TRUE(Textures::Preload("Sprites/late", &error));
  EXPECT_TRUE(Sprite::Load("Sprites/late"));
}

}  // namespace
}  // namespace Platform
