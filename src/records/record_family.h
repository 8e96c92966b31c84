#pragma once
// What the three record managers share: turning their records into one text (an object
// with one member per record, named after its type) and reading one back whole or not
// at all.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_text.h"
#include "records/record_json.h"

namespace Client::Info {

// The parsed text of a family, or why it cannot be used.
struct FamilyText {
  std::optional<Platform::JsonDocument> document;  // none: not JSON, or the literal null
  std::string problem;                             // set when the text is unreadable
  bool isNull = false;                             // the JSON literal null: treated as absent
};

// Parses a family's text; a text that is JSON but no object is a problem too.
FamilyText ReadFamilyText(std::string_view json_text);

// Reads and checks each record's member (absent members give none in `prepared`); false
// with `problem` set when one of them cannot be used.
template <typename Record, typename NameOf>
bool PrepareFamily(const std::vector<std::unique_ptr<Record>>& records, Platform::JsonNode root, NameOf name_of,
                   std::vector<std::unique_ptr<PreparedLoad>>& prepared, std::string& problem) {
  prepared.clear();
  prepared.reserve(records.size());
  for (const auto& record : records) {
    const std::string_view name = name_of(*record);
    const Platform::JsonNode member = root.Find(name);
    if (!member) {
      prepared.emplace_back();
      continue;
    }
    const JsonPath path{nullptr, name};
    auto load = record->PrepareLoad(member, path, problem);
    if (!load) return false;
    prepared.push_back(std::move(load));
  }
  return true;
}

// Writes each record's object under its name; a record without one gets no member.
template <typename Record, typename NameOf>
void SaveFamily(const std::vector<std::unique_ptr<Record>>& records, NameOf name_of, Platform::JsonTextWriter& writer) {
  for (const auto& record : records) {
    writer.Key(name_of(*record));
    if (!record->SaveToJsonData(writer)) writer.CancelKey();
  }
}

}  // namespace Client::Info
