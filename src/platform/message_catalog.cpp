/*
 * Turns the bytes of a .mo file into a map from English text to its translated forms, and picks
 * among those forms for a number. Read checks the file's bounds, gathers messages and plural rule
 * in locals and replaces the catalogue's state only once all of it has been accepted. The rule is
 * kept as text: each plural lookup parses and evaluates it again in one pass with a fresh
 * PluralRule. Lookups return views into the stored strings, so a later successful Read invalidates
 * them.
 */
#include "platform/message_catalog.h"

#include <cstring>
#include <optional>

namespace Platform {
namespace {

// A recursive-descent reader of the C expressions plural rules are written in. Every value
// is unsigned, as gettext's own evaluator has them; a division by zero gives 0.
class PluralRule {
 public:
  PluralRule(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

  // The whole text must be used up: "n != 1 x" gives nothing, although its start is a valid rule.
  std::optional<std::uint64_t> Evaluate() {
    const auto value = Conditional();
    Skip();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
  }
  // Consumes the token only on a match; on failure just the spaces before it are gone, so the
  // caller can try another token at the same place.
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", "!" not that of "!=".
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' && std::strchr("<>!=", token[0]))
      return false;
    at_ += token.size();
    return true;
  }
  std::optional<std::uint64_t> Conditional() {
    // Parentheses and both branches of "?:" come back through here, so nesting is bounded at 64.
    // The early returns leave the counter raised, which does no harm because a failure ends the
    // whole evaluation.
    if (++depth_ > 64) return std::nullopt;  // a rule is a line, not a stack overflow
    auto condition = Or();
    if (condition && Take("?")) {
      const auto yes = Conditional();
      if (!yes || !Take(":")) return std::nullopt;
      const auto no = Conditional();
      if (!no) return std::nullopt;
      // Both branches have been read by now, whichever is chosen, since the reader must get past
      // their text. Whether a rule parses therefore does not depend on n.
      condition = *condition ? *yes : *no;
    }
    --depth_;
    return condition;
  }
  // Reads one level of left-associative operators: operands come from the next tighter level and
  // are folded in as they appear, so "7-2-1" becomes 5, then 4. The right side of "&&" and "||" is
  // evaluated even when the left decides the result.
  template <typename Next>
  std::optional<std::uint64_t> Chain(Next next, std::initializer_list<std::string_view> operators) {
    auto left = (this->*next)();
    while (left) {
      std::string_view found;
      for (std::string_view op : operators)
        if (Take(op)) {
          found = op;
          break;
        }
      if (found.empty()) break;
      const auto right = (this->*next)();
      if (!right) return std::nullopt;
      const std::uint64_t a = *left, b = *right;
      if (found == "||") left = (a || b) ? 1 : 0;
      else if (found == "&&") left = (a && b) ? 1 : 0;
      else if (found == "==") left = a == b ? 1 : 0;
      else if (found == "!=") left = a != b ? 1 : 0;
      else if (found == "<=") left = a <= b ? 1 : 0;
      else if (found == ">=") left = a >= b ? 1 : 0;
      else if (found == "<") left = a < b ? 1 : 0;
      else if (found == ">") left = a > b ? 1 : 0;
      else if (found == "+") left = a + b;
      else if (found == "-") left = a - b;
      else if (found == "*") left = a * b;
      else if (found == "/") left = b == 0 ? 0 : a / b;
      else left = b == 0 ? 0 : a % b;
    }
    return left;
  }
  // From here down each level binds tighter than the one before. For n = 21, "n%10==1 &&
  // n%100!=11" takes the remainders 1 and 21 first, then the comparisons 1 and 1, then gives 1.
  std::optional<std::uint64_t> Or() { return Chain(&PluralRule::And, {"||"}); }
  std::optional<std::uint64_t> And() { return Chain(&PluralRule::Equality, {"&&"}); }
  std::optional<std::uint64_t> Equality() { return Chain(&PluralRule::Relation, {"==", "!="}); }
  std::optional<std::uint64_t> Relation() { return Chain(&PluralRule::Sum, {"<=", ">=", "<", ">"}); }
  std::optional<std::uint64_t> Sum() { return Chain(&PluralRule::Product, {"+", "-"}); }
  std::optional<std::uint64_t> Product() { return Chain(&PluralRule::Unary, {"*", "/", "%"}); }
  std::optional<std::uint64_t> Unary() {
    if (Take("!")) {
      const auto value = Unary();
      if (!value) return std::nullopt;
      return *value ? 0 : 1;
    }
    Skip();
    if (at_ >= text_.size()) return std::nullopt;
    if (text_[at_] == 'n') {
      ++at_;
      return n_;
    }
    if (text_[at_] >= '0' && text_[at_] <= '9') {
      std::uint64_t value = 0;
      for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_)
        value = value * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
      return value;
    }
    if (Take("(")) {
      const auto value = Conditional();
      if (!value || !Take(")")) return std::nullopt;
      return value;
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::uint64_t n_;
  // Never passes the end of the text, which the substr in Take relies on.
  std::size_t at_ = 0;
  int depth_ = 0;
};

// "Plural-Forms: nplurals=3; plural=(...);" in the header entry.
bool ReadPluralForms(std::string_view header, int* count, std::string* rule) {
  const std::size_t line = header.find("Plural-Forms:");
  // The outputs stay untouched here, so the caller's defaults of two forms and "n != 1" hold.
  if (line == std::string_view::npos) return true;  // English rules
  std::string_view forms = header.substr(line, header.find('\n', line) - line);
  const std::size_t counted = forms.find("nplurals=");
  // The rule is looked for only after the count; a line with the two in reverse order is refused.
  const std::size_t ruled = forms.find("plural=", counted == std::string_view::npos ? 0 : counted + 9);
  if (counted == std::string_view::npos || ruled == std::string_view::npos) return false;
  int value = 0;
  for (std::size_t k = counted + 9; k < forms.size() && forms[k] >= '0' && forms[k] <= '9'; ++k)
    value = value * 10 + (forms[k] - '0');
  // A count without digits reads as 0 and is refused here too.
  if (value < 1 || value > 6) return false;
  std::string_view text = forms.substr(ruled + 7);
  text = text.substr(0, text.find(';'));
  std::uint64_t probe = 0;
  // One trial is enough: a rule that parses for 1 parses for every n.
  if (!MessageCatalog::EvaluatePlural(text, 1, &probe)) return false;
  *count = value;
  rule->assign(text);
  return true;
}

}  // namespace

// A rule that cannot be read leaves `out` unchanged.
bool MessageCatalog::EvaluatePlural(std::string_view rule, std::uint64_t n, std::uint64_t* out) {
  const auto value = PluralRule(rule, n).Evaluate();
  if (!value) return false;
  *out = *value;
  return true;
}

bool MessageCatalog::Read(std::string_view bytes, std::string* error) {
  const auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < 28) return fail("too short for a message catalogue");
  std::uint32_t magic = 0;
  std::memcpy(&magic, bytes.data(), 4);
  // The magic number read with its bytes reversed means the file has the other byte order, and
  // every later word is swapped.
  const bool swapped = magic == 0xde120495u;
  if (magic != 0x950412deu && !swapped) return fail("not a message catalogue (.mo)");
  // Copied rather than read through a pointer, because the offsets come from the file and need not
  // be aligned.
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    if (swapped) value = (value >> 24) | ((value >> 8) & 0xff00u) | ((value << 8) & 0xff0000u) | (value << 24);
    return value;
  };
  if ((word(4) >> 16) > 1) return fail("a message catalogue of a later format");
  const std::size_t count = word(8), originals = word(12), translations = word(16);
  // Each message needs 8 bytes in both tables, hence the 16. Testing the count first keeps the
  // subtractions from wrapping: 1000 bytes allow 62 messages, whose tables take 496 bytes each and
  // must start at 504 or earlier.
  if (count > bytes.size() / 16 || originals > bytes.size() - count * 8 || translations > bytes.size() - count * 8)
    return fail("its tables lie outside the file");
  const auto entry = [&](std::size_t table, std::size_t index, std::string_view* out) {
    const std::size_t length = word(table + index * 8), offset = word(table + index * 8 + 4);
    // The offset is tested first so that the subtraction cannot wrap. At offset 990 of 1000 bytes,
    // a length of 9 is the longest that passes.
    if (offset > bytes.size() || length >= bytes.size() - offset) return false;  // and its closing NUL
    *out = bytes.substr(offset, length);
    return true;
  };

  std::unordered_map<std::string, Message> messages;
  int plural_count = 2;
  std::string plural_rule = "n != 1";
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view original, translated;
    if (!entry(originals, i, &original) || !entry(translations, i, &translated))
      return fail("a message lies outside the file");
    // The entry with an empty original is the header; it is not stored, so size() does not count
    // it.
    if (original.empty()) {
      if (!ReadPluralForms(translated, &plural_count, &plural_rule)) return fail("its Plural-Forms cannot be read");
      continue;
    }
    if (original.find('\x04') != std::string_view::npos) continue;  // with a context: not used by the game
    Message message;
    // Splits the translation at its NULs. Even an empty one yields one form, which Find needs for
    // front().
    for (std::size_t start = 0;;) {
      const std::size_t end = translated.find('\0', start);
      message.forms.emplace_back(translated.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    // A message with a plural is keyed by its singular ("1 minute\0{0} minutes").
    messages[std::string(original.substr(0, original.find('\0')))] = std::move(message);
  }
  messages_ = std::move(messages);
  plural_count_ = plural_count;
  plural_rule_ = std::move(plural_rule);
  return true;
}

std::string_view MessageCatalog::Find(std::string_view english) const {
  const auto found = messages_.find(std::string(english));
  // An empty translation counts as missing.
  if (found == messages_.end() || found->second.forms.front().empty()) return {};
  return found->second.forms.front();
}

int MessageCatalog::PluralIndex(std::uint64_t n) const {
  std::uint64_t index = 0;
  // An index beyond the declared count falls back to the first form.
  if (!EvaluatePlural(plural_rule_, n, &index) || index >= static_cast<std::uint64_t>(plural_count_)) return 0;
  return static_cast<int>(index);
}

std::string_view MessageCatalog::FindPlural(std::string_view singular, std::uint64_t n) const {
  const auto found = messages_.find(std::string(singular));
  if (found == messages_.end()) return {};
  const auto& forms = found->second.forms;
  const auto index = static_cast<std::size_t>(PluralIndex(n));
  // The number of forms is not checked on reading, so a message may hold fewer than the rule can
  // ask for: with two forms and index 2 the result is empty.
  if (index >= forms.size() || forms[index].empty()) return {};
  return forms[index];
}

}  // namespace Platform
