#pragma once
// The save slots: everything the game keeps between runs is one JSON document in the
// stored settings under "_data_", holding the slots and which one is selected. The game
// uses one slot: the first start creates and selects it, later starts select it again.
// The slots change in memory during play; only Save writes the document (and commits it
// to the device at once).
//
// A stored document that cannot be read (not JSON, members of the wrong type, a date that
// does not parse, a repeated slot id, no selectable slot) is treated as absent, so
// start-up creates a new slot; the document itself is first kept in the stored settings
// under "_data_.broken-<time>".
#include <memory>
#include <string>
#include <string_view>

#include "core/mono_cache.h"
#include "records/info_list.h"
#include "records/save_slot.h"

namespace Client::Info {

class SaveSlotManager final : public Base::MonoCache {
 public:
  inline static SaveSlotManager* instance = nullptr;
  // The stored settings key of the document.
  static constexpr std::string_view kDataKey = "_data_";

  ~SaveSlotManager() override;
  void Awake() override { instance = this; }

  void Init() { inited_ = true; }
  // Forgets every slot and the selection.
  void UnInit();
  // Reads the document from Platform::StoredSettings::Current(); nothing stored (or a
  // document that cannot be read) leaves the manager without slots and not loaded.
  void Load();
  // Writes the document and commits it; false when nothing was loaded or created (nothing
  // written) or the write failed (an error is logged). The selected slot's save time
  // becomes now.
  bool Save();

  // A new slot with the next id, created now; selected when none is. Marks the manager
  // loaded.
  SaveSlot* CreateSaveSlot();
  void DestroySaveSlot(int unique_id);
  // Selects the slot when it exists; else nothing changes.
  void SelectSaveSlot(int unique_id);
  int GetCountOfSaveSlot() const { return slot_list_.count(); }
  // None outside 0 .. count - 1.
  SaveSlot* GetSaveSlotByIndex(int index) const { return slot_list_.ByIndex(index); }
  SaveSlot* GetSaveSlotByUniqueID(int unique_id) const { return slot_list_.ByKey(unique_id); }
  int GenerateID() { return ++id_count_; }

  bool isInited() const { return inited_; }
  bool isLoaded() const { return loaded_; }
  SaveSlot* selectedSaveSlot() const { return selected_slot_; }
  bool hasSaveSlot() const { return !slot_list_.empty(); }

  // The selected slot's game and user texts; empty, and setting does nothing, without one.
  const std::string& gameInfoTextOfSelectSlot() const;
  void SetGameInfoTextOfSelectSlot(std::string text);
  const std::string& userInfoTextOfSelectSlot() const;
  void SetUserInfoTextOfSelectSlot(std::string text);

  // Grows with every new game text of any slot.
  std::uint64_t gameTextChanges() const {
    std::uint64_t count = 0;
    for (const auto& slot : slot_list_) count += slot->gameTextChanges();
    return count;
  }

  // The document as Save writes it.
  std::string SaveToJsonText() const;

 private:
  class Prepared;
  // Fills the slots from a document; false with `problem` set when it cannot be read.
  bool LoadFromJsonText(std::string_view text, std::string& problem);

  int id_count_ = 0;
  bool inited_ = false;
  bool loaded_ = false;
  InfoList<int, SaveSlotImpl> slot_list_;
  SaveSlotImpl* selected_slot_ = nullptr;
};

}  // namespace Client::Info
