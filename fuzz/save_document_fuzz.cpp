// The stored document through the save slot manager. A document it reads is written back,
// and that text reads again and writes the same text (save -> load -> save is stable). A
// document it cannot read leaves no slots and is kept aside whole, so nothing is lost.
#include "fuzz_world.h"

namespace {

constexpr std::string_view kKey = Client::Info::SaveSlotManager::kDataKey;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static VolleyFuzz::RecordsWorld world;
  const std::string_view text = VolleyFuzz::AsText(data, size);
  world.DropKeptAside();
  world.store->SetString(kKey, text);
  world.slots->UnInit();
  world.slots->Load();
  if (!world.slots->isLoaded()) {
    if (world.slots->hasSaveSlot()) VolleyFuzz::Fail("an unreadable document leaves no slots");
    bool kept = text.empty();
    for (const std::string& key : world.store->Keys(std::string(kKey) + ".broken"))
      kept = kept || world.store->GetString(key) == text;
    if (!kept) VolleyFuzz::Fail("an unreadable document is kept aside whole");
    return 0;
  }
  const std::string first = world.slots->SaveToJsonText();
  world.store->SetString(kKey, first);
  world.slots->UnInit();
  world.slots->Load();
  if (!world.slots->isLoaded()) VolleyFuzz::Fail("a written document reads back", first);
  const std::string second = world.slots->SaveToJsonText();
  if (second != first) VolleyFuzz::Fail("a written document writes the same text again", first + "\n" + second);
  return 0;
}
