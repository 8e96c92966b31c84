// Games recorded once and kept: each must verify, to its own result line, in every later
// build. A change that makes one of them fail changes how the game plays: raise the rules
// version (replay/replay_rules.h) and record them again (tests/replay/kept/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "replay/replay_file.h"
#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> KeptReplays() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(VOLLEY_TEST_FIXTURES) / "replay" / "kept"))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class KeptReplay : public testing::TestWithParam<std::string> {};

TEST_P(KeptReplay, VerifiesToItsResultLine) {
  const fs::path file = fs::path(VOLLEY_TEST_FIXTURES) / "replay" / "kept" / GetParam();
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto replay = Client::Replay::Parse(text, &error);
  ASSERT_TRUE(replay) << error;
  const auto run = Testing::RunVolley({"--headless", "--replay", file.string(), "--verify"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, replay->result + "\n");
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptReplay, testing::ValuesIn(KeptReplays()),
                         [](const testing::TestParamInfo<std::string>& test) {
                           std::string name;
                           for (const char c : test.param.substr(0, test.param.size() - 4))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
