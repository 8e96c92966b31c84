// replays/playing.txt as the recorder reads it back when a saved game is taken up: a file of
// a game still being played (no result, no check), or anything else left in its place.
// What is read is written again and reads back the same.
#include "fuzz_world.h"
#include "replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Client::Replay;
  const std::string_view text = VolleyFuzz::AsText(data, size);
  std::string error;
  const auto replay = ParseUnfinished(text, &error);
  if (!replay) {
    if (error.empty() || error.find('\n') != std::string::npos) VolleyFuzz::Fail("a refusal has one line", error);
    return 0;
  }
  const std::string written = Write(*replay);
  const auto again = ParseUnfinished(written, &error);
  if (!again || !(*again == *replay)) VolleyFuzz::Fail("a game being played is written back the same", written);
  // The recorder goes on from the last stretch's turns: there is always one.
  if (replay->stretches.empty()) VolleyFuzz::Fail("a game read holds a stretch", written);
  return 0;
}
