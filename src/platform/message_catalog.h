#pragma once
// One language's compiled message catalogue (a GNU gettext .mo file, as msgfmt writes it):
// the English text of a message to its translation, with plural forms chosen by the
// catalogue's own "Plural-Forms" rule. Read here rather than through the C library's
// gettext, because that one answers only for a locale the machine has installed (setlocale
// must succeed), which neither `--lang` nor the browser build can promise.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

class MessageCatalog {
 public:
  // Reads the bytes of a .mo file; false with a reason in `error` when they are no
  // catalogue (bad magic, tables out of the file, an unreadable plural rule). A failed
  // read leaves the catalogue as it was.
  bool Read(std::string_view bytes, std::string* error);

  // The translation, or none (empty) when the catalogue does not have it.
  std::string_view Find(std::string_view english) const;
  // The form for `n` of a message with a plural, or none.
  std::string_view FindPlural(std::string_view singular, std::uint64_t n) const;

  std::size_t size() const { return messages_.size(); }
  int pluralCount() const { return plural_count_; }
  // Which of the forms `n` takes under the catalogue's rule (0 for English-like rules).
  int PluralIndex(std::uint64_t n) const;

  // Evaluates a plural rule ("n != 1", "(n%10==1 && n%100!=11 ? 0 : ...)") for `n`; false
  // when the text is no rule.
  static bool EvaluatePlural(std::string_view rule, std::uint64_t n, std::uint64_t* out);

 private:
  struct Message {
    std::vector<std::string> forms;  // one, or one per plural form
  };
  std::unordered_map<std::string, Message> messages_;
  std::string plural_rule_ = "n != 1";
  int plural_count_ = 2;
};

}  // namespace Platform
