#pragma once
// Server tests that run on SQLite and on PostgreSQL (a cluster of the test's own).
#include <gtest/gtest.h>

#include <string>

#include "server/pg_cluster.h"

namespace ServerTest {

class StoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() != "postgresql") return;
    std::string why_not;
    cluster_ = PgCluster::Shared(&why_not);
    if (!cluster_) GTEST_SKIP() << "no PostgreSQL: " << why_not;
  }
  bool postgresql() const { return cluster_ != nullptr; }
  // Where a server keeps its data: "" for SQLite in its folder, else a new database.
  std::string Db() { return cluster_ ? cluster_->NewDatabase() : ""; }

 private:
  PgCluster* cluster_ = nullptr;
};

inline std::string StoreName(const ::testing::TestParamInfo<std::string>& store) { return store.param; }

#define VOLLEY_ON_EVERY_STORE(suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing::Values("sqlite", "postgresql"), StoreName)

}  // namespace ServerTest
