/*
 * Stores a single flag that RemoveAds turns on, announcing it through an event. Loading sets the
 * same flag through Prepared without raising that event, so a listener has to read isRemoveAds for
 * the state a text restored.
 */
#include "records/no_ads_game_option_info.h"

namespace Client::Info {

void NoAdsGameOptionInfoImpl::RemoveAds() {
  if (remove_ads_) return;
  // Set before the event, so listeners already see the advertisements as removed.
  remove_ads_ = true;
  onRemoveAds_.Raise();
}

bool NoAdsGameOptionInfoImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("remove_ads", remove_ads_);
  writer.EndObject();
  return true;
}

class NoAdsGameOptionInfoImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(NoAdsGameOptionInfoImpl& record) : record_(record) {}
  void Apply() override {
    // Without a value in the text the flag keeps its present state.
    if (remove_ads) record_.remove_ads_ = *remove_ads;
  }
  std::optional<bool> remove_ads;

 private:
  NoAdsGameOptionInfoImpl& record_;
};

std::unique_ptr<PreparedLoad> NoAdsGameOptionInfoImpl::PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                                                   std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  prepared->remove_ads = fields.Bool("remove_ads");
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info
