/*
 * Reads a table's text and walks its XML in document order, handing each element named after the
 * table to a callback. Init must fetch the text, or SetDefinitionDataText supply it, before Load
 * has anything to parse. Load parses the whole text first, then walks the resulting tree up to the
 * point where parsing broke off. The first fault met, whether in structure, attributes or a
 * refused record, ends the walk and is reported with its path and line.
 */
#include "definition/definition_data_loader_impl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Client::Data {
namespace {

// pugixml reports byte offsets; people read lines.
int LineAt(const std::string& text, std::ptrdiff_t offset) {
  if (offset < 0) return 1;
  const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// The last element in document order. When a start tag breaks off, pugixml has already
// made its element (with the attributes read so far); a forward reader never got that far.
pugi::xml_node LastElement(const pugi::xml_document& document) {
  pugi::xml_node last;
  // Follows the last element at each level. If a holds b and c, and c holds d, it visits a, c and
  // d and returns d.
  for (pugi::xml_node node = document.last_child(); node;) {
    pugi::xml_node element = node;
    while (element && element.type() != pugi::node_element) element = element.previous_sibling();
    if (!element) break;
    last = element;
    node = element.last_child();
  }
  return last;
}

// pugixml accepts an element that names an attribute twice, so each attribute is compared here
// with those after it. The returned name belongs to the document; null means there is no repeat.
const char* RepeatedAttribute(pugi::xml_node element) {
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
    for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
      if (std::strcmp(a.name(), b.name()) == 0) return a.name();
  return nullptr;
}

// The next node in document order, descending into elements.
pugi::xml_node NextInDocument(pugi::xml_node node, const pugi::xml_document& document) {
  if (node.type() == pugi::node_element && node.first_child()) return node.first_child();
  // Without children, climbs until the node or an ancestor has a next sibling; arriving at the
  // document itself ends the walk.
  while (node && node != document) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
    node = node.parent();
  }
  return {};
}

}  // namespace

DefinitionDataLoaderImpl::DefinitionDataLoaderImpl(DefinitionDataKindType type, std::string definition_data_name)
    : type_(type), definition_data_name_(std::move(definition_data_name)) {}

std::string DefinitionDataLoaderImpl::definitionDataFileName() const {
  return Platform::Format("{0}_table", definition_data_name_);
}

std::string DefinitionDataLoaderImpl::definitionDataFilePath() const {
  return Platform::Format("DefinitionData/{0}", definitionDataFileName());
}

std::string DefinitionDataLoaderImpl::definitionDataNodeName() const {
  return Platform::Format("{0}_data", definition_data_name_);
}

void DefinitionDataLoaderImpl::Init() {
  auto text = Platform::Resources::LoadText(definitionDataFilePath());
  // A missing resource clears the text, so a repeated Init does not leave an earlier text behind.
  definition_data_text_ = text ? std::move(*text) : std::string();
}

DefinitionDataResult DefinitionDataLoaderImpl::Load(const Callback& callback) const {
  const std::string path = definitionDataFilePath();
  if (definition_data_text_.empty()) {
    Platform::Log::Error(Platform::Format("[Common] Not found file {0}", path));
    return DefinitionDataResult::Ok();
  }
  const auto fail = [&](std::ptrdiff_t offset, std::string_view what) {
    return DefinitionDataResult::Failed(
        Platform::Format("[Common] {0} line {1}: {2}", path, LineAt(definition_data_text_, offset), what));
  };

  // The document keeps what it parsed before an error; the walk below hands over exactly
  // the records a forward reader would have reached before failing.
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(definition_data_text_.data(), definition_data_text_.size(), pugi::parse_default,
                           pugi::encoding_auto);
  // A complete parse sets no limit; after an error, only elements that begin before the error are
  // considered.
  const std::ptrdiff_t cutoff = parsed ? std::numeric_limits<std::ptrdiff_t>::max() : parsed.offset;
  // Only these errors leave a half-read start tag. With others, such as a mismatched end tag, the
  // last element has all its attributes and still counts.
  const bool start_tag_broken =
      !parsed && (parsed.status == pugi::status_bad_start_element || parsed.status == pugi::status_bad_attribute);
  const pugi::xml_node broken = start_tag_broken ? LastElement(document) : pugi::xml_node();

  const std::string node_name = definitionDataNodeName();
  int roots = 0;
  for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node, document)) {
    if (node.type() != pugi::node_element) continue;
    const std::ptrdiff_t offset = node.offset_debug();
    // The offset alone is not enough: a broken start tag begins before the error inside it, so
    // that element is also recognised by its node.
    if (offset >= cutoff || node == broken) break;
    if (node.parent() == document && ++roots > 1) return fail(offset, "more than one root element");
    // Comes before the name test, so a repeated attribute fails the load on any element reached,
    // not just on records.
    if (const char* repeated = RepeatedAttribute(node))
      return fail(offset, Platform::Format("attribute {0} appears twice", repeated));
    // Other elements, such as a wrapping root, are passed through, and a matching name counts at
    // any depth.
    if (node_name != node.name()) continue;
    // The node belongs to the local document, which is gone when Load returns, so a table must
    // copy out whatever it keeps.
    const DefinitionDataResult item = callback(DefinitionDataReader(node));
    if (!item) return fail(offset, item.message());
  }
  // Reported only after the walk, so a fault in an earlier record takes precedence over the parse
  // error.
  if (!parsed) return fail(parsed.offset, parsed.description());
  return DefinitionDataResult::Ok();
}

}  // namespace Client::Data
