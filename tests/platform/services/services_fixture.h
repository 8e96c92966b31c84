#pragma once
// Every services test starts from a fresh set of services with the built-in settings and
// no environment overrides, and leaves a fresh set behind for the next test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/services.h"
#include "support/scoped_env.h"

using Testing::ScopedEnv;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Services::Reset(Platform::AppSettings{}); }
  void TearDown() override { Platform::Services::Reset(Platform::AppSettings{}); }

  ScopedEnv no_ads_override_{"VOLLEY_ADS", std::nullopt};
  ScopedEnv no_region_override_{"VOLLEY_REGION", std::nullopt};
};
