#pragma once
// What a table sees of one record element: its name and its attributes. Columns are
// attributes only; content and child elements are not part of a record.
#include <pugixml.hpp>

#include <string_view>

namespace Client::Data {

class DefinitionDataReader {
 public:
  explicit DefinitionDataReader(pugi::xml_node element) : element_(element) {}

  std::string_view name() const { return element_.name(); }
  // The attribute's text; empty when the element has no such attribute.
  std::string_view GetAttribute(const char* attribute) const { return element_.attribute(attribute).value(); }
  bool HasAttribute(const char* attribute) const { return static_cast<bool>(element_.attribute(attribute)); }

 private:
  pugi::xml_node element_;
};

}  // namespace Client::Data
