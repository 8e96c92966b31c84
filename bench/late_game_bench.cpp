// A late game refereed by a whole process: `volley --headless --replay FILE --verify` of the
// strong-bot game kept in bench/replays/ (seed 7, 175 turns, 170 balls at the end; how it
// was recorded: replay_verify_bench.cpp). It prints
//   late-game-replay turns=N frames=F cpu_ms=X frames_per_cpu_s=Y
// the CPU time of the playing process (the lower of two runs) and the frames it played per
// CPU second. The replay's own line must come out as recorded, or the run fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kReplay = VOLLEY_BENCH_DIR "/replays/strong_bot_seed7.txt";
const char* const kLine =
    R"({"game":1,"seed":7,"turns":175,"score":176,"level":176,"best_score":176,"balls":170,"coins":97,"frames":118456})";

double ChildCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

// Plays the replay in a child; its printed line, or empty when it failed.
std::string Play(const std::filesystem::path& volley, const std::filesystem::path& data) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(volley.c_str(), "volley", "--headless", "--replay", kReplay, "--verify", "--data-dir", data.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

int main(int, char** argv) {
  const std::filesystem::path volley = std::filesystem::absolute(argv[0]).parent_path() / "volley";
  char pattern[] = "/tmp/volley-late-game-bench-XXXXXX";
  const char* data = mkdtemp(pattern);
  if (!data) return 1;
  double best = 1e300;
  for (int run = 0; run < 2; ++run) {
    const double start = ChildCpuMs();
    const std::string line = Play(volley, data);
    const double cpu = ChildCpuMs() - start;
    if (line != kLine) {
      std::fprintf(stderr, "late_game_bench: the replay played to\n  %s\ninstead of\n  %s\n", line.c_str(), kLine);
      return 1;
    }
    if (cpu < best) best = cpu;
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  constexpr int kTurns = 175, kFrames = 118456;
  std::printf("late-game-replay turns=%d frames=%d cpu_ms=%.0f frames_per_cpu_s=%.0f\n", kTurns, kFrames, best,
              kFrames / (best / 1e3));
  return 0;
}
