/*
 * Checks the request counter of the waiting screen through its count, its log lines and the state
 * of its root object, in one sequence where each step builds on the count left by the one before.
 */
#include "screen_framework/wait_request_ui.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

using Client::Base::UI::WaitRequestUI;
using Platform::LogLevel;

TEST(WaitRequestUI, CountsRequestsLogsAndNeverGoesBelowZero) {
  Platform::Engine engine;
  Platform::LogCapture log;
  auto& root = engine.CreateGameObject("wait_root");
  auto& wait = engine.CreateGameObject("wait").AddComponent<WaitRequestUI>();
  wait.SetRootObject(&root);
  EXPECT_EQ(WaitRequestUI::Instance, &wait);

  // A hide with nothing pending is still logged, but the count stays at 0.
  wait.Show(false);
  EXPECT_EQ(wait.requestCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "[WaitRequstUI] Hide Request Count = 0"));
  wait.Show(true);
  wait.Show(true);
  // Show logs the count before adding, so two calls log 0 and 1 while the count reaches 2. Hide
  // logs it after subtracting.
  EXPECT_TRUE(log.Contains(LogLevel::Information, "[WaitRequstUI] Show Request Count = 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Information, "[WaitRequstUI] Show Request Count = 1"));
  EXPECT_EQ(wait.requestCount(), 2);
  wait.Show(false);
  EXPECT_TRUE(log.Contains(LogLevel::Information, "[WaitRequstUI] Hide Request Count = 1"));

  // Counting is all it does: the root stays as the scene left it.
  EXPECT_TRUE(wait.IsShow());
  root.SetActive(false);
  // IsShow follows the root's active state, so a further request does not make it true.
  wait.Show(true);
  EXPECT_FALSE(wait.IsShow());
}

}  // namespace
