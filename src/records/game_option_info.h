#pragma once
// The option records: sound, localization and advertisements, one record object each,
// kept by GameOptionInfoManager. Reached as GameOptionInfo<TInterface>::instance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json_text.h"
#include "records/record_json.h"

namespace Client::Info {

// The member name of each record in the option text.
enum class GameOptionType : std::int32_t { Base = 0, Localization = 1, NoAds = 2 };

std::string_view GameOptionTypeName(GameOptionType type);

class GameOptionInfoBase {
 public:
  virtual ~GameOptionInfoBase() = default;

  virtual GameOptionType gameOptionType() const = 0;
  virtual void InitInstance() = 0;
  virtual void UnInitInstance() = 0;
  virtual void Init() {}
  virtual void UnInit() {}
  // See GameInfoBase: writes the record's object, false when it has none.
  virtual bool SaveToJsonData(Platform::JsonTextWriter& writer) const = 0;
  virtual std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                                    std::string& problem) = 0;
  virtual bool LoadFromJsonData(Platform::JsonNode jdata) {
    return LoadRecordFromJsonData(*this, jdata, GameOptionTypeName(gameOptionType()));
  }
  // Fills the record with a new player's values; raises no event.
  virtual void DefaultSetting() {}
  // Grows with every change the option text must keep.
  virtual std::uint64_t changeCount() const { return 0; }
};

template <typename TInterface>
class GameOptionInfo : public GameOptionInfoBase, public TInterface {
 public:
  inline static TInterface* instance = nullptr;
  static bool IsInvalid() { return instance == nullptr; }

  ~GameOptionInfo() override {
    if (instance == this) instance = nullptr;
  }
  void InitInstance() override { instance = this; }
  void UnInitInstance() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Info
