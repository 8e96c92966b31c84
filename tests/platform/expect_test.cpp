#include "platform/expect.h"

#include <gtest/gtest.h>

namespace {

struct Manager {
  int frames = 0;
  static Manager* instance;
};
Manager* Manager::instance = nullptr;

// Held in the tested builds too, which define NDEBUG: a broken expectation stops the
// program and names the file, the line and what was expected.
TEST(ExpectDeathTest, ABrokenExpectationNamesItsPlaceAndStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int line = __LINE__ + 1;
  EXPECT_DEATH(VOLLEY_EXPECT(1 + 1 == 3), "error: .*expect_test.cpp:" + std::to_string(line) + ": expected 1 \\+ 1 == 3");
  EXPECT_DEATH(VOLLEY_PRESENT(Manager::instance)->frames++, "expected Manager::instance exists");
}

TEST(Expect, AKeptExpectationGoesOnAndEvaluatesOnce) {
  int evaluated = 0;
  VOLLEY_EXPECT(++evaluated == 1);
  EXPECT_EQ(evaluated, 1);
  Manager manager;
  Manager::instance = &manager;
  VOLLEY_PRESENT(Manager::instance)->frames++;
  EXPECT_EQ(manager.frames, 1);
  Manager::instance = nullptr;
}

}  // namespace
