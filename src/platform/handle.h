#pragma once
// Weak references to engine objects. An object or component is destroyed at the end of the
// frame in which Destroy was asked for; from then on every Handle to it reads as none, the
// way a reference to a destroyed object reads as null in the engines this game was first
// designed for.
#include <memory>

namespace Platform {

struct Lifetime {
  bool alive = true;
};

// Base of GameObject and Component: owns the lifetime flag that handles watch.
class EngineObject {
 public:
  EngineObject() : lifetime_(std::make_shared<Lifetime>()) {}
  virtual ~EngineObject() { lifetime_->alive = false; }
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  bool alive() const { return alive_; }
  const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

 protected:
  friend class Engine;
  void MarkDead() {
    alive_ = false;
    lifetime_->alive = false;
  }

 private:
  std::shared_ptr<Lifetime> lifetime_;
  // The same flag kept in the object itself: the loop asks every component every frame,
  // and this needs no trip to the shared block the handles watch.
  bool alive_ = true;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: handles are assigned none as freely as pointers
  Handle(T* object) { Reset(object); }  // NOLINT
  template <typename U>
  Handle(const Handle<U>& other)  // NOLINT
      : ptr_(other.raw()), flag_(other.flag()), life_(other.life()) {}

  void Reset(T* object = nullptr) {
    ptr_ = object;
    flag_ = object ? object->lifetime().get() : nullptr;
    life_ = object ? std::weak_ptr<Lifetime>(object->lifetime()) : std::weak_ptr<Lifetime>();
  }

  // Handles are read all through every frame: this reads the count of the shared block
  // instead of locking it (two atomic writes). While the block is not expired its flag
  // exists, so it is read through the plain pointer.
  T* get() const {
    if (!ptr_ || life_.expired()) return nullptr;
    return flag_->alive ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  // For conversions between handle types; does not check liveness.
  T* raw() const { return ptr_; }
  const Lifetime* flag() const { return flag_; }
  const std::weak_ptr<Lifetime>& life() const { return life_; }

 private:
  T* ptr_ = nullptr;
  const Lifetime* flag_ = nullptr;
  std::weak_ptr<Lifetime> life_;
};

}  // namespace Platform
