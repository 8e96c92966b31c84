#pragma once
// Runs the volley executable with arguments and collects its exit status and output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace Testing {

struct ProcessResult {
  int status = -1;
  std::string out;  // standard output and standard error together
};

inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline ProcessResult RunVolley(const std::vector<std::string>& args, const std::string& env = "") {
  std::string command = env + " " + ShellQuote(VOLLEY_BINARY);
  for (const auto& arg : args) command += " " + ShellQuote(arg);
  command += " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace Testing
