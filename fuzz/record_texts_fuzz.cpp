// The option, user and game texts through their managers (the first byte picks which). A
// text a manager reads is written back, and that text reads again and writes the same text.
#include "fuzz_world.h"

namespace {

// Reads `text` with `load` after `reset`; when it was read, checks that the written text
// survives another reset and read unchanged.
template <typename Manager, typename Reset>
void RoundTrip(Manager& manager, std::string_view text, Reset reset, const char* what) {
  reset();
  if (!manager.LoadFromJsonText(text)) return;
  const std::string first = manager.SaveToJsonText();
  reset();
  if (!manager.LoadFromJsonText(first)) VolleyFuzz::Fail(what, first);
  const std::string second = manager.SaveToJsonText();
  if (second != first) VolleyFuzz::Fail(what, first + "\n" + second);
}

VolleyFuzz::RecordsWorld& World() {
  static VolleyFuzz::RecordsWorld world;
  static const bool ready = [] {
    world.options->Init();
    world.options->DefaultSetting();
    world.users->Init();
    world.users->DefaultSetting();
    world.games->Init();
    return true;
  }();
  (void)ready;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  VolleyFuzz::RecordsWorld& world = World();
  world.DropKeptAside();
  const std::string_view text = VolleyFuzz::AsText(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      RoundTrip(*world.options, text, [&] {
        world.options->UnInit();
        world.options->Init();
      }, "a written option text reads back the same");
      break;
    case 1:
      RoundTrip(*world.users, text, [&] {
        world.users->UnInit();
        world.users->Init();
      }, "a written user text reads back the same");
      // The game records lean on a player's records: back to a new player's.
      world.users->UnInit();
      world.users->Init();
      world.users->DefaultSetting();
      break;
    default:
      RoundTrip(*world.games, text, [&] {
        world.games->UnInit();
        world.games->Init();
      }, "a written game text reads back the same");
      break;
  }
  return 0;
}
