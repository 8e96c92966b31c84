// A finished replay file as playback reads it: parsed, then refereed line by line. What is
// read is written again and reads back the same, with the same verdict; nothing hangs, so
// every count the referee lets through is one playing can get through in a bounded time.
#include "fuzz_world.h"
#include "replay/replay_file.h"
#include "replay/replay_referee.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Client::Replay;
  const std::string_view text = VolleyFuzz::AsText(data, size);
  std::string error;
  const auto replay = Parse(text, &error);
  if (!replay) {
    if (error.empty() || error.find('\n') != std::string::npos) VolleyFuzz::Fail("a refusal has one line", error);
    return 0;
  }
  const std::string verdict = RefereeLines(*replay);
  const std::string written = Write(*replay);
  const auto again = Parse(written, &error);
  if (!again || !(*again == *replay)) VolleyFuzz::Fail("a replay read is written back the same", written);
  if (RefereeLines(*again) != verdict) VolleyFuzz::Fail("the verdict survives writing", written);
  if (!verdict.empty()) return 0;
  // What playing would take: each start skipped to, each turn's aiming and volley.
  for (const Stretch& stretch : replay->stretches) {
    if (stretch.draws > kMostStartDraws) VolleyFuzz::Fail("a start the referee passes is near", written);
    for (const Turn& turn : stretch.turns)
      if (turn.think > kMostThinkFrames || !AimTheLauncherMakes(turn.aim_x, turn.aim_y))
        VolleyFuzz::Fail("a turn the referee passes is one the game makes", written);
  }
  if (replay->turnCount() > kMostTurns) VolleyFuzz::Fail("the turns the referee passes are bounded", written);
  return 0;
}
