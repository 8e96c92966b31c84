/*
 * Checks how hit points are turned into a colour. Every ten hit points lead to the next band of
 * the list and the values between are mixed evenly, while the last band holds for everything above
 * it and an empty list gives no colour.
 */
#include "play_field/brick_color.h"

#include <gtest/gtest.h>

namespace Client::Object {
namespace {

// Three bands whose red channel reads as the band number times 0.1.
const std::vector<Platform::Color> kBands = {{0.0f, 0, 0, 1}, {0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}};

TEST(BrickColorTest, BlendsEvenlyBetweenNeighbouringBands) {
  struct Case {
    int hp;
    float red;
  };
  // Hp 15 lies half-way from band 1 to band 2, so red is 0.15. From hp 20 on the last band is
  // reached and there is nothing further to blend with, so 21 and 130 both stay at 0.2.
  const Case cases[] = {
      {0, 0.0f},   {1, 0.01f},  {9, 0.09f},  {10, 0.1f}, {11, 0.11f},
      {15, 0.15f}, {19, 0.19f}, {20, 0.2f},  {21, 0.2f}, {130, 0.2f},
  };
  for (const Case& c : cases) {
    const auto colour = BrickColorForHp(c.hp, kBands);
    ASSERT_TRUE(colour.has_value());
    EXPECT_NEAR(colour->r, c.red, 1e-5f) << "hp " << c.hp;
    EXPECT_FLOAT_EQ(colour->a, 1.f);
  }
}

TEST(BrickColorTest, HpElevenIsNineTenthsOfBandOne) {
  // Bands that share no channel show the weight of each one: hp 11 is one tenth of the way from
  // band 1 to band 2, giving red 0.9 and green 0.1.
  const std::vector<Platform::Color> bands = {Platform::Color::Black(), {1, 0, 0, 1}, {0, 1, 0, 1}};
  const auto colour = BrickColorForHp(11, bands);
  EXPECT_NEAR(colour->r, 0.9f, 1e-5f);
  EXPECT_NEAR(colour->g, 0.1f, 1e-5f);
}

TEST(BrickColorTest, AnEmptyListGivesNoColour) { EXPECT_FALSE(BrickColorForHp(15, {}).has_value()); }

TEST(BrickColorTest, ASingleBandIsAlwaysThatBand) {
  const std::vector<Platform::Color> one = {{0.3f, 0.4f, 0.5f, 1}};
  for (int hp : {0, 5, 10, 999}) EXPECT_EQ(*BrickColorForHp(hp, one), one[0]) << hp;
}

}  // namespace
}  // namespace Client::Object
