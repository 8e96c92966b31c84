// The aim: from the launch point towards the finger, accepted within 85 degrees of up.
#include "rules/input_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Client::Rule::InputState;
using Platform::Vec3;

// Measures from straight up, positive to the right: sine goes to x and cosine to y, so -45 gives
// about (-2.83, 2.83). The length of 4 keeps the targets from being unit vectors already.
Vec3 AtAngle(float degrees_from_up) {
  const float r = degrees_from_up * Platform::kDeg2Rad;
  return {std::sin(r) * 4, std::cos(r) * 4, 0};
}

struct AimCase {
  const char* name;
  Vec3 target;  // relative to a launch point at (1, -4)
  bool accepted;
};

class AimTable : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimTable, AcceptsOnlyAimsWithin85DegreesOfUp) {
  const Vec3 launch{1, -4, 0};
  const AimCase& c = GetParam();
  const Vec3 aim = InputState::AimTowards(launch, launch + c.target);
  if (!c.accepted) {
    // A refused aim is exactly zero, with no direction left to compare.
    EXPECT_EQ(aim, Vec3::zero());
    return;
  }
  EXPECT_NEAR(aim.Length(), 1.f, 1e-5f);
  // Depth has to go before normalizing: (1, 1, 5) must give about (0.707, 0.707, 0), where
  // normalizing all three parts would shorten x and y to 0.19.
  const Vec3 expected = Vec3{c.target.x, c.target.y, 0}.Normalized();
  EXPECT_NEAR(aim.x, expected.x, 1e-5f);
  EXPECT_NEAR(aim.y, expected.y, 1e-5f);
  EXPECT_EQ(aim.z, 0.f);
}

// The pairs at 85 and 85.1 pin the limit on both sides, 85 itself still being accepted.
INSTANTIATE_TEST_SUITE_P(
    Angles, AimTable,
    ::testing::Values(AimCase{"straight_up", {0, 3, 0}, true}, AimCase{"left_45", AtAngle(-45), true},
                      AimCase{"right_85", AtAngle(85), true}, AimCase{"left_85", AtAngle(-85), true},
                      AimCase{"right_85_1", AtAngle(85.1f), false}, AimCase{"left_85_1", AtAngle(-85.1f), false},
                      AimCase{"level", {3, 0, 0}, false}, AimCase{"down", {0, -2, 0}, false},
                      AimCase{"on_the_launch_point", {0, 0, 0}, false},
                      // The pointer's depth is not part of the aim.
                      AimCase{"depth_ignored", {1, 1, 5}, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
