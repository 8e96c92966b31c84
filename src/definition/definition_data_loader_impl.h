#pragma once
// The loader of one table kind: holds the resource's whole text, read once, and walks its
// XML handing every record element to the table.
#include <string>

#include "definition/definition_data_loader.h"

namespace Client::Data {

class DefinitionDataLoaderImpl final : public DefinitionDataLoader {
 public:
  DefinitionDataLoaderImpl() = default;
  DefinitionDataLoaderImpl(DefinitionDataKindType type, std::string definition_data_name);

  // Reads the resource's text; a missing resource leaves it empty and is reported by Load.
  void Init();
  void UnInit() {}

  DefinitionDataKindType type() const override { return type_; }
  const std::string& definitionDataName() const override { return definition_data_name_; }
  // A missing or empty resource logs "[Common] Not found file {0}" and succeeds with no
  // records. A document that is not well-formed, or a record the table refuses, fails:
  // the records before the fault have been handed over, none after it.
  DefinitionDataResult Load(const Callback& callback) const override;

  std::string definitionDataFileName() const;  // "avatar_table"
  std::string definitionDataFilePath() const;  // "DefinitionData/avatar_table"
  std::string definitionDataNodeName() const;  // "avatar_data"
  const std::string& definitionDataText() const { return definition_data_text_; }
  // For tests and tools that hold a table text already.
  void SetDefinitionDataText(std::string text) { definition_data_text_ = std::move(text); }

 private:
  DefinitionDataKindType type_ = DefinitionDataKindType::Unknown;
  std::string definition_data_name_;
  std::string definition_data_text_;
};

}  // namespace Client::Data
