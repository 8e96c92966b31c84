#pragma once
// The base of every balance table. A table class derives from DefinitionData<T>, where T is
// the table's interface (AvatarDataManager, ...); after Init the rest of the game reaches
// the table as DefinitionData<T>::instance.
#include "definition/definition_data_kind_type.h"
#include "definition/definition_data_reader.h"
#include "definition/definition_data_result.h"

namespace Client::Data {

class DefinitionDataBase {
 public:
  virtual ~DefinitionDataBase() = default;
  virtual void Init() = 0;
  virtual void UnInit() = 0;
  // Reads the table from the loader of its kind. A missing resource leaves the table empty
  // and succeeds; a broken document or a refused record fails (see DefinitionDataLoaderImpl).
  virtual DefinitionDataResult Load();

  virtual DefinitionDataKindType type() const = 0;
  // Turns one record element into one record; fails when the table refuses it.
  virtual DefinitionDataResult ParseItem(const DefinitionDataReader& reader) = 0;
};

template <typename T>
class DefinitionData : public DefinitionDataBase, public T {
 public:
  // The table of interface T; none before Init and after UnInit.
  inline static T* instance = nullptr;
  static bool IsInvalid() { return instance == nullptr; }

  ~DefinitionData() override {
    if (instance == this) instance = nullptr;
  }

  void Init() override { instance = this; }
  void UnInit() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Data
