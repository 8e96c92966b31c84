// The JSON reader against nlohmann::json: the same texts are accepted, and an accepted text
// reads as the same values (numbers compared as doubles: nlohmann keeps 64-bit integers,
// ours become Numbers), members in the same order. nlohmann takes a NUL byte for the end
// of the text and reads what came before; a NUL is never valid JSON, and ours refuses it.
#include <nlohmann/json.hpp>

#include "fuzz_world.h"
#include "platform/json_text.h"

namespace {

using Platform::JsonNode;

nlohmann::ordered_json ToNlohmann(const JsonNode node) {
  switch (node.type()) {
    case JsonNode::Type::None:
    case JsonNode::Type::Null: return nullptr;
    case JsonNode::Type::Boolean: return *node.AsBool();
    case JsonNode::Type::Integer: return *node.AsInt();
    case JsonNode::Type::Number: return *node.AsNumber();
    case JsonNode::Type::String: return std::string(*node.AsString());
    case JsonNode::Type::Array: {
      auto array = nlohmann::ordered_json::array();
      for (const JsonNode item : node.items()) array.push_back(ToNlohmann(item));
      return array;
    }
    case JsonNode::Type::Object: {
      auto object = nlohmann::ordered_json::object();
      for (const auto [key, value] : node.members()) object[std::string(key)] = ToNlohmann(value);
      return object;
    }
  }
  return nullptr;
}

bool SameValue(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.type() != b.type()) return false;
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (a.is_object() && ia.key() != ib.key()) return false;
      if (!SameValue(ia.value(), ib.value())) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = VolleyFuzz::AsText(data, size);
  std::string error;
  const auto ours = Platform::JsonDocument::Read(text, &error);
  if (text.find('\0') != std::string_view::npos) {
    if (ours) VolleyFuzz::Fail("a text with a NUL byte is refused");
    return 0;
  }
  const auto theirs = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (ours.has_value() == theirs.is_discarded())
    VolleyFuzz::Fail(ours ? "a text nlohmann refuses is refused" : "a text nlohmann reads is read", error);
  if (ours && !SameValue(ToNlohmann(ours->root()), theirs)) VolleyFuzz::Fail("the values are nlohmann's");
  return 0;
}
