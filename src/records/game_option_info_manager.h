#pragma once
// The registry of the option records (sound, localization, advertisements): creates them,
// makes each the instance of its interface, and turns them into the slot's option text and
// back, once per run.
//
// An option text that cannot be read (see GameInfoManager) loads as if it were absent, so
// the caller applies the defaults; the text itself is first kept in the stored settings.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_cache.h"
#include "records/game_option_info.h"

namespace Client::Info {

class GameOptionInfoManager final : public Base::MonoCache {
 public:
  inline static GameOptionInfoManager* instance = nullptr;

  ~GameOptionInfoManager() override;
  void Awake() override { instance = this; }

  void Init();
  void UnInit();
  // UnInit and Init on every record; loaded no more.
  void ReInit();
  // A new player's options; refused with "Loaded GameOptionInfo" once loaded.
  void DefaultSetting();

  // The option text; empty until loaded.
  std::string SaveToJsonText() const;
  // Grows with every change the option text must keep.
  std::uint64_t changeCount() const;
  // Fills the records from an option text. False, changing nothing, for an empty text, the
  // JSON literal null, a text that cannot be read (kept aside), or once loaded ("Loaded
  // GameOptionInfo"). A record whose member is missing gets the defaults. Raises no event.
  bool LoadFromJsonText(std::string_view json_text);

  template <typename T>
  T* GetGameInfoByGameOptionType(GameOptionType type) const {
    const auto found = info_dict_.find(type);
    return found == info_dict_.end() ? nullptr : dynamic_cast<T*>(found->second);
  }

  bool isInited() const { return inited_; }
  bool isLoaded() const { return loaded_; }

 private:
  bool inited_ = false;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameOptionInfoBase>> info_list_;  // by type value
  std::map<GameOptionType, GameOptionInfoBase*> info_dict_;
};

}  // namespace Client::Info
