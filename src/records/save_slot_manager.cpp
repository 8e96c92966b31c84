/*
 * Keeps the save slots in memory and turns them into one JSON text and back. Load builds the
 * stored slots in a list of their own and adds them to the live one only after the whole text has
 * passed its checks; a text that fails them goes to KeepUnreadableText. Save, creation and
 * selection work on that same live list, its id counter and a pointer to the selected slot. Save
 * refuses to write until a load or a creation has set loaded_.
 */
#include "records/save_slot_manager.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/stored_settings.h"
#include "records/record_family.h"
#include "records/unreadable_text.h"

namespace Client::Info {

using Platform::Format;
using Platform::JsonNode;

namespace {

// The text getters return references, so without a selected slot they need a string that outlives
// the call.
const std::string kNoText;

}  // namespace

SaveSlotManager::~SaveSlotManager() {
  // A later manager's Awake may have taken over instance, which must then stay as it is.
  if (instance == this) instance = nullptr;
}

void SaveSlotManager::UnInit() {
  for (const auto& slot : slot_list_) slot->UnInit();
  slot_list_.Clear();
  // The pointer refers to a slot owned by the list, so it has to go together with the list's
  // contents.
  selected_slot_ = nullptr;
  inited_ = false;
  // Makes Save refuse again; otherwise it would replace the stored slots with an empty document.
  // The id counter is not reset.
  loaded_ = false;
}

SaveSlot* SaveSlotManager::CreateSaveSlot() {
  // The counter is raised before it is returned, so a fresh manager starts at 1, which fits the
  // rule on loading that ids are above 0.
  const int unique_id = GenerateID();
  SaveSlotImpl* const created = slot_list_.Add(unique_id);
  if (created == nullptr) return nullptr;  // cannot be: the counter only grows
  created->SetUniqueID(unique_id);
  created->Init();
  if (selected_slot_ == nullptr) selected_slot_ = created;
  // On a first start Load finds nothing and leaves this false; without setting it here the new
  // slot could not be saved.
  loaded_ = true;
  return created;
}

void SaveSlotManager::DestroySaveSlot(int unique_id) {
  const SaveSlotImpl* slot = slot_list_.ByKey(unique_id);
  if (slot == nullptr) return;
  // Has to happen before Remove, while the slot still exists, or the selection would point at a
  // removed entry.
  if (slot == selected_slot_) selected_slot_ = nullptr;
  slot_list_.Remove(unique_id);
}

void SaveSlotManager::SelectSaveSlot(int unique_id) {
  if (SaveSlotImpl* slot = slot_list_.ByKey(unique_id)) selected_slot_ = slot;
}

const std::string& SaveSlotManager::gameInfoTextOfSelectSlot() const {
  return selected_slot_ ? selected_slot_->gameInfoText() : kNoText;
}

void SaveSlotManager::SetGameInfoTextOfSelectSlot(std::string text) {
  if (selected_slot_) selected_slot_->SetGameInfoText(std::move(text));
}

const std::string& SaveSlotManager::userInfoTextOfSelectSlot() const {
  return selected_slot_ ? selected_slot_->userInfoText() : kNoText;
}

void SaveSlotManager::SetUserInfoTextOfSelectSlot(std::string text) {
  if (selected_slot_) selected_slot_->SetUserInfoText(std::move(text));
}

std::string SaveSlotManager::SaveToJsonText() const {
  std::size_t size = 64;
  for (const auto& slot : slot_list_)
    size += 160 + slot->userInfoText().size() + slot->gameInfoText().size() + slot->optionInfoText().size();
  // One slot with 1000 bytes of texts gives 64 + 160 + 1000 = 1224, and a quarter more makes 1530.
  // The texts are JSON themselves, so their quotes grow when written as strings.
  Platform::JsonTextWriter writer(size + size / 4);  // room for the escaped quotes
  writer.BeginObject();
  writer.Member("id_count", id_count_);
  if (!slot_list_.empty()) {
    writer.Key("info_list");
    writer.BeginArray();
    for (const auto& slot : slot_list_) {
      writer.BeginObject();
      writer.Member("unique_id", slot->uniqueID());
      writer.Member("create_time", slot->createTime().ToText());
      writer.Member("save_time", slot->saveTime().ToText());
      writer.Member("user_info", slot->userInfoText());
      writer.Member("game_info", slot->gameInfoText());
      writer.Member("option_info", slot->optionInfoText());
      writer.EndObject();
    }
    writer.EndArray();
  }
  if (selected_slot_ != nullptr) writer.Member("selected_slot_uid", selected_slot_->uniqueID());
  writer.EndObject();
  return writer.Finish();
}

bool SaveSlotManager::Save() {
  // Not loaded also covers a stored document that could not be read, so an empty manager does not
  // write over it.
  if (!loaded_) return false;
  Platform::StoredSettings* settings = Platform::StoredSettings::Current();
  if (settings == nullptr) {
    Platform::Log::Error("[Records] There are no stored settings to save the slots in");
    return false;
  }
  // Set before the text is built, so that the document being written already carries the new time.
  if (selected_slot_ != nullptr) selected_slot_->SetSaveTime(DateTime::Now());
  settings->SetString(kDataKey, SaveToJsonText());
  return settings->Save();
}

void SaveSlotManager::Load() {
  const Platform::StoredSettings* settings = Platform::StoredSettings::Current();
  if (settings == nullptr) {
    Platform::Log::Error("[Records] There are no stored settings to load the slots from");
    return;
  }
  const std::string text = settings->GetString(kDataKey);
  if (text.empty()) return;
  std::string problem;
  // False with an empty problem means the text held only a null, which is not worth keeping aside.
  if (!LoadFromJsonText(text, problem) && !problem.empty())
    KeepUnreadableText(kDataKey, text, "The stored save slots", problem);
}

// Collects what has been read until every check has passed. An early return simply drops it, and
// the live slots, counter and selection stay as they were.
class SaveSlotManager::Prepared {
 public:
  std::optional<int> id_count;
  int largest_id = 0;
  InfoList<int, SaveSlotImpl> slots;
  std::optional<int> selected;
};

bool SaveSlotManager::LoadFromJsonText(std::string_view json_text, std::string& problem) {
  const FamilyText text = ReadFamilyText(json_text);
  if (text.isNull) return false;  // holds nothing: as if absent
  if (!text.problem.empty()) {
    problem = text.problem;
    return false;
  }
  // The root path has no name, so messages begin at the member, as in "info_list[2].unique_id"; a
  // problem with the root itself is reported as "the text".
  const JsonPath path;
  JsonFields fields(text.document->root(), path, problem);
  Prepared prepared;
  prepared.id_count = fields.Int("id_count");
  if (const JsonNode list = fields.Array("info_list")) {
    const JsonPath list_path = path.Member("info_list");
    int index = 0;
    for (const JsonNode item : list.items()) {
      const JsonPath item_path = list_path.Item(index++);
      JsonFields slot_fields(item, item_path, problem);
      const auto unique_id = slot_fields.Int("unique_id");
      const auto create_time = slot_fields.String("create_time");
      const auto save_time = slot_fields.String("save_time");
      const auto user_info = slot_fields.String("user_info");
      const auto game_info = slot_fields.String("game_info");
      const auto option_info = slot_fields.String("option_info");
      // After a problem every read gives none, so the values above can no longer be told from
      // absent ones. Stopping here keeps the check for a missing id to ids that really are absent.
      if (!problem.empty()) return false;
      if (!unique_id || *unique_id <= 0) {
        slot_fields.Problem("unique_id", unique_id ? "is no slot id (they start at 1)" : "is missing");
        return false;
      }
      // Ids must differ from the live slots too, because both lists are joined at the end. Ids 1,
      // 2, 2 fail at the third item: "info_list[2].unique_id repeats the slot id 2".
      SaveSlotImpl* const slot = slot_list_.Contains(*unique_id) ? nullptr : prepared.slots.Add(*unique_id);
      if (slot == nullptr) {
        slot_fields.Problem("unique_id", Format("repeats the slot id {0}", *unique_id));
        return false;
      }
      slot->Init();  // the creation time stays now only when the slot has none saved
      slot->SetUniqueID(*unique_id);
      // Both times follow the same rule: an absent one keeps the slot's default, one that does not
      // parse rejects the whole document. A missing save_time therefore stays at
      // DateTime::MinValue().
      for (const auto& [member, time, set] :
           {std::tuple{"create_time", create_time, &SaveSlotImpl::SetCreateTime},
            std::tuple{"save_time", save_time, &SaveSlotImpl::SetSaveTime}}) {
        if (!time) continue;
        const auto parsed = DateTime::Parse(*time);
        if (!parsed) {
          slot_fields.Problem(member, Format("is no date and time (\"{0}\")", *time));
          return false;
        }
        (slot->*set)(*parsed);
      }
      if (user_info) slot->SetUserInfoText(std::string(*user_info));
      if (game_info) slot->SetGameInfoText(std::string(*game_info));
      if (option_info) slot->SetOptionInfoText(std::string(*option_info));
      prepared.largest_id = std::max(prepared.largest_id, *unique_id);
    }
  }
  prepared.selected = fields.Int("selected_slot_uid");
  // Also catches a root that is no object and an id_count or info_list of the wrong type: those
  // read as none, and the loop above is skipped without returning.
  if (!problem.empty()) return false;
  // Start-up plays the selected slot: slots without a selectable one are no save.
  if (!prepared.slots.empty() && !prepared.selected) {
    fields.Problem("selected_slot_uid", "is missing");
    return false;
  }
  if (prepared.selected && !prepared.slots.Contains(*prepared.selected)) {
    fields.Problem("selected_slot_uid", Format("names no slot ({0})", *prepared.selected));
    return false;
  }

  // No check follows from here on, so the live members may change. A saved count of 3 with a
  // largest id of 5 becomes 5, and the next new slot gets 6.
  if (prepared.id_count) id_count_ = *prepared.id_count;
  if (id_count_ < prepared.largest_id) {
    Platform::Log::Warning(Format("[Records] The save slots' id_count {0} is below the slot id {1}; new slots count "
                                  "on from {1}",
                                  id_count_, prepared.largest_id));
    id_count_ = prepared.largest_id;
  }
  // Must come before the selection, since SelectSaveSlot looks in the live list and silently does
  // nothing for an id it does not find there.
  slot_list_.Append(std::move(prepared.slots));
  if (prepared.selected) SelectSaveSlot(*prepared.selected);
  loaded_ = true;
  return true;
}

}  // namespace Client::Info
