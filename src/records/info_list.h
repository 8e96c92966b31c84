#pragma once
// The entries of one record: a list in creation (or load) order, which index lookups and
// saving walk, and a map from each entry's key, which id lookups use. Entries are owned
// here and stay where they are until removed; everything else holds their ids, or borrows
// pointers for the moment.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Client::Info {

template <typename Key, typename Entry>
class InfoList {
 public:
  InfoList() = default;
  InfoList(InfoList&&) noexcept = default;
  InfoList& operator=(InfoList&&) noexcept = default;
  InfoList(const InfoList&) = delete;
  InfoList& operator=(const InfoList&) = delete;

  int count() const { return static_cast<int>(list_.size()); }
  bool empty() const { return list_.empty(); }

  // None when the index is not in 0 .. count - 1.
  Entry* ByIndex(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return list_[static_cast<std::size_t>(index)].entry.get();
  }
  Entry* ByKey(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
  }
  bool Contains(const Key& key) const { return index_.count(key) != 0; }

  // Appends a new entry (default values) under a key that is not present yet; none when
  // the key is taken.
  Entry* Add(const Key& key) {
    const auto [slot, added] = index_.try_emplace(key, nullptr);
    if (!added) return nullptr;
    list_.push_back({key, std::make_unique<Entry>()});
    slot->second = list_.back().entry.get();
    return slot->second;
  }

  bool Remove(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    index_.erase(found);
    list_.erase(std::find_if(list_.begin(), list_.end(), [&](const Item& item) { return item.key == key; }));
    return true;
  }

  void Clear() {
    list_.clear();
    index_.clear();
  }

  void Reserve(std::size_t count) {
    list_.reserve(count);
    index_.reserve(count);
  }

  // Appends every entry of `other` whose key is new here, in its order, and empties it.
  // The entries keep their addresses.
  void Append(InfoList&& other) {
    Reserve(list_.size() + other.list_.size());
    for (Item& item : other.list_)
      if (index_.try_emplace(item.key, item.entry.get()).second) list_.push_back(std::move(item));
    other.Clear();
  }

 private:
  struct Item {
    Key key;
    std::unique_ptr<Entry> entry;
  };

 public:
  // Walks the entries in order, as pointers.
  class iterator {
   public:
    Entry* operator*() const { return at_->entry.get(); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    friend class InfoList;
    explicit iterator(const Item* at) : at_(at) {}
    const Item* at_;
  };
  iterator begin() const { return iterator(list_.data()); }
  iterator end() const { return iterator(list_.data() + list_.size()); }

 private:
  std::vector<Item> list_;
  std::unordered_map<Key, Entry*> index_;
};

}  // namespace Client::Info
