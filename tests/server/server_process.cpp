/*
 * Forks and execs the server binary, and reads the port it was given from the first line it
 * prints. The constructor waits for that line, so port() and Client() are usable as soon as it
 * returns. From then on pid_ holds the state: positive while a child still has to be reaped, -1
 * after Stop or Kill has done so. Standard error goes to a log file, which is read back through
 * the same ReadAll that returns recorded replays.
 */
#include "server/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace ServerTest {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "volley-server-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a test folder " + pattern + ": " + std::strerror(errno));
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports failure without throwing, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ServerProcess::ServerProcess(const std::filesystem::path& folder, std::vector<std::string> args,
                             const std::string& db) {
  static int count = 0;
  std::filesystem::create_directories(folder);
  // The counter gives a server restarted in the same folder a new log, so the earlier one is not
  // truncated.
  log_ = folder / ("server-" + std::to_string(++count) + ".log");
  std::vector<std::string> all = {VOLLEY_SERVER_BINARY, "--port", "0", "--db",
                                  db.empty() ? (folder / "data").string() : db, "--workers", "2"};
  all.insert(all.end(), args.begin(), args.end());
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out[1], 1);
    dup2(log, 2);
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // While the parent held this write end, a child that died early would never give the reads below
  // an end of file.
  close(out[1]);
  // The first line names the port: "volley-server listening on http://127.0.0.1:PORT (...)".
  std::string line;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  // The rest of standard output is drained so the server never blocks on it.
  std::thread([fd = out[0]] {
    char buffer[256];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
  }).detach();
  const std::size_t colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos)
    throw std::runtime_error("the server did not start: " + line + "\n" + Log());
  // atoi stops at the first non-digit, so ":40123 (" gives 40123.
  port_ = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Kill();
}

httplib::Client ServerProcess::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  client.set_connection_timeout(5, 0);
  return client;
}

int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A server ended by SIGTERM itself (15) gives 143, as in a shell.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  // Reaping here means the process is gone when Kill returns.
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

std::string ServerProcess::Log() const { return ReadAll(log_); }

std::string RecordReplay(std::uint64_t seed, const std::filesystem::path& folder) {
  static std::atomic<int> count{0};
  // A new folder per call, such as record-7-1 then record-7-2, keeps replays of one seed apart.
  const std::filesystem::path data = folder / ("record-" + std::to_string(seed) + "-" + std::to_string(++count));
  const std::string command = std::string(VOLLEY_BINARY) + " --headless --autoplay 1 --seed " + std::to_string(seed) +
                              " --data-dir " + data.string() + " > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("the bot did not play: " + command);
  for (const auto& entry : std::filesystem::directory_iterator(data / "replays"))
    if (entry.path().extension() == ".txt") return ReadAll(entry.path());
  throw std::runtime_error("the bot left no replay");
}

}  // namespace ServerTest
