// The catalogues shipped with the game against the texts of the code: the build extracts
// every marked text into volley.pot; each language must translate every one of them, every
// plural form, and keep the placeholders ({0}, {1}) the English text has.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/message_catalog.h"
#include "platform/translation.h"

namespace Platform {
namespace {

struct Message {
  std::string id;
  std::string plural;  // empty for a text without a count
};

// The C escapes of a PO string.
std::string Unquote(const std::string& line, std::size_t from) {
  std::string out;
  const std::size_t open = line.find('"', from);
  for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// msgid / msgid_plural of every entry of a .pot, continuation lines joined.
std::vector<Message> ReadTemplate(const std::string& path) {
  std::ifstream in(path);
  std::vector<Message> messages;
  std::string line;
  std::string* open = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("msgid_plural ", 0) == 0) {
      messages.back().plural = Unquote(line, 12);
      open = &messages.back().plural;
    } else if (line.rfind("msgid ", 0) == 0) {
      messages.push_back({Unquote(line, 5), ""});
      open = &messages.back().id;
    } else if (line.rfind("\"", 0) == 0 && open) {
      *open += Unquote(line, 0);
    } else {
      open = nullptr;
    }
  }
  if (!messages.empty() && messages.front().id.empty()) messages.erase(messages.begin());  // the header
  return messages;
}

std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    const std::size_t close = text.find('}', at);
    if (close != std::string::npos) found.insert(text.substr(at, close - at + 1));
  }
  return found;
}

std::string Shown(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

class ShippedCatalogue : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCatalogue, TranslatesEveryTextWithItsPlaceholders) {
  const std::vector<Message> messages = ReadTemplate(VOLLEY_TEST_POT);
  ASSERT_GT(messages.size(), 50u) << "no texts read from " << VOLLEY_TEST_POT;
  const std::string path = (Translation::LocaleFolder() / GetParam() / "LC_MESSAGES" / "volley.mo").string();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  MessageCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.Read(bytes, &error)) << path << ": " << error;
  // Texts the code no longer has would lie about what is translated.
  EXPECT_EQ(catalog.size(), messages.size()) << GetParam() << ".po has texts the code does not (make po-update)";

  for (const Message& message : messages) {
    if (message.plural.empty()) {
      const std::string_view translated = catalog.Find(message.id);
      EXPECT_FALSE(translated.empty()) << GetParam() << " lacks \"" << Shown(message.id) << "\"";
      EXPECT_EQ(Placeholders(std::string(translated)), Placeholders(message.id))
          << GetParam() << ": \"" << Shown(std::string(translated)) << "\" for \"" << Shown(message.id) << "\"";
      continue;
    }
    // A count for each form the language's rule has: 0 to 200 meets them all.
    std::set<int> forms;
    for (std::uint64_t n = 0; n <= 200; ++n) {
      const int form = catalog.PluralIndex(n);
      if (!forms.insert(form).second) continue;
      const std::string_view translated = catalog.FindPlural(message.id, n);
      EXPECT_FALSE(translated.empty()) << GetParam() << " lacks form " << form << " of \"" << message.id << "\"";
      EXPECT_EQ(Placeholders(std::string(translated)), Placeholders(message.plural))
          << GetParam() << ": \"" << translated << "\" for \"" << message.plural << "\"";
    }
    EXPECT_EQ(static_cast<int>(forms.size()), catalog.pluralCount()) << GetParam() << ": " << message.id;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShippedCatalogue,
                         ::testing::ValuesIn(std::vector<std::string>(Translation::Languages().begin() + 1,
                                                                      Translation::Languages().end())),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace Platform
