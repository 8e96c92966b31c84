// The balance tables through the loader the game reads them with (the first byte picks the
// table: avatar, ball, brick or stage). Whatever the text, it loads or is refused with a
// reason; a loaded table answers for every record it holds.
#include <memory>

#include "definition/avatar_data_manager_impl.h"
#include "definition/ball_data_manager_impl.h"
#include "definition/brick_data_manager_impl.h"
#include "definition/definition_data_loader_impl.h"
#include "definition/stage_data_manager_impl.h"
#include "fuzz_world.h"

namespace {

using namespace Client::Data;
using namespace Client::Data::Definition;

// Splits an input into a selector byte and a table text, and drives both through one path for four
// table types. NewTable makes the empty table, the loader passes its readers to that table's
// ParseItem, and only a successful load reaches EveryRecordAnswers. That check is called once per
// type, and its cast lets just the matching call do any work.
std::unique_ptr<DefinitionDataBase> NewTable(std::uint8_t pick) {
  // The remainder gives every byte a table: 6 % 4 is 2, a brick table, just as byte 2 is.
  switch (pick % 4) {
    case 0: return std::make_unique<AvatarDataManagerImpl>();
    case 1: return std::make_unique<BallDataManagerImpl>();
    case 2: return std::make_unique<BrickDataManagerImpl>();
    default: return std::make_unique<StageDataManagerImpl>();
  }
}

// The accessors come in as member pointers because each table names its own differently. A table
// with no records passes, as the loop never runs.
template <typename Table, typename Count, typename ByIndex>
void EveryRecordAnswers(const DefinitionDataBase& base, Count count, ByIndex by_index) {
  // A null cast means the table is of another type, which is expected for three of the four calls.
  const auto* table = dynamic_cast<const Table*>(&base);
  if (!table) return;
  for (int i = 0; i < (table->*count)(); ++i)
    if (!(table->*by_index)(i)) VolleyFuzz::Fail("a loaded table answers for each of its records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A static initialiser runs once per process, so the log is silenced on the first input only.
  static const bool silent = (VolleyFuzz::SilenceLog(), true);
  (void)silent;
  // Without a first byte there is no selector, and size - 1 below would wrap around.
  if (size == 0) return 0;
  std::unique_ptr<DefinitionDataBase> table = NewTable(data[0]);
  DefinitionDataLoaderImpl loader(table->type(), DefinitionDataKindName(table->type()));
  // The selector is left out of the text; an input of one byte gives the loader an empty text.
  loader.SetDefinitionDataText(std::string(VolleyFuzz::AsText(data + 1, size - 1)));
  const DefinitionDataResult result =
      loader.Load([&table](const DefinitionDataReader& reader) { return table->ParseItem(reader); });
  // A refusal is a valid outcome for a damaged text, so it ends the run without a failure.
  if (!result.ok()) return 0;
  EveryRecordAnswers<AvatarDataManagerImpl>(*table, &AvatarDataManagerImpl::GetCountOfAvatarData,
                                            &AvatarDataManagerImpl::GetAvatarDataByIndex);
  EveryRecordAnswers<BallDataManagerImpl>(*table, &BallDataManagerImpl::GetCountOfBallData,
                                          &BallDataManagerImpl::GetBallDataByindex);
  EveryRecordAnswers<BrickDataManagerImpl>(*table, &BrickDataManagerImpl::GetCountOfBrickData,
                                           &BrickDataManagerImpl::GetBrickDataByIndex);
  EveryRecordAnswers<StageDataManagerImpl>(*table, &StageDataManagerImpl::GetCountOfStageData,
                                           &StageDataManagerImpl::GetStageDataByIndex);
  return 0;
}
