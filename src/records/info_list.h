#pragma once
// The entries of one record: a list in creation (or load) order, which index lookups and
// saving walk, and a hash map from each entry's key, which id lookups use. Entries are
// owned here; everything else holds their ids or borrows pointers for the moment.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Client::Info {

template <typename Key, typename Entry>
class InfoList {
 public:
  int count() const { return static_cast<int>(list_.size()); }
  bool empty() const { return list_.empty(); }

  // None when the index is not in 0 .. count - 1.
  Entry* ByIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return list_[static_cast<std::size_t>(index)].get();
  }
  Entry* ByKey(const Key& key) const {
    const auto found = dict_.find(key);
    return found == dict_.end() ? nullptr : found->second;
  }
  bool Contains(const Key& key) const { return dict_.count(key) > 0; }

  // Appends an entry under a key that is not present yet; answers it, or none (and the
  // entry is dropped) when the key is taken.
  Entry* Add(const Key& key, std::unique_ptr<Entry> entry) {
    Entry* const raw = entry.get();
    if (!dict_.emplace(key, raw).second) return nullptr;
    list_.push_back(std::move(entry));
    return raw;
  }
  bool Remove(const Key& key) {
    const auto found = dict_.find(key);
    if (found == dict_.end()) return false;
    Entry* const entry = found->second;
    dict_.erase(found);
    list_.erase(std::find_if(list_.begin(), list_.end(), [entry](const auto& e) { return e.get() == entry; }));
    return true;
  }
  void Clear() {
    dict_.clear();
    list_.clear();
  }
  void Reserve(std::size_t count) {
    list_.reserve(count);
    dict_.reserve(count);
  }
  // Appends every entry of `other` (whose keys are all new here) and empties it.
  void Append(InfoList&& other) {
    if (list_.empty()) {
      std::swap(list_, other.list_);
      std::swap(dict_, other.dict_);
      return;
    }
    for (auto& entry : other.list_) list_.push_back(std::move(entry));
    dict_.insert(other.dict_.begin(), other.dict_.end());
    other.Clear();
  }

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

 private:
  std::vector<std::unique_ptr<Entry>> list_;
  std::unordered_map<Key, Entry*> dict_;
};

}  // namespace Client::Info
