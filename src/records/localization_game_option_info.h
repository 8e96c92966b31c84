/*
 * Splits the options into an interface for the rest of the game and the record that stores them.
 * Callers reach the interface through the instance pointer, subscribe to its events and use its
 * setters; the manager handles the record through GameOptionInfoBase for defaults, saving and
 * loading.
 */
#pragma once
// The language (as the localization service names it, "English") and notifications.
#include <string>

#include "platform/event.h"
#include "records/game_option_info.h"

namespace Client::Info {

class LocalizationGameOptionInfo {
 public:
  virtual ~LocalizationGameOptionInfo() = default;
  // Returned by reference to the record's own event, so a subscription is tied to that record
  // object.
  virtual Platform::Event<const std::string&>& onChangeLanguage() = 0;
  virtual Platform::Event<bool>& onChangeNotification() = 0;
  virtual const std::string& language() const = 0;
  virtual bool isNotification() const = 0;
  virtual void SetLanguage(const std::string& language) = 0;
  virtual void SetNotification(bool enable) = 0;
};

// The language stays empty until DefaultSetting, a load or SetLanguage fills it.
class LocalizationGameOptionInfoImpl final : public GameOptionInfo<LocalizationGameOptionInfo> {
 public:
  GameOptionType gameOptionType() const override { return GameOptionType::Localization; }
  // The language of the machine the game first starts on; notifications on.
  void DefaultSetting() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  Platform::Event<const std::string&>& onChangeLanguage() override { return onChangeLanguage_; }
  Platform::Event<bool>& onChangeNotification() override { return onChangeNotification_; }
  const std::string& language() const override { return language_; }
  bool isNotification() const override { return notification_; }
  void SetLanguage(const std::string& language) override;
  void SetNotification(bool enable) override;
  std::uint64_t changeCount() const override { return changes_; }

 private:
  // Nested so that it can write the private fields directly, past the setters and their events.
  class Prepared;
  std::string language_;
  bool notification_ = true;
  // Counts changes made through the setters only; defaults and loads leave it alone, as they are
  // not changes by the player.
  std::uint64_t changes_ = 0;
  Platform::Event<const std::string&> onChangeLanguage_;
  Platform::Event<bool> onChangeNotification_;
};

}  // namespace Client::Info
