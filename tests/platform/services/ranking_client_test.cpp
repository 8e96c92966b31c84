// The ranking client without a server to talk to: nothing waits on the frame, the queue
// stays in the data folder, and what a server could send is checked before use.
#include "platform/services/ranking_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/services/player_name.h"
#include "platform/stored_settings.h"
#include "support/temp_dir.h"

namespace {

using namespace Platform::Services;
using Clock = std::chrono::steady_clock;

// A port of 127.0.0.1 nobody listens on: bound, then let go.
int DeadPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which lets the system pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // getsockname writes the picked port back into address, in network byte order, hence the ntohs
  // below.
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Seconds on the steady clock, which never runs backwards, in the form Update takes.
double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Gives each test an address where no server answers, a folder for the queue and an in-memory
// store for the sign-in and the name. The members exist before SetUp runs, so store_ can be made
// current there.
class RankingClientOffline : public ::testing::Test {
 protected:
  void SetUp() override { Platform::StoredSettings::SetCurrent(store_.get()); }
  void TearDown() override { Platform::StoredSettings::SetCurrent(nullptr); }
  std::string server_ = "http://127.0.0.1:" + std::to_string(DeadPort());
  Testing::TempDir dir_;

 private:
  std::unique_ptr<Platform::StoredSettings> store_ = Platform::StoredSettings::InMemory();
};

TEST_F(RankingClientOffline, ADeadServerCostsTheFrameNothingAndTheQueueWaits) {
  {
    // The block ends this client before another one opens the same folder.
    RankingClient client(server_, dir_.path());
    std::string error;
    // A game can be queued with no sign-in and no server: Enqueue succeeds before the first
    // Update.
    ASSERT_TRUE(client.Enqueue({"game-1", "ranking", 7}, "replay text", &error)) << error;
    EXPECT_EQ(client.queuedCount(), 1u);
    // Frames for a second: each Update returns at once, the sign-in fails and backs off.
    double slowest = 0;
    const auto end = Clock::now() + std::chrono::seconds(1);
    int updates = 0;
    while (Clock::now() < end) {
      // Only Update is timed, not the sleep, and the slowest single call counts, so one blocked
      // frame is enough to fail.
      const auto before = Clock::now();
      client.Update(Now());
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - before).count());
      ++updates;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_LT(slowest, 0.05) << "an update waited on the network";
    EXPECT_FALSE(client.reachable());
    EXPECT_FALSE(client.signedIn());
    EXPECT_NE(client.lastError().find("cannot be reached"), std::string::npos) << client.lastError();
    EXPECT_FALSE(client.HasIssuedGame("ranking"));
    // With a pause of 2 ms a second holds at most about 500 rounds; more than 100 shows that the
    // loop really kept running.
    EXPECT_GT(updates, 100);
  }
  // The next run finds the game still queued.
  RankingClient again(server_, dir_.path());
  // No Update has run on this client, so the count comes from the folder alone.
  EXPECT_EQ(again.queuedCount(), 1u);
  EXPECT_EQ(again.sentCount(), 0u);
}

TEST_F(RankingClientOffline, OnlyPlainGameIdsNameQueuedFiles) {
  // The id becomes part of a file name, so separators, dots and spaces are refused. The two long
  // ids mark the limit: 64 characters pass, 65 do not.
  const struct {
    const char* id;
    bool safe;
  } cases[] = {{"7f3a-19_b", true}, {"", false}, {"../settings", false}, {"a/b", false}, {"a b", false},
               {"x.txt", false}, {"0123456789012345678901234567890123456789012345678901234567890123", true},
               {"01234567890123456789012345678901234567890123456789012345678901234", false}};
  RankingClient client(server_, dir_.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(RankingClient::IsSafeGameId(c.id), c.safe);
    std::string error;
    // Enqueue must agree with IsSafeGameId, so a refused id never gets as far as a file.
    EXPECT_EQ(client.Enqueue({c.id, "ranking", 1}, "text", &error), c.safe);
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "settings"));
}

TEST_F(RankingClientOffline, TheSignInIsTheServersOwn) {
  // The saved sign-in names the server that gave it. A client for any other address must not use
  // its token.
  Platform::StoredSettings::Current()->SetString(
      RankingClient::kPlayerKey, R"({"server": "http://other.example:8787", "player_id": "p1", "token": "t"})");
  EXPECT_FALSE(RankingClient(server_, dir_.path()).signedIn()) << "another server's sign-in";
  Platform::StoredSettings::Current()->SetString(RankingClient::kPlayerKey,
                                                 R"({"server": ")" + server_ + R"(", "player_id": "p1", "token": "t"})");
  // Built only after the matching record is stored, because it is signed in straight away, with no
  // Update.
  RankingClient client(server_, dir_.path());
  EXPECT_TRUE(client.signedIn());
  EXPECT_EQ(client.playerId(), "p1");
}

// An address needs the http or https scheme and a host after it: a bare host with a port, a scheme
// alone and a host with a space all fail.
TEST(RankingHttpAddress, OnlyHttpAddressesAreServers) {
  EXPECT_TRUE(RankingHttp::IsServerAddress("http://127.0.0.1:8787"));
  EXPECT_TRUE(RankingHttp::IsServerAddress("https://ranking.example"));
  EXPECT_FALSE(RankingHttp::IsServerAddress("127.0.0.1:8787"));
  EXPECT_FALSE(RankingHttp::IsServerAddress("http://"));
  EXPECT_FALSE(RankingHttp::IsServerAddress("ftp://x"));
  EXPECT_FALSE(RankingHttp::IsServerAddress("http://a b"));
}

}  // namespace

// A name that could not reach the server is never said to be on it: it is "not sent", with
// why, and it is tried again later.
TEST_F(RankingClientOffline, ANameTheServerDidNotGetIsNotSent) {
  // A ready sign-in for this address lets the client go on to sending the name without having to
  // sign in first.
  Platform::StoredSettings::Current()->SetString(RankingClient::kPlayerKey,
                                                 R"({"server": ")" + server_ + R"(", "player_id": "p1", "token": "t"})");
  std::string error;
  ASSERT_EQ(KeepPlayerName("Ann", &error), "Ann") << error;
  RankingClient client(server_, dir_.path());
  ASSERT_TRUE(client.signedIn());
  EXPECT_EQ(client.nameState(), RankingClient::NameState::Waiting);
  // The loop stops as soon as the state is NotSent; the two seconds only keep a client that never
  // gets there from hanging the test.
  const auto end = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < end && client.nameState() != RankingClient::NameState::NotSent) {
    client.Update(Now());
    EXPECT_NE(client.nameState(), RankingClient::NameState::Sent);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(client.nameState(), RankingClient::NameState::NotSent);
  EXPECT_NE(client.nameNote().find("cannot be reached"), std::string::npos) << client.nameNote();
  // The store must not record the name as sent either, or a later run could take it for delivered.
  EXPECT_EQ(Platform::StoredSettings::Current()->GetString(kPlayerNameSentKey), "");
  // A new name is a new try.
  ASSERT_EQ(KeepPlayerName("Bo", &error), "Bo") << error;
  // No Update runs in between: keeping another name is enough to leave NotSent.
  EXPECT_EQ(client.nameState(), RankingClient::NameState::Waiting);
}
