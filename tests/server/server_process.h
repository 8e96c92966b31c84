#pragma once
// The real volley-server in a child process, on a free port of 127.0.0.1, with its data in
// a temporary folder; and replays recorded by the game itself (the headless bot).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <httplib.h>

namespace ServerTest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ServerProcess {
 public:
  // `args` are added to --port 0 --db <folder> --workers 2.
  explicit ServerProcess(const std::filesystem::path& folder, std::vector<std::string> args = {},
                         const std::string& db = "");
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  httplib::Client Client() const;
  // SIGTERM, then the exit status.
  int Stop();
  void Kill();
  std::string Log() const;
  const std::filesystem::path& logPath() const { return log_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path log_;
};

std::string ReadAll(const std::filesystem::path& path);

// A game played to its end by the game's bot on `seed`, as the replay file's text.
std::string RecordReplay(std::uint64_t seed, const std::filesystem::path& folder);

}  // namespace ServerTest
