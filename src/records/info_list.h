#pragma once
// The entries of one record: a list in creation (or load) order, which index lookups and
// saving walk, and a hash map from each entry's key, which id lookups use. Entries are
// owned here and stay where they are until removed; everything else holds their ids, or
// borrows pointers for the moment.
//
// A game holds a few hundred entries and is rebuilt from its text at every resume and
// continue, so the entries live in blocks (a deque) instead of one allocation each, and the
// map is an open-addressing table of pointers instead of a node per key.
#include <cstdint>
#include <deque>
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
    return list_[static_cast<std::size_t>(index)].entry;
  }
  Entry* ByKey(const Key& key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.entry == nullptr) return nullptr;
      if (slot.key == key) return slot.entry;
    }
  }
  bool Contains(const Key& key) const { return ByKey(key) != nullptr; }

  // Appends a new entry (default values) under a key that is not present yet; none when
  // the key is taken.
  Entry* Add(const Key& key) {
    if (Contains(key)) return nullptr;
    Entry* entry;
    if (!free_.empty()) {
      entry = free_.back();
      free_.pop_back();
      *entry = Entry();
    } else {
      entry = &storage_.emplace_back();
    }
    list_.push_back({key, entry});
    Insert(key, entry);
    return entry;
  }

  bool Remove(const Key& key) {
    if (slots_.empty()) return false;
    std::size_t i = Home(key);
    while (slots_[i].entry != nullptr && !(slots_[i].key == key)) i = (i + 1) & mask();
    Entry* const entry = slots_[i].entry;
    if (entry == nullptr) return false;
    EraseSlot(i);
    for (auto it = list_.begin(); it != list_.end(); ++it) {
      if (it->entry == entry) {
        list_.erase(it);
        break;
      }
    }
    free_.push_back(entry);
    return true;
  }

  void Clear() {
    list_.clear();
    free_.clear();
    storage_.clear();
    slots_.clear();
    used_ = 0;
  }

  void Reserve(std::size_t count) {
    list_.reserve(count);
    if (count * 2 > slots_.size()) Rehash(count * 2);
  }

  // Appends every entry of `other` (whose keys are all new here) in its order and empties
  // it. Entries of `other` move into this list's storage unless this list is empty.
  void Append(InfoList&& other) {
    if (list_.empty() && storage_.empty()) {
      *this = std::move(other);
      other.Clear();
      return;
    }
    for (const Item& item : other.list_)
      if (Entry* const entry = Add(item.key)) *entry = std::move(*item.entry);
    other.Clear();
  }

  struct Item {
    Key key;
    Entry* entry;
  };

  // Walks the entries in order, as pointers.
  class iterator {
   public:
    Entry* operator*() const { return at_->entry; }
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
  struct Slot {
    Key key{};
    Entry* entry = nullptr;  // none: the slot is free
  };

  static iterator MakeIterator(const Item* at) {
    iterator it;
    it.at_ = at;
    return it;
  }

  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t Home(const Key& key) const {
    // Fibonacci hashing: consecutive ids (the usual keys) spread over the table.
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 32) & mask();
  }

  void Insert(const Key& key, Entry* entry) {
    if ((used_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 16 : slots_.size() * 2);
    std::size_t i = Home(key);
    while (slots_[i].entry != nullptr) i = (i + 1) & mask();
    slots_[i] = {key, entry};
    ++used_;
  }

  // Linear probing deletes without tombstones: later members of the probe run move back.
  void EraseSlot(std::size_t hole) {
    slots_[hole].entry = nullptr;
    --used_;
    for (std::size_t i = (hole + 1) & mask(); slots_[i].entry != nullptr; i = (i + 1) & mask()) {
      const std::size_t home = Home(slots_[i].key);
      // Move the slot back when its home is not between the hole and it (cyclically).
      const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (stays) continue;
      slots_[hole] = slots_[i];
      slots_[i].entry = nullptr;
      hole = i;
    }
  }

  void Rehash(std::size_t at_least) {
    std::size_t size = 16;
    while (size < at_least) size *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    used_ = 0;
    for (const Slot& slot : old)
      if (slot.entry != nullptr) Insert(slot.key, slot.entry);
  }

  std::deque<Entry> storage_;  // stable addresses
  std::vector<Entry*> free_;   // removed entries, reused by Add
  std::vector<Item> list_;
  std::vector<Slot> slots_;    // a power of two in size, at most half full
  std::size_t used_ = 0;
};

}  // namespace Client::Info
