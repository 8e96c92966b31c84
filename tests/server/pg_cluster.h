#pragma once
// A PostgreSQL 15 of our own for the tests: initdb and pg_ctl of Debian's postgresql package
// in a temporary folder, on a free port of 127.0.0.1, run as an unprivileged user
// (PostgreSQL refuses root: under root the cluster belongs to the system user postgres).
#include <string>

namespace ServerTest {

class PgCluster {
 public:
  // The one cluster of this test process, started on first use; none (with `why_not` set)
  // when this machine cannot run one.
  static PgCluster* Shared(std::string* why_not);
  ~PgCluster();

  // A new, empty database: its postgresql:// address.
  std::string NewDatabase();

 private:
  PgCluster() = default;
  bool Start(std::string* why_not);

  std::string folder_;
  std::string bin_;
  std::string run_as_;  // "" when the tests are not root
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace ServerTest
