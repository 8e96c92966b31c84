#pragma once
// The game progress records: the launcher, the balls, the bricks and the stage of the game
// in progress, one record object each, kept by GameInfoManager.
//
// GameInfoBase is what the manager sees of a record; a record class derives from
// GameInfo<TInterface> with the interface it serves, and the rest of the game reaches it
// only as GameInfo<TInterface>::instance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json_text.h"
#include "records/record_json.h"

namespace Client::Info {

// The member name of each record in the game text.
enum class GameInfoType : std::int32_t { Actor = 0, Ball = 1, Brick = 2, Stage = 3 };

std::string_view GameInfoTypeName(GameInfoType type);

class GameInfoBase {
 public:
  virtual ~GameInfoBase() = default;

  virtual GameInfoType gameInfoType() const = 0;
  virtual void InitInstance() = 0;
  virtual void UnInitInstance() = 0;
  virtual void Init() {}
  virtual void UnInit() {}
  // Fills the record for a new game.
  virtual void CreateGame() = 0;
  // Empties it when a game ends.
  virtual void DestroyGame() = 0;
  // Writes the record's object as the value of the member the manager has named; false
  // (and nothing written) when the record has no object to give.
  virtual bool SaveToJsonData(Platform::JsonTextWriter& writer) const = 0;
  // Reads and checks the record's object; none with `problem` set when it cannot be used.
  virtual std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                                    std::string& problem) = 0;
  // Fills the record from its object: false when there is none, or when it cannot be read
  // (an error is logged and the record is left as it was).
  virtual bool LoadFromJsonData(Platform::JsonNode jdata) {
    return LoadRecordFromJsonData(*this, jdata, GameInfoTypeName(gameInfoType()));
  }
  virtual void ResetInfo() {
    UnInit();
    Init();
  }
};

template <typename TInterface>
class GameInfo : public GameInfoBase, public TInterface {
 public:
  // The record serving TInterface; none until its manager has initialised it.
  inline static TInterface* instance = nullptr;
  static bool IsInvalid() { return instance == nullptr; }

  ~GameInfo() override {
    if (instance == this) instance = nullptr;
  }
  void InitInstance() override { instance = this; }
  void UnInitInstance() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Info
