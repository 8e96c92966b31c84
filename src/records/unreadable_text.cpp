/*
 * Has an unreadable saved text stored under a key of its own and logs what became of it. Every
 * outcome leaves one log entry: an error when there are no settings or the text could not be kept,
 * a warning naming the new key otherwise.
 */
#include "records/unreadable_text.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace Client::Info {

std::optional<std::string> KeepUnreadableText(std::string_view key, std::string_view text, std::string_view what,
                                              std::string_view problem) {
  Platform::StoredSettings* settings = Platform::StoredSettings::Current();
  if (settings == nullptr) {
    Platform::Log::Error(Platform::Format("{0} cannot be read ({1}) and there are no stored settings to keep it in; "
                                          "it is left out",
                                          what, problem));
    return std::nullopt;
  }
  // The settings choose the key, so the warning and the caller both take it from this result.
  const auto kept = settings->KeepAside(key, text);
  if (!kept) {
    Platform::Log::Error(Platform::Format("{0} cannot be read ({1}) and could not be kept aside; it is left out",
                                          what, problem));
    return std::nullopt;
  }
  Platform::Log::Warning(
      Platform::Format("{0} cannot be read ({1}); it is kept in the stored settings under the key \"{2}\" and the "
                       "game goes on without it",
                       what, problem, *kept));
  return kept;
}

}  // namespace Client::Info
