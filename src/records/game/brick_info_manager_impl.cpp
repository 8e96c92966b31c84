/*
 * Keeps the bricks on the field of a running game, applies damage to them, and saves and loads
 * them as JSON. A brick stores its brick id, and its kind is looked up in the brick table when
 * needed. Damage only lowers the hit points and reports whether none are left; taking the brick
 * out of the list is a separate call. Loading checks each brick against the field's grid before
 * Apply adds the entries to the live list.
 */
#include "records/game/brick_info_manager_impl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/extend_method.h"
#include "definition/brick_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/game/saved_number_text.h"
#include "records/game_info_manager.h"

namespace Client::Info::Game {

using Data::DefinitionData;
using Data::Definition::BrickDataManager;
using Data::Definition::BrickType;
using Platform::Format;
using Platform::JsonNode;

const Data::Definition::BrickData* BrickInfoImpl::definitionData() const {
  const BrickDataManager* table = DefinitionData<BrickDataManager>::instance;
  return table ? table->GetBrickDataByBrickID(brick_id_) : nullptr;
}

// Hit points stop at 0, which is what the result tests. A normal brick with 5 hit points and a
// power of 3 keeps 2 and gives false; a second such hit leaves 0 and gives true. For other known
// kinds the power does not matter.
bool BrickInfoImpl::Damage(int power) {
  const auto* data = definitionData();
  // A brick whose kind the table no longer knows takes hits as a normal one.
  if (data != nullptr && data->brickType() != BrickType::Normal) {
    hp_ = 0;
  } else {
    hp_ = std::max(0, hp_ - power);
  }
  return hp_ == 0;
}

void BrickInfoManagerImpl::DestroyGame() {
  info_list_.Clear();
  id_count_ = 0;
}

BrickInfo* BrickInfoManagerImpl::CreateBrickInfo(int brick_id) {
  const BrickDataManager* table = DefinitionData<BrickDataManager>::instance;
  // Tested before GenerateID so that an unknown brick takes no id.
  if (table == nullptr || table->IsInvalidBrickID(brick_id)) return nullptr;
  const int unique_id = GenerateID();
  BrickInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetBrickID(brick_id);
  return entry;
}

// The ids are collected first because removing entries inside the loop would disturb the list
// being walked. The row is the truncated one, so a brick at 2.7 belongs to row 2.
void BrickInfoManagerImpl::DestroyBrickOfTilePosY(int tile_pos_y) {
  std::vector<int> doomed;
  for (const auto& entry : info_list_)
    if (entry->tilePosY() == tile_pos_y) doomed.push_back(entry->uniqueID());
  for (const int unique_id : doomed) DestroyBrickInfo(unique_id);
}

bool BrickInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  WriteEntryList(
      writer, id_count_, info_list_,
      [&writer](const BrickInfoImpl& entry) {
        writer.Member("brick_id", entry.brickID());
        writer.Member("tile_pos", TilePosText(entry.tilePos()));
        writer.Member("hp", entry.hp());
      },
      [] {});
  return true;
}

class BrickInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BrickInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    RestoreIdCount(record_.id_count_, saved.id_count, saved.largest_id, "Brick", "bricks");
    record_.info_list_.Append(std::move(saved.entries));
  }
  SavedEntries<BrickInfoImpl> saved;

 private:
  BrickInfoManagerImpl& record_;
};

namespace {

// One brick as read. The optionals tell a missing field from a stored 0, which the checks below
// report differently.
struct SavedBrick {
  std::optional<int> brick_id;
  std::optional<std::string_view> tile_pos;
  std::optional<int> hp;
};

}  // namespace

std::unique_ptr<PreparedLoad> BrickInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  auto read = [](JsonFields& entry_fields) {
    SavedBrick brick;
    brick.brick_id = entry_fields.Int("brick_id");
    brick.tile_pos = entry_fields.String("tile_pos");
    brick.hp = entry_fields.Int("hp");
    return brick;
  };
  auto apply = [](BrickInfoImpl& entry, const SavedBrick& brick, JsonFields& entry_fields) {
    if (brick.brick_id) entry.SetBrickID(*brick.brick_id);
    // A brick needs its place and its hit points: without them it would be written back
    // at (0, 0) with none, which no load takes, and the game would be lost at the next save.
    if (!brick.tile_pos || !brick.hp) {
      // When both are missing, tile_pos is the one reported.
      entry_fields.Problem(brick.tile_pos ? "hp" : "tile_pos", "is missing");
      return false;
    }
    const Platform::Vec2 at = ExtendMethod::ToVector2(*brick.tile_pos);
    const GameField field = GameInfoManager::instance ? GameInfoManager::instance->field() : GameField{};
    // Tiles count from 1 and must be whole: with 7 columns, 1 to 7 pass while 0, 2.5 and 8 fail. A
    // count of 0 or less sets no upper limit, and then the finite test is what stops infinity,
    // which equals its own floor.
    auto on_grid = [](float v, int count) {
      return std::isfinite(v) && v >= 1 && v == std::floor(v) && (count <= 0 || v <= static_cast<float>(count));
    };
    if (!on_grid(at.x, field.columns) || !on_grid(at.y, field.rows)) {
      entry_fields.Problem("tile_pos", Format("is off the tile grid (\"{0}\")", *brick.tile_pos));
      return false;
    }
    entry.SetTilePos(at);
    // Damage treats 0 as destroyed, so a loaded brick must start with at least 1.
    if (*brick.hp <= 0) {
      entry_fields.Problem("hp", Format("leaves the brick no hit points ({0})", *brick.hp));
      return false;
    }
    entry.SetHp(*brick.hp);
    return true;
  };
  // On failure the prepared entries are dropped and the live list stays as it was.
  if (!ReadEntryList(fields, path, problem, info_list_, prepared->saved, read, apply)) return nullptr;
  return prepared;
}

}  // namespace Client::Info::Game
