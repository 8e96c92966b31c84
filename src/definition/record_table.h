#pragma once
// The storage every balance table shares: its records in document order and a map by id.
// Look-ups outside the table answer none.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Client::Data::Definition {

template <typename Record>
class RecordTable {
 public:
  // False, leaving the table as it was, when the id is taken.
  bool Add(int id, std::unique_ptr<Record> record) {
    const auto [where, added] = data_dict_.try_emplace(id, record.get());
    if (!added) return false;
    data_list_.push_back(std::move(record));
    return true;
  }

  int count() const { return static_cast<int>(data_list_.size()); }
  const Record* ByIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return data_list_[static_cast<std::size_t>(index)].get();
  }
  const Record* ById(int id) const {
    const auto found = data_dict_.find(id);
    return found == data_dict_.end() ? nullptr : found->second;
  }
  const Record* First() const { return ByIndex(0); }
  const std::vector<std::unique_ptr<Record>>& list() const { return data_list_; }

 private:
  std::vector<std::unique_ptr<Record>> data_list_;
  std::unordered_map<int, Record*> data_dict_;
};

}  // namespace Client::Data::Definition
