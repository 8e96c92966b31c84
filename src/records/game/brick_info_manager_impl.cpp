#include "records/game/brick_info_manager_impl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/extend_method.h"
#include "definition/brick_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/game/number_text.h"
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
  if (table == nullptr || table->IsInvalidBrickID(brick_id)) return nullptr;
  const int unique_id = GenerateID();
  BrickInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetBrickID(brick_id);
  return entry;
}

void BrickInfoManagerImpl::DestroyBrickOfTilePosY(int tile_pos_y) {
  std::vector<int> doomed;
  for (const auto& entry : info_list_)
    if (entry->tilePosY() == tile_pos_y) doomed.push_back(entry->uniqueID());
  for (const int unique_id : doomed) DestroyBrickInfo(unique_id);
}

bool BrickInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("id_count", id_count_);
  if (!info_list_.empty()) {
    writer.Key("info_list");
    writer.BeginArray();
    for (const auto& entry : info_list_) {
      writer.BeginObject();
      writer.Member("unique_id", entry->uniqueID());
      writer.Member("brick_id", entry->brickID());
      writer.Member("tile_pos", TilePosText(entry->tilePos()));
      writer.Member("hp", entry->hp());
      writer.EndObject();
    }
    writer.EndArray();
  }
  writer.EndObject();
  return true;
}

class BrickInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BrickInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    RestoreIdCount(record_.id_count_, id_count, largest_id, "Brick", "bricks");
    record_.info_list_.Append(std::move(entries));
  }
  std::optional<int> id_count;
  int largest_id = 0;
  InfoList<int, BrickInfoImpl> entries;

 private:
  BrickInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> BrickInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  prepared->id_count = fields.Int("id_count");
  if (const JsonNode list = fields.Array("info_list")) {
    const JsonPath list_path = path.Member("info_list");
    prepared->entries.Reserve(list.size());
    int index = 0;
    for (const JsonNode item : list.items()) {
      const JsonPath item_path = list_path.Item(index++);
      JsonFields entry_fields(item, item_path, problem);
      const auto unique_id = entry_fields.Int("unique_id");
      const auto brick_id = entry_fields.Int("brick_id");
      const auto tile_pos = entry_fields.String("tile_pos");
      const auto hp = entry_fields.Int("hp");
      if (!problem.empty()) return nullptr;
      BrickInfoImpl* const entry =
          AddSavedEntry(entry_fields, unique_id, info_list_, prepared->entries, prepared->largest_id);
      if (entry == nullptr) return nullptr;
      if (brick_id) entry->SetBrickID(*brick_id);
      // A brick needs its place and its hit points: without them it would be written back
      // at (0, 0) with none, which no load takes, and the game would be lost at the next save.
      if (!tile_pos || !hp) {
        entry_fields.Problem(tile_pos ? "hp" : "tile_pos", "is missing");
        return nullptr;
      }
      if (tile_pos) {
        const Platform::Vec2 at = ExtendMethod::ToVector2(*tile_pos);
        const GameField field = GameInfoManager::instance ? GameInfoManager::instance->field() : GameField{};
        auto on_grid = [](float v, int count) {
          return std::isfinite(v) && v >= 1 && v == std::floor(v) && (count <= 0 || v <= static_cast<float>(count));
        };
        if (!on_grid(at.x, field.columns) || !on_grid(at.y, field.rows)) {
          entry_fields.Problem("tile_pos", Format("is off the tile grid (\"{0}\")", *tile_pos));
          return nullptr;
        }
        entry->SetTilePos(at);
      }
      if (hp) {
        if (*hp <= 0) {
          entry_fields.Problem("hp", Format("leaves the brick no hit points ({0})", *hp));
          return nullptr;
        }
        entry->SetHp(*hp);
      }
    }
  }
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info::Game
