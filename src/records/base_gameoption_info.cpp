/*
 * Holds four on/off options and carries them to and from JSON. The setters share one helper, which
 * ignores a repeated value, counts a real change and raises that option's event. Loading has two
 * steps: PrepareLoad reads into a separate object and leaves the record alone, then that object's
 * Apply writes the values. Defaults and loading set the fields directly, so they do not add to the
 * change count either.
 */
#include "records/base_gameoption_info.h"

namespace Client::Info {
namespace {

// The field and the count are updated before the event is raised, so a handler that reads the
// record finds the new value, and one that sets the same value again stops at the first test.
void Change(bool& field, bool value, Platform::Event<bool>& event, std::uint64_t& changes) {
  if (field == value) return;
  field = value;
  ++changes;
  event.Raise(value);
}

}  // namespace

void BaseGameoptionInfoImpl::DefaultSetting() {
  bgm_ = true;
  fx_ = true;
  vibration_ = true;
  reduce_motion_ = false;
}

void BaseGameoptionInfoImpl::SetBgm(bool enable) { Change(bgm_, enable, onChangeBgm_, changes_); }
void BaseGameoptionInfoImpl::SetFx(bool enable) { Change(fx_, enable, onChangeFx_, changes_); }
void BaseGameoptionInfoImpl::SetViaration(bool enable) { Change(vibration_, enable, onChangeVibration_, changes_); }
void BaseGameoptionInfoImpl::SetReduceMotion(bool enable) {
  Change(reduce_motion_, enable, onChangeReduceMotion_, changes_);
}

bool BaseGameoptionInfoImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("bgm", bgm_);
  writer.Member("fx", fx_);
  writer.Member("vibration", vibration_);
  writer.Member("reduce_motion", reduce_motion_);
  writer.EndObject();
  return true;
}

class BaseGameoptionInfoImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BaseGameoptionInfoImpl& record) : record_(record) {}
  void Apply() override {
    if (bgm) record_.bgm_ = *bgm;
    if (fx) record_.fx_ = *fx;
    if (vibration) record_.vibration_ = *vibration;
    if (reduce_motion) record_.reduce_motion_ = *reduce_motion;
  }
  // An empty optional makes Apply keep the record's current value for that option.
  std::optional<bool> bgm, fx, vibration, reduce_motion;

 private:
  BaseGameoptionInfoImpl& record_;
};

std::unique_ptr<PreparedLoad> BaseGameoptionInfoImpl::PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                                                  std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  prepared->bgm = fields.Bool("bgm");
  prepared->fx = fields.Bool("fx");
  prepared->vibration = fields.Bool("vibration");
  // Saved before the option existed: absent, and motion stays on.
  prepared->reduce_motion = fields.Bool("reduce_motion");
  // A single problem rejects the whole load, so options are not taken over in part.
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info
