#pragma once
// The sound and feel options: background music, sound effects, vibration, and reduce motion
// (no flash, shake or particles on the field). Every change is announced with the new
// value; loading and defaults announce nothing.
#include "platform/event.h"
#include "records/game_option_info.h"

namespace Client::Info {

class BaseGameoptionInfo {
 public:
  virtual ~BaseGameoptionInfo() = default;
  virtual Platform::Event<bool>& onChangeBgm() = 0;
  virtual Platform::Event<bool>& onChangeFx() = 0;
  virtual Platform::Event<bool>& onChangeVibration() = 0;
  virtual bool isBgm() const = 0;
  virtual bool isFx() const = 0;
  virtual bool isVibration() const = 0;
  virtual bool isReduceMotion() const = 0;
  // Each stores a new value and raises its event; the same value again does nothing.
  virtual void SetBgm(bool enable) = 0;
  virtual void SetFx(bool enable) = 0;
  virtual void SetViaration(bool enable) = 0;
  virtual void SetReduceMotion(bool enable) = 0;
  virtual Platform::Event<bool>& onChangeReduceMotion() = 0;
};

class BaseGameoptionInfoImpl final : public GameOptionInfo<BaseGameoptionInfo> {
 public:
  GameOptionType gameOptionType() const override { return GameOptionType::Base; }
  void DefaultSetting() override;
  std::uint64_t changeCount() const override { return changes_; }
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  Platform::Event<bool>& onChangeBgm() override { return onChangeBgm_; }
  Platform::Event<bool>& onChangeFx() override { return onChangeFx_; }
  Platform::Event<bool>& onChangeVibration() override { return onChangeVibration_; }
  bool isBgm() const override { return bgm_; }
  bool isFx() const override { return fx_; }
  bool isVibration() const override { return vibration_; }
  bool isReduceMotion() const override { return reduce_motion_; }
  void SetReduceMotion(bool enable) override;
  Platform::Event<bool>& onChangeReduceMotion() override { return onChangeReduceMotion_; }
  void SetBgm(bool enable) override;
  void SetFx(bool enable) override;
  void SetViaration(bool enable) override;

 private:
  class Prepared;
  bool bgm_ = true;
  bool fx_ = true;
  bool vibration_ = true;
  bool reduce_motion_ = false;
  std::uint64_t changes_ = 0;
  Platform::Event<bool> onChangeBgm_;
  Platform::Event<bool> onChangeFx_;
  Platform::Event<bool> onChangeVibration_;
  Platform::Event<bool> onChangeReduceMotion_;
};

}  // namespace Client::Info
