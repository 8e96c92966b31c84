#pragma once
// Multicast event: handlers are added and removed one by one and raised in the order they
// subscribed. Adding or removing while the event is being raised is safe: a handler removed
// during a raise is not called afterwards, one added during a raise waits for the next raise.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace Platform {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) { return Insert(std::move(handler), nullptr, {}); }

  // Subscribes obj->method; the pair is the key for Remove(obj, method).
  template <typename T>
  EventToken Add(T* obj, void (T::*method)(Args...)) {
    return Insert([obj, method](Args... args) { (obj->*method)(args...); }, obj, KeyOf(method));
  }

  void Remove(EventToken token) {
    for (auto& slot : slots_)
      if (slot.token == token && slot.alive) { Kill(slot); return; }
  }

  // Removes the earliest subscription of obj->method, as a delegate list would.
  template <typename T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    const auto key = KeyOf(method);
    for (auto& slot : slots_)
      if (slot.alive && slot.owner == obj && slot.method == key) { Kill(slot); return; }
  }

  // Removes every handler subscribed for obj.
  void RemoveAllOf(const void* obj) {
    for (auto& slot : slots_)
      if (slot.alive && slot.owner == obj) Kill(slot);
  }

  void Clear() {
    for (auto& slot : slots_) Kill(slot);
  }

  bool Empty() const { return live_count_ == 0; }
  std::size_t Count() const { return live_count_; }

  void Raise(Args... args) {
    const std::size_t count = slots_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
      if (!slots_[i].alive) continue;
      Handler handler = slots_[i].handler;  // the slot may go while it runs
      handler(args...);
    }
    if (--raising_ == 0 && dead_count_ > 0) Compact();
  }

  void operator()(Args... args) { Raise(args...); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Slot {
    EventToken token;
    Handler handler;
    const void* owner;
    MethodKey method;
    bool alive;
  };

  template <typename M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  EventToken Insert(Handler handler, const void* owner, MethodKey method) {
    const EventToken token = ++next_token_;
    slots_.push_back({token, std::move(handler), owner, method, true});
    ++live_count_;
    return token;
  }

  void Kill(Slot& slot) {
    if (!slot.alive) return;
    slot.alive = false;
    --live_count_;
    if (raising_ == 0) {
      slot.handler = nullptr;
      Compact();
    } else {
      ++dead_count_;
    }
  }

  void Compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
    dead_count_ = 0;
  }

  std::vector<Slot> slots_;
  EventToken next_token_ = 0;
  std::size_t live_count_ = 0;
  std::size_t dead_count_ = 0;
  int raising_ = 0;
};

}  // namespace Platform
