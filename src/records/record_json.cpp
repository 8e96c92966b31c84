/*
 * Words the error messages for reading saved JSON and restores a family's id counter. JsonFields
 * and its caller share one problem string: while it is empty reading goes on, and the first
 * message put there makes later reads give none. Paths are linked by raw parent pointers, so a
 * parent must outlive the paths made from it.
 */
#include "records/record_json.h"

#include <vector>

#include "platform/format.h"

namespace Client::Info {

using Platform::JsonNode;

std::string JsonPath::ToString() const {
  std::vector<const JsonPath*> chain;
  // Climbs from the value to the root, collecting hp, [3], info_list, Brick; the reversed walk
  // then writes Brick.info_list[3].hp.
  for (const JsonPath* at = this; at != nullptr; at = at->parent) chain.push_back(at);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const JsonPath& part = **it;
    if (part.index >= 0) {
      text += '[' + std::to_string(part.index) + ']';
    } else if (!part.key.empty()) {
      if (!text.empty()) text += '.';
      text += part.key;
    }
  }
  return text.empty() ? std::string("the text") : text;
}

JsonFields::JsonFields(JsonNode object, const JsonPath& path, std::string& problem)
    : object_(object), path_(path), problem_(problem) {
  if (!object_.isObject()) {
    Problem("", Platform::Format("is {0}, not an object", Platform::JsonTypeName(object_.type())));
    object_ = JsonNode();
  }
}

void JsonFields::Problem(std::string_view key, std::string_view what) {
  if (!problem_.empty()) return;  // the first one says enough
  const JsonPath at = key.empty() ? path_ : path_.Member(key);
  problem_ = Platform::Format("{0} {1}", at.ToString(), what);
}

void JsonFields::WrongType(std::string_view key, JsonNode::Type found, JsonNode::Type wanted) {
  Problem(key, Platform::Format("is {0}, not {1}", Platform::JsonTypeName(found), Platform::JsonTypeName(wanted)));
}

void RestoreIdCount(int& id_count, std::optional<int> saved, int largest_id, std::string_view kind,
                    std::string_view plural) {
  if (saved) id_count = *saved;
  // With 5 saved and a largest id of 7 the count becomes 7; with 9 saved it stays 9.
  if (id_count >= largest_id) return;
  Platform::Log::Warning(Platform::Format("[Records] {0} id_count {1} is below the saved unique id {2}; new {3} count "
                                          "on from {2}",
                                          kind, id_count, largest_id, plural));
  id_count = largest_id;
}

}  // namespace Client::Info
