/*
 * Keeps the balls of a running game and saves and loads them as JSON. A ball stores the id of its
 * skin, and the table record and sprite are looked up from that id on each read. CreateBallInfo
 * takes the skin from the user's selection, and loading does so again. PrepareLoad builds and
 * checks the entries apart from the live list, and Apply adds them to it.
 */
#include "records/game/ball_info_manager_impl.h"

#include <algorithm>

#include "definition/ball_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/reachable.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::Game {

using Data::DefinitionData;
using Data::Definition::BallDataManager;
using Platform::Format;
using Platform::JsonNode;

namespace {

// The skin new and loaded balls wear: the user's selected ball, 0 when there is none.
int SelectedBallID() {
  // A missing collection and a missing selection both end in 0, which is then stored like any
  // other ball id.
  const User::BallInfoManager* collection = UserInfo<User::BallInfoManager>::instance;
  const User::BallInfo* selected = collection ? collection->selectedBallInfo() : nullptr;
  return selected ? selected->ballID() : 0;
}

}  // namespace

const Data::Definition::BallData* BallInfoImpl::ballData() const {
  const BallDataManager* table = DefinitionData<BallDataManager>::instance;
  return table ? table->GetBallDataByBallID(ball_id_) : nullptr;
}

// Empty in two cases: the table has no record for this ball, or the record itself has no sprite.
std::optional<std::filesystem::path> BallInfoImpl::ballSkinSprite() const {
  const auto* data = ballData();
  return data ? data->ballSkinSprite() : std::nullopt;
}

void BallInfoManagerImpl::DestroyGame() {
  info_list_.Clear();
  id_count_ = 0;
}

// The skin is fixed here: selecting another ball later does not change balls already made.
BallInfo* BallInfoManagerImpl::CreateBallInfo() {
  const int unique_id = GenerateID();
  BallInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetBallID(SelectedBallID());
  return entry;
}

bool BallInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  // The skin is not saved: a resumed game wears the skin selected then.
  WriteEntryList(writer, id_count_, info_list_, [](const BallInfoImpl&) {}, [] {});
  return true;
}

class BallInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BallInfoManagerImpl& record) : record_(record) {}
  // The selection is read now and not in PrepareLoad, so a change between the two steps still
  // counts. The skins are set before the entries are moved into the live list.
  void Apply() override {
    RestoreIdCount(record_.id_count_, saved.id_count, saved.largest_id, "Ball", "balls");
    const int ball_id = SelectedBallID();
    for (const auto& entry : saved.entries) entry->SetBallID(ball_id);
    record_.info_list_.Append(std::move(saved.entries));
  }
  SavedEntries<BallInfoImpl> saved;

 private:
  BallInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> BallInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                               std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  // A ball has no saved fields of its own, so the reader returns a dummy 0 and the second function
  // accepts each entry.
  const bool read = ReadEntryList(
      fields, path, problem, info_list_, prepared->saved, [](JsonFields&) { return 0; },
      [](BallInfoImpl&, int, JsonFields&) { return true; });
  if (!read) return nullptr;
  // Exactly kMostBalls is still allowed. The count covers the loaded entries, not balls already in
  // the live list.
  if (prepared->saved.entries.count() > kMostBalls) {
    fields.Problem("info_list", Format("holds more balls than any game gains ({0})", prepared->saved.entries.count()));
    return nullptr;
  }
  return prepared;
}

}  // namespace Client::Info::Game
