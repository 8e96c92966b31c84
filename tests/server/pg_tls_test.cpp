// The server on a PostgreSQL that takes connections over TLS only, with a certificate made for
// the test: the server checks the certificate (sslmode=verify-full) and a ranked game goes
// through; told to require TLS it will not work over a plain connection.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "server/api_client.h"
#include "server/pg_cluster.h"
#include "server/server_process.h"

namespace ServerTest {
namespace {

using nlohmann::json;

class PostgresOverTls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cluster_ = PgCluster::StartTlsOnly(&why_not_).release(); }
  static void TearDownTestSuite() {
    delete cluster_;
    cluster_ = nullptr;
  }
  void SetUp() override {
    if (!cluster_) GTEST_SKIP() << "no PostgreSQL with TLS: " << why_not_;
  }

  // The server started on `db`, which must fail: its exit status and what it said.
  std::pair<int, std::string> StartFailing(const std::string& db) {
    const std::filesystem::path log = folder.path() / "failed.log";
    const std::string command = std::string(VOLLEY_SERVER_BINARY) + " --port 0 --workers 1 --db '" + db + "' > " +
                                log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(log)};
  }

  static PgCluster* cluster_;
  static std::string why_not_;
  TempFolder folder;
};

PgCluster* PostgresOverTls::cluster_ = nullptr;
std::string PostgresOverTls::why_not_;

TEST_F(PostgresOverTls, ARankedGameIsVerifiedOverAVerifiedConnection) {
  const std::string db = cluster_->NewDatabase();
  ASSERT_NE(db.find("sslmode=verify-full"), std::string::npos);
  ServerProcess server(folder.path(), {}, db);
  const Player player = SignUp(server);
  const Issued game = Issue(server, player);
  const std::string replay = RecordReplay(game.seed, folder.path());
  ASSERT_EQ(Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay, "text/plain").status,
            202);
  const json settled = WaitSettled(server, game.game_id);
  EXPECT_EQ(settled["status"], "verified") << settled.dump() << server.Log();
  EXPECT_EQ(settled["rank"], 1);
  const Answer board = Call(server, "GET", "/v1/boards/ranking");
  ASSERT_EQ(board.body["rows"].size(), 1u);
  EXPECT_EQ(board.body["rows"][0]["game_id"], game.game_id);
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(PostgresOverTls, NoPlainConnectionAndNoUncheckedCertificate) {
  const std::string db = cluster_->NewDatabase();
  const std::string name = db.substr(db.rfind('/') + 1, db.find('?') - db.rfind('/') - 1);
  // A certificate authority of its own, which did not sign the cluster's certificate.
  std::string other_why;
  const std::unique_ptr<PgCluster> other = PgCluster::StartTlsOnly(&other_why);
  ASSERT_TRUE(other) << other_why;
  std::string plain_why;
  PgCluster* plain = PgCluster::Shared(&plain_why);
  ASSERT_TRUE(plain) << plain_why;
  const struct {
    std::string db;
    const char* said;
  } cases[] = {
      // The cluster turns a plain connection away.
      {cluster_->PlainAddress(name), "no encryption"},
      // Told to require TLS, the server will not talk to a PostgreSQL without it.
      {plain->NewDatabase() + "?sslmode=require", "SSL"},
      // Nor to one whose certificate it cannot check.
      {db.substr(0, db.find('?')) + "?sslmode=verify-full&sslrootcert=" + other->AuthorityFile(),
       "certificate verify failed"},
  };
  for (const auto& bad : cases) {
    const auto [status, said] = StartFailing(bad.db);
    EXPECT_EQ(status, 1) << bad.db << "\n" << said;
    EXPECT_NE(said.find("cannot connect to PostgreSQL"), std::string::npos) << said;
    EXPECT_NE(said.find(bad.said), std::string::npos) << said;
    EXPECT_EQ(said.find("listening on"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace ServerTest
