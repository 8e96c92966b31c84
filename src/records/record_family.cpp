/*
 * Parses a saved text and sorts the outcome into usable object, null literal or a problem
 * described in words, which the managers then act on.
 */
#include "records/record_family.h"

#include "platform/format.h"

namespace Client::Info {

FamilyText ReadFamilyText(std::string_view json_text) {
  FamilyText result;
  std::string error;
  result.document = Platform::JsonDocument::Read(json_text, &error);
  // Tested first, because the later branches read the document's root.
  if (!result.document) {
    result.problem = Platform::Format("it is not JSON: {0}", error);
  } else if (result.document->root().isNull()) {
    result.isNull = true;
  } else if (!result.document->root().isObject()) {
    result.problem = Platform::Format("it is {0}, not an object", Platform::JsonTypeName(result.document->root().type()));
  }
  return result;
}

}  // namespace Client::Info
