#include "server/child_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace Server {
namespace {

// The address sanitizer reserves far more address space than any limit we would set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

constexpr std::size_t kMaxVerdictBytes = 1 << 20;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) throw std::runtime_error(std::string("cannot stage a replay: ") + std::strerror(errno));
    done += static_cast<std::size_t>(put);
  }
}

// Only async-signal-safe calls between fork and exec: the server has threads.
[[noreturn]] void BecomeVerifier(int replay_fd, int verdict_fd, int null_fd, const VerifyLimits& limits,
                                 char* const* argv) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const rlimit cpu{static_cast<rlim_t>(limits.cpu_seconds), static_cast<rlim_t>(limits.cpu_seconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (kLimitAddressSpace) {
    const rlimit memory{limits.memory_bytes, limits.memory_bytes};
    setrlimit(RLIMIT_AS, &memory);
  }
  if (dup2(replay_fd, 0) < 0 || dup2(null_fd, 1) < 0 || dup2(null_fd, 2) < 0 || dup2(verdict_fd, 3) < 0) _exit(126);
  close_range(4, UINT_MAX, 0);
  execv(argv[0], argv);
  _exit(127);
}

}  // namespace

std::string SelfExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

ChildRun VerifyInChild(const std::string& executable, const std::string& replay, const VerifyLimits& limits,
                       const std::atomic<bool>& stop) {
  const auto started = std::chrono::steady_clock::now();
  ChildRun run;
  Fd replay_fd(memfd_create("volley-replay", MFD_CLOEXEC));
  if (replay_fd.get() < 0) throw std::runtime_error(std::string("memfd_create: ") + std::strerror(errno));
  WriteAll(replay_fd.get(), replay);
  lseek(replay_fd.get(), 0, SEEK_SET);
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
  Fd verdict_read(pipe_fds[0]);
  Fd verdict_write(pipe_fds[1]);
  Fd null_fd(open("/dev/null", O_RDWR | O_CLOEXEC));

  std::string program = executable;
  std::string mode = "--verify-child";
  std::string size = std::to_string(limits.max_replay_bytes);
  std::vector<char*> argv = {program.data(), mode.data(), size.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) BecomeVerifier(replay_fd.get(), verdict_write.get(), null_fd.get(), limits, argv.data());
  verdict_write.Close();

  const auto deadline = started + std::chrono::seconds(limits.wall_seconds);
  std::string output;
  bool timed_out = false;
  for (;;) {
    if (stop.load()) {
      run.interrupted = true;
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      timed_out = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    pollfd waiting{verdict_read.get(), POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left, 200)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(verdict_read.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (output.size() < kMaxVerdictBytes) output.append(buffer, static_cast<std::size_t>(got));
  }
  if (timed_out || run.interrupted) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (run.interrupted) return run;
  if (timed_out) {
    run.failure = "verification took longer than " + std::to_string(limits.wall_seconds) + " seconds";
    return run;
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    run.failure = signal == SIGXCPU || signal == SIGKILL
                      ? "verification used more than " + std::to_string(limits.cpu_seconds) + " seconds of CPU time"
                      : "verification crashed (signal " + std::to_string(signal) + ")";
    return run;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    run.failure = "verification failed (exit status " + std::to_string(WEXITSTATUS(status)) +
                  "; the replay may be too large or have needed too much memory)";
    return run;
  }
  const std::optional<ChildVerdict> verdict = VerdictFromJson(output);
  if (!verdict) {
    run.failure = "verification ended without a verdict";
    return run;
  }
  run.finished = true;
  run.verdict = *verdict;
  return run;
}

}  // namespace Server
