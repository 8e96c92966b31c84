#pragma once
// Every services test starts from a fresh set of services with the built-in settings and
// no environment overrides, and leaves a fresh set behind for the next test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/services.h"

// Sets (or, with none, clears) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Services::Reset(Platform::AppSettings{}); }
  void TearDown() override { Platform::Services::Reset(Platform::AppSettings{}); }

  ScopedEnv no_ads_override_{"VOLLEY_ADS", std::nullopt};
  ScopedEnv no_region_override_{"VOLLEY_REGION", std::nullopt};
};
