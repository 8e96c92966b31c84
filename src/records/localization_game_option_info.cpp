/*
 * Holds the language and notification options, with two ways of changing them. The setters count
 * the change and raise an event, while defaults and loading write the fields directly and do
 * neither. A load is first collected in Prepared and reaches the record only through Apply.
 */
#include "records/localization_game_option_info.h"

#include "platform/localization.h"

namespace Client::Info {

void LocalizationGameOptionInfoImpl::DefaultSetting() {
  language_ = Platform::Localization::CurrentLanguage();
  notification_ = true;
}

void LocalizationGameOptionInfoImpl::SetLanguage(const std::string& language) {
  // Setting the same value again is no change: it adds nothing to the count and raises no event.
  if (language_ == language) return;
  language_ = language;
  ++changes_;
  // Raised last, so a listener that asks the record already finds the new language and the new
  // count.
  onChangeLanguage_.Raise(language_);
}

void LocalizationGameOptionInfoImpl::SetNotification(bool enable) {
  if (notification_ == enable) return;
  notification_ = enable;
  ++changes_;
  onChangeNotification_.Raise(enable);
}

bool LocalizationGameOptionInfoImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("language", language_);
  writer.Member("notification", notification_);
  writer.EndObject();
  return true;
}

// Carries the values read until the whole text has passed. It refers to the record it will fill,
// so that record must outlive it.
class LocalizationGameOptionInfoImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(LocalizationGameOptionInfoImpl& record) : record_(record) {}
  void Apply() override {
    // A value that was not read leaves the record's present one in place.
    if (language) record_.language_ = *language;
    if (notification) record_.notification_ = *notification;
  }
  std::optional<std::string> language;
  std::optional<bool> notification;

 private:
  LocalizationGameOptionInfoImpl& record_;
};

std::unique_ptr<PreparedLoad> LocalizationGameOptionInfoImpl::PrepareLoad(Platform::JsonNode jdata,
                                                                          const JsonPath& path,
                                                                          std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  // A language the service does not know is kept as it is; nothing applies it.
  if (const auto language = fields.String("language")) prepared->language = std::string(*language);
  prepared->notification = fields.Bool("notification");
  // One check after both fields, since the reader reports through the shared problem text.
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info
