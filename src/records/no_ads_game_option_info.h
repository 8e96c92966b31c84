/*
 * Pairs the interface the game uses with the record behind it. The interface can only turn the
 * flag on; turning it off is left to the manager's paths, defaults and loading.
 */
#pragma once
// Whether the player has had the advertisements removed.
#include "platform/event.h"
#include "records/game_option_info.h"

namespace Client::Info {

class NoAdsGameOptionInfo {
 public:
  virtual ~NoAdsGameOptionInfo() = default;
  // Carries no argument, because the flag can change in only one direction here.
  virtual Platform::Event<>& onRemoveAds() = 0;
  virtual bool isRemoveAds() const = 0;
  // Removes them once; raises onRemoveAds only the first time.
  virtual void RemoveAds() = 0;
};

class NoAdsGameOptionInfoImpl final : public GameOptionInfo<NoAdsGameOptionInfo> {
 public:
  GameOptionType gameOptionType() const override { return GameOptionType::NoAds; }
  // Written directly, so no event is raised; a later RemoveAds counts as the first again.
  void DefaultSetting() override { remove_ads_ = false; }
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  Platform::Event<>& onRemoveAds() override { return onRemoveAds_; }
  bool isRemoveAds() const override { return remove_ads_; }
  void RemoveAds() override;

 private:
  class Prepared;
  bool remove_ads_ = false;
  Platform::Event<> onRemoveAds_;
};

}  // namespace Client::Info
