#pragma once
// Multicast event: handlers are added and removed one by one and raised in the order they
// subscribed. Adding or removing while the event is being raised is safe: a handler removed
// during a raise is not called afterwards, one added during a raise waits for the next raise.
//
// Raising allocates nothing. An object-and-method handler is kept as the pair itself; any
// other callable lives in a block of its own, so it stays put while it runs even if a
// handler it calls subscribes another one and the slot list moves.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

using EventToken = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    return Insert(std::make_unique<Handler>(std::move(handler)), nullptr, nullptr, {});
  }

  // Subscribes obj->method; the pair is the key for Remove(obj, method).
  template <typename T>
  EventToken Add(T* obj, void (T::*method)(Args...)) {
    return Insert(nullptr, &CallMember<T>, obj, KeyOf(method));
  }

  void Remove(EventToken token) {
    for (auto& slot : slots_)
      if (slot.token == token && slot.alive) {
        Kill(slot);
        break;
      }
    Tidy();
  }

  // Removes the earliest subscription of obj->method, as a delegate list would.
  template <typename T>
  void Remove(T* obj, void (T::*method)(Args...)) {
    const auto key = KeyOf(method);
    for (auto& slot : slots_)
      if (slot.alive && slot.owner == obj && slot.method == key) {
        Kill(slot);
        break;
      }
    Tidy();
  }

  // Removes every handler subscribed for obj.
  void RemoveAllOf(const void* obj) {
    for (auto& slot : slots_)
      if (slot.alive && slot.owner == obj) Kill(slot);
    Tidy();
  }

  void Clear() {
    for (auto& slot : slots_) Kill(slot);
    Tidy();
  }

  // Room for this many handlers, so that subscribing up to them allocates nothing (for an
  // event a state subscribes to each time it is entered, in frames that must not allocate).
  void Reserve(std::size_t handlers) { slots_.reserve(handlers); }

  bool Empty() const { return live_count_ == 0; }
  std::size_t Count() const { return live_count_; }

  void Raise(Args... args) {
    const std::size_t count = slots_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
      // Read what the call needs before making it: a handler that subscribes another one
      // may move the slot list. Removed slots keep their callable until the raise ends.
      const Slot& slot = slots_[i];
      if (!slot.alive) continue;
      if (Handler* function = slot.function.get()) {
        (*function)(args...);
      } else {
        const Thunk thunk = slot.thunk;
        const void* owner = slot.owner;
        const MethodKey method = slot.method;
        thunk(owner, method, args...);
      }
    }
    --raising_;
    Tidy();
  }

  void operator()(Args... args) { Raise(args...); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  using Thunk = void (*)(const void* owner, const MethodKey& method, Args... args);
  struct Slot {
    EventToken token;
    std::unique_ptr<Handler> function;  // a callable, or none for an object and method
    Thunk thunk;                        // calls owner->method
    const void* owner;
    MethodKey method;
    bool alive;
  };

  template <typename T>
  static void CallMember(const void* owner, const MethodKey& key, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, key.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(owner))->*method)(args...);
  }

  template <typename M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  EventToken Insert(std::unique_ptr<Handler> function, Thunk thunk, const void* owner, MethodKey method) {
    const EventToken token = ++next_token_;
    slots_.push_back({token, std::move(function), thunk, owner, method, true});
    ++live_count_;
    return token;
  }

  // Only marks the slot: the list is compacted after the loop that found it, and not
  // before the outermost raise has ended (the handler may still be running).
  void Kill(Slot& slot) {
    if (!slot.alive) return;
    slot.alive = false;
    --live_count_;
    ++dead_count_;
  }

  void Tidy() {
    if (raising_ > 0 || dead_count_ == 0) return;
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
