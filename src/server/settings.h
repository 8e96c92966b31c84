#pragma once
// The server's settings: flags, each also read from an environment variable
// (VOLLEY_SERVER_ and the flag's name in capitals, '-' as '_'); a flag wins.
#include <string>
#include <vector>

#include "server/child_verifier.h"
#include "server/verify_pool.h"

namespace Server {

struct Settings {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::string db = "server-data";  // a folder for SQLite, or postgresql://...
  int workers = 1;                 // set to the cores less one
  int http_threads = 16;
  VerifyLimits limits;
  LaneSettings lanes;
  int drain_seconds = 20;
  int read_timeout_seconds = 10;
  int write_timeout_seconds = 10;
  std::vector<std::string> cors_origins;
  std::string tls_cert;
  std::string tls_key;
  bool trust_proxy = false;  // take the client's address from X-Forwarded-For
  int signups_per_hour = 30;     // per address
  int games_per_hour = 600;      // per player; four times that per address
  int submissions_per_hour = 600;  // per player; four times that per address
  bool access_log = true;

  bool help = false;
  std::string error;
};

Settings ReadSettings(const std::vector<std::string>& args, char** environment);
std::string UsageText();

}  // namespace Server
