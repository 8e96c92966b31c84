#pragma once
// A PostgreSQL 15 of our own for the tests: initdb and pg_ctl of Debian's postgresql package
// in a temporary folder, on a free port of 127.0.0.1, run as an unprivileged user
// (PostgreSQL refuses root: under root the cluster belongs to the system user postgres).
#include <memory>
#include <string>

namespace ServerTest {

class PgCluster {
 public:
  // The one cluster of this test process, started on first use; none (with `why_not` set)
  // when this machine cannot run one.
  static PgCluster* Shared(std::string* why_not);
  // A cluster of its own that takes connections over TLS only (ssl=on, plain TCP refused), with
  // a certificate for 127.0.0.1 signed by a certificate authority made for it just now.
  static std::unique_ptr<PgCluster> StartTlsOnly(std::string* why_not);
  ~PgCluster();

  // A new, empty database: its postgresql:// address (on a TLS cluster, with sslmode=verify-full
  // and the authority's certificate as sslrootcert).
  std::string NewDatabase();
  // The address of an existing database as a client that does not ask for TLS gives it.
  std::string PlainAddress(const std::string& database) const;
  // The file of the authority that signed the cluster's certificate ("" without TLS).
  const std::string& AuthorityFile() const { return authority_; }

 private:
  PgCluster() = default;
  bool Start(std::string* why_not);
  bool MakeCertificates(std::string* why_not);
  std::string Base() const;

  std::string folder_;
  std::string bin_;
  std::string run_as_;  // "" when the tests are not root
  int port_ = 0;
  int databases_ = 0;
  bool tls_ = false;
  std::string authority_;
};

}  // namespace ServerTest
