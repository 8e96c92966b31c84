/*
 * Builds a window title from two optional parts: a score searched for in the result text and a
 * date cut out of the file name. Each helper hands back an empty value when its part cannot be
 * read, and the title function then picks one of four translated texts by which parts are present.
 */
#include "app/replay_window_title.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/format.h"
#include "platform/translation.h"

namespace Client::App {

namespace {

// Reads the number right behind the first "score": key. std::from_chars skips no blanks, so a
// space after the colon gives none, while a comma or brace after the digits simply ends the
// number.
std::optional<long long> Score(const std::string& result) {
  const std::string key = "\"score\":";
  const std::size_t at = result.find(key);
  if (at == std::string::npos) return std::nullopt;
  long long score = 0;
  const char* begin = result.data() + at + key.size();
  const auto [end, ec] = std::from_chars(begin, result.data() + result.size(), score);
  if (ec != std::errc{} || end == begin) return std::nullopt;
  return score;
}

std::string DateOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // replay-YYYYMMDD-HHMMSS-NNN.txt
  const auto digits = [&](std::size_t from, std::size_t count) {
    if (name.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
  };
  // The size test guards name[15], since digits(7, 8) only proves 15 characters.
  // "replay-20270101-030645-001.txt" gives "2027-01-01 03:06"; the seconds must be digits but are
  // dropped.
  if (name.rfind("replay-", 0) == 0 && digits(7, 8) && name.size() > 15 && name[15] == '-' && digits(16, 6))
    return name.substr(7, 4) + "-" + name.substr(11, 2) + "-" + name.substr(13, 2) + " " + name.substr(16, 2) + ":" +
           name.substr(18, 2);
  return {};
}

}  // namespace

std::string ReplayWindowTitle(const std::string& result, const std::filesystem::path& file) {
  const auto score = Score(result);
  const std::string date = DateOf(file);
  if (score && !date.empty())
    return Platform::Format(Platform::Tr("Volley replay: score {0}, {1}"),
                            Platform::Translation::GroupedNumber(*score), date);
  if (score) return Platform::Format(Platform::Tr("Volley replay: score {0}"), Platform::Translation::GroupedNumber(*score));
  if (!date.empty()) return Platform::Format(Platform::Tr("Volley replay: {0}"), date);
  return std::string(Platform::Tr("Volley replay"));
}

}  // namespace Client::App
