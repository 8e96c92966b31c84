// The whole `volley --headless --frames 1` process: start-up to the first frame and out,
// as a player's machine sees it. Reports wall time per run and the children's peak
// resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Times the game as a child process, so each sample covers process creation, start-up, one frame
// and exit. The benchmark locates the binary beside its own executable, makes one untimed run to
// fill a private data directory, then calls RunOnce per iteration and stops at the first failure.
// Peak memory is read after the loop, once the children have been waited for.
extern char** environ;

namespace {

std::string VolleyBinary() {
  std::error_code ec;
  // With the error_code overload a failed read gives an empty path instead of throwing; the result
  // is then plain "volley", looked up in the working directory.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (self.parent_path() / "volley").string();
}

int RunOnce(const std::string& binary, const std::string& data_dir) {
  std::vector<std::string> args = {binary, "--headless", "--frames", "1", "--data-dir", data_dir, "--seed", "1"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly. A child ended by a signal also becomes -1
  // below, so zero means a clean exit alone.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_HeadlessOneFrameProcess(benchmark::State& state) {
  const std::string binary = VolleyBinary();
  const auto data_dir = std::filesystem::temp_directory_path() / ("volley-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data_dir);
  if (RunOnce(binary, data_dir.string()) != 0) {  // the first run creates the save; later runs read it
    state.SkipWithError("volley --headless --frames 1 failed");
    return;
  }
  for (auto _ : state) {
    if (RunOnce(binary, data_dir.string()) != 0) {
      state.SkipWithError("volley --headless --frames 1 failed");
      break;
    }
  }
  // For RUSAGE_CHILDREN, ru_maxrss is the largest single child, not a sum, and the untimed first
  // run counts too. Linux gives kilobytes: 51200 is reported as 50 MB.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::error_code ec;
  std::filesystem::remove_all(data_dir, ec);
}

}  // namespace

// The work happens in another process, so the iteration count has to follow real time; this
// process's CPU time would hardly grow.
BENCHMARK(BM_HeadlessOneFrameProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK_MAIN();
