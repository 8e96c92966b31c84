#pragma once
// Reading the records' objects out of a saved text with the JSON types they expect, and
// the two-step load that lets a family take a text whole or not at all.
//
// A member of the wrong JSON type (an integer written as a string, a number with a
// fraction where an integer belongs, an object where a list belongs) makes the whole text
// unreadable: the family then behaves as if the text were absent, and the text itself is
// kept aside (unreadable_text.h). So a record first reads and checks everything into a
// PreparedLoad and changes nothing; only when every record of the text has read cleanly
// are the prepared loads applied.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "records/info_list.h"

namespace Client::Info {

// Where a value stands in a saved text ("Brick.info_list[3].hp"); spelled out only for the
// message when something is wrong, so reading costs nothing for it.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view key;
  int index = -1;

  JsonPath Member(std::string_view member) const { return {this, member, -1}; }
  JsonPath Item(int item) const { return {this, {}, item}; }
  std::string ToString() const;
};

// The members of one object, read with their expected types. The first problem is kept in
// `problem`; a member that is absent reads as none without a problem.
class JsonFields {
 public:
  // A value that is not an object is a problem at once (every read then gives none).
  JsonFields(Platform::JsonNode object, const JsonPath& path, std::string& problem);

  std::optional<std::int32_t> Int(std::string_view key);
  std::optional<bool> Bool(std::string_view key);
  std::optional<std::string_view> String(std::string_view key);
  // Names nothing when absent or of another type (the latter a problem).
  Platform::JsonNode Object(std::string_view key);
  Platform::JsonNode Array(std::string_view key);

  // Notes a problem found by the record itself (a repeated id, a selection naming no
  // entry), about the member `key` ("" for the object as a whole).
  void Problem(std::string_view key, std::string_view what);

  bool ok() const { return problem_.empty(); }
  const JsonPath& path() const { return path_; }
  Platform::JsonNode node() const { return object_; }

 private:
  Platform::JsonNode Expect(std::string_view key, Platform::JsonNode::Type type);
  void WrongType(std::string_view key, Platform::JsonNode::Type found, Platform::JsonNode::Type wanted);

  Platform::JsonNode object_;
  const JsonPath& path_;
  std::string& problem_;
};

// What a record read from its object, checked and not yet in place.
class PreparedLoad {
 public:
  virtual ~PreparedLoad() = default;
  virtual void Apply() = 0;
};

// Reads `jdata` with a record's Prepare step and applies it: the single-record form of
// LoadFromJsonData. False when `jdata` names nothing, or when it cannot be read (logged;
// the record is left as it was).
template <typename Record>
bool LoadRecordFromJsonData(Record& record, Platform::JsonNode jdata, std::string_view name);

// Reading a member is on the path of every entry of a game text; it inlines.
inline Platform::JsonNode JsonFields::Expect(std::string_view key, Platform::JsonNode::Type type) {
  if (!problem_.empty()) return {};
  const Platform::JsonNode member = object_.Find(key);
  if (!member) return {};
  if (member.type() != type) {
    WrongType(key, member.type(), type);
    return {};
  }
  return member;
}

inline std::optional<std::int32_t> JsonFields::Int(std::string_view key) {
  return Expect(key, Platform::JsonNode::Type::Integer).AsInt();
}

inline std::optional<bool> JsonFields::Bool(std::string_view key) {
  return Expect(key, Platform::JsonNode::Type::Boolean).AsBool();
}

inline std::optional<std::string_view> JsonFields::String(std::string_view key) {
  return Expect(key, Platform::JsonNode::Type::String).AsString();
}

inline Platform::JsonNode JsonFields::Object(std::string_view key) {
  return Expect(key, Platform::JsonNode::Type::Object);
}

inline Platform::JsonNode JsonFields::Array(std::string_view key) {
  return Expect(key, Platform::JsonNode::Type::Array);
}

template <typename Record>
bool LoadRecordFromJsonData(Record& record, Platform::JsonNode jdata, std::string_view name) {
  if (!jdata) return false;
  std::string problem;
  const JsonPath path{nullptr, name};
  auto prepared = record.PrepareLoad(jdata, path, problem);
  if (!prepared) {
    Platform::Log::Error(problem);
    return false;
  }
  prepared->Apply();
  return true;
}

// Restores a record family's id counter from its saved value, raised to the largest saved
// unique id (with a warning) so that the next new record can never repeat a saved one.
// `kind` names the family in the warning ("Brick"), `plural` its records ("bricks").
void RestoreIdCount(int& id_count, std::optional<int> saved, int largest_id, std::string_view kind,
                    std::string_view plural);

// The entry a saved list item becomes: its unique id present and above 0, and found neither
// among the live `existing` entries nor among the entries read so far. Sets the entry's
// unique id and keeps `largest_id` up to date; none, with the problem noted, otherwise.
template <typename Entry, typename ExistingList>
Entry* AddSavedEntry(JsonFields& fields, std::optional<int> unique_id, const ExistingList& existing,
                     InfoList<int, Entry>& entries, int& largest_id) {
  if (!unique_id || *unique_id <= 0) {
    fields.Problem("unique_id", unique_id ? "is no unique id (they start at 1)" : "is missing");
    return nullptr;
  }
  if (existing.Contains(*unique_id) || entries.Contains(*unique_id)) {
    fields.Problem("unique_id", Platform::Format("repeats the unique id {0}", *unique_id));
    return nullptr;
  }
  Entry* const entry = entries.Add(*unique_id);
  entry->SetUniqueID(*unique_id);
  largest_id = std::max(largest_id, *unique_id);
  return entry;
}


// A record family's entries as read from its text, put in place whole or not at all.
template <typename Entry>
struct SavedEntries {
  std::optional<int> id_count;
  int largest_id = 0;
  InfoList<int, Entry> entries;
};

// Writes a record family's object: "id_count", then its entries under "info_list" (left out
// when there are none), each starting with its "unique_id" and going on with what
// `write_entry(entry)` writes; then what `write_tail()` adds.
template <typename List, typename WriteEntry, typename WriteTail>
void WriteEntryList(Platform::JsonTextWriter& writer, int id_count, const List& list, WriteEntry write_entry,
                    WriteTail write_tail) {
  writer.BeginObject();
  writer.Member("id_count", id_count);
  if (!list.empty()) {
    writer.Key("info_list");
    writer.BeginArray();
    for (const auto& entry : list) {
      writer.BeginObject();
      writer.Member("unique_id", entry->uniqueID());
      write_entry(*entry);
      writer.EndObject();
    }
    writer.EndArray();
  }
  write_tail();
  writer.EndObject();
}

// Reads a record family's "id_count" and "info_list" into `saved`. For each item `read(fields)`
// reads its own members (after "unique_id") and returns them; once the unique id has been
// checked, `apply(entry, values, fields)` sets them on the new entry and answers false (with
// the problem noted) for values no game can hold. False, with `problem` set, when anything is
// wrong.
template <typename Entry, typename ExistingList, typename Read, typename Apply>
bool ReadEntryList(JsonFields& fields, const JsonPath& path, std::string& problem, const ExistingList& existing,
                   SavedEntries<Entry>& saved, Read read, Apply apply) {
  saved.id_count = fields.Int("id_count");
  if (const Platform::JsonNode list = fields.Array("info_list")) {
    const JsonPath list_path = path.Member("info_list");
    saved.entries.Reserve(list.size());
    int index = 0;
    for (const Platform::JsonNode item : list.items()) {
      const JsonPath item_path = list_path.Item(index++);
      JsonFields entry_fields(item, item_path, problem);
      const auto unique_id = entry_fields.Int("unique_id");
      const auto values = read(entry_fields);
      if (!problem.empty()) return false;
      Entry* const entry = AddSavedEntry(entry_fields, unique_id, existing, saved.entries, saved.largest_id);
      if (entry == nullptr || !apply(*entry, values, entry_fields)) return false;
    }
  }
  return problem.empty();
}

// Reads the unique id under `key` of the entry a record family has selected: it must be
// there and name an entry of the text (`saved`) or one the record already has (`existing`).
// None, with the problem noted ("names no <what> (7)"), otherwise, or when a problem was
// noted before.
template <typename Entry, typename ExistingList>
std::optional<int> ReadSelectedEntry(JsonFields& fields, std::string_view key, const std::string& problem,
                                     const ExistingList& existing, const SavedEntries<Entry>& saved,
                                     std::string_view what) {
  const auto selected = fields.Int(key);
  if (!problem.empty()) return std::nullopt;
  if (!selected) {
    fields.Problem(key, "is missing");
    return std::nullopt;
  }
  if (!saved.entries.Contains(*selected) && !existing.Contains(*selected)) {
    fields.Problem(key, Platform::Format("names no {0} ({1})", what, *selected));
    return std::nullopt;
  }
  return selected;
}

}  // namespace Client::Info
