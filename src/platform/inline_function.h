#pragma once
// A callable like std::function, with room inside for a lambda that holds a Handle and a
// pointer or two. std::function keeps only 16 bytes of trivially copied captures in
// place: a completion call that holds a Handle (32 bytes, with a weak reference) would
// be a heap block every time it is made or copied, every brick hit of a volley. Larger
// callables still work; they live on the heap as they would in std::function.
//
//   InlineFunction<void()> done = [self = Handle<Brick>(brick)] { ... };  // no allocation
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Platform {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

namespace InlineFunctionDetail {
template <typename F>
inline constexpr bool kIsStdFunction = false;
template <typename S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;
}  // namespace InlineFunctionDetail

template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  template <typename F>
  static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                  std::is_nothrow_move_constructible_v<F>;

 public:
  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}  // NOLINT: as std::function

  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: lambdas convert as they do to std::function
    using Stored = std::remove_cvref_t<F>;
    static_assert(std::is_copy_constructible_v<Stored>, "a callable kept here is copied as std::function copies it");
    if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> || InlineFunctionDetail::kIsStdFunction<Stored>) {
      if (!f) return;  // an empty one reads as empty, as std::function does
    }
    if constexpr (kInline<Stored>)
      ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
    else
      ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(f)));
    ops_ = &kOps<Stored>;
  }

  InlineFunction(const InlineFunction& other) {
    if (other.ops_) other.ops_->copy(storage_, other.storage_);
    ops_ = other.ops_;
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) *this = InlineFunction(other);
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  void swap(InlineFunction& other) noexcept {
    InlineFunction held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
  }

  explicit operator bool() const noexcept { return ops_ != nullptr; }

  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->invoke(storage_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void* storage, Args&&... args);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };

  template <typename F>
  static F& Target(void* storage) {
    if constexpr (kInline<F>)
      return *std::launder(static_cast<F*>(storage));
    else
      return **std::launder(static_cast<F**>(storage));
  }

  template <typename F>
  static constexpr Ops kOps{
      [](void* storage, Args&&... args) -> R { return std::invoke(Target<F>(storage), std::forward<Args>(args)...); },
      [](void* to, const void* from) {
        const F& source = Target<F>(const_cast<void*>(from));
        if constexpr (kInline<F>)
          ::new (to) F(source);
        else
          ::new (to) F*(new F(source));
      },
      [](void* to, void* from) noexcept {
        if constexpr (kInline<F>) {
          F& source = Target<F>(from);
          ::new (to) F(std::move(source));
          source.~F();
        } else {
          ::new (to) F*(*std::launder(static_cast<F**>(from)));
        }
      },
      [](void* storage) noexcept {
        if constexpr (kInline<F>)
          Target<F>(storage).~F();
        else
          delete &Target<F>(storage);
      },
  };

  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(storage_, other.storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
  }

  alignas(std::max_align_t) mutable std::byte storage_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace Platform
