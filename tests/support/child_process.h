#pragma once
// Starts the volley executable in the background with its output in files, so that a test
// can signal it, kill it or race it against a second one.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

class ChildVolley {
 public:
  // stdout goes to `out`, stderr to `err`; `env` entries ("NAME=value") are added.
  ChildVolley(const std::vector<std::string>& args, const std::filesystem::path& out,
              const std::filesystem::path& err, const std::vector<std::string>& env = {})
      : out_(out), err_(err) {
    // Cleared here, not in the child: a file left by an earlier run must not be read as
    // this run's output before the child has opened it.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    for (const auto& entry : env) ::putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(VOLLEY_BINARY)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(VOLLEY_BINARY, argv.data());
    ::_exit(127);
  }
  ~ChildVolley() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildVolley(const ChildVolley&) = delete;
  ChildVolley& operator=(const ChildVolley&) = delete;

  pid_t pid() const { return pid_; }
  void Signal(int signal) const { ::kill(pid_, signal); }

  // The exit status, or -(signal number) when a signal ended it; -1000 after `limit`.
  int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int raw = 0;
    while (::waitpid(pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) return -1000;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reaped_ = true;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  }

  // Waits until standard output holds at least `lines` complete lines (false at `limit`).
  bool WaitForLines(std::size_t lines, std::chrono::seconds limit = std::chrono::seconds(60)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (OutLines().size() < lines) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // The complete lines of standard output so far.
  std::vector<std::string> OutLines() const {
    std::ifstream in(out_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
  std::string Err() const {
    std::ifstream in(err_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path out_, err_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace Testing
