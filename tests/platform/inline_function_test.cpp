// The tweens' callable: a small capture lives inside, a large one on the heap, and both
// behave as std::function does through copies, moves, swaps and resets: each copy calls
// its own captures, and every capture made is destroyed exactly once.
#include "platform/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace Platform {
namespace {

struct Counts {
  int made = 0;
  int destroyed = 0;
};

// A capture that counts its lives; `Padding` bytes make it small or large.
template <std::size_t Padding>
struct Tracked {
  Counts* counts;
  int value;
  std::array<char, Padding> padding{};
  Tracked(Counts* c, int v) : counts(c), value(v) { ++counts->made; }
  Tracked(const Tracked& o) : counts(o.counts), value(o.value) { ++counts->made; }
  Tracked(Tracked&& o) noexcept : counts(o.counts), value(o.value) { ++counts->made; }
  ~Tracked() { ++counts->destroyed; }
  int operator()(int x) const { return value + x; }
};

template <typename T>
class InlineFunctionTest : public ::testing::Test {};
using Sizes = ::testing::Types<Tracked<8>, Tracked<200>>;  // inside, and on the heap
TYPED_TEST_SUITE(InlineFunctionTest, Sizes);

TYPED_TEST(InlineFunctionTest, CopiesMovesAndSwapsKeepEachCaptureAndDestroyItOnce) {
  Counts counts;
  {
    InlineFunction<int(int)> a = TypeParam(&counts, 10);
    InlineFunction<int(int)> b = a;  // a copy of its own
    EXPECT_EQ(a(1), 11);
    EXPECT_EQ(b(2), 12);
    InlineFunction<int(int)> c = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(c(3), 13);
    InlineFunction<int(int)> d = TypeParam(&counts, 100);
    c.swap(d);
    EXPECT_EQ(c(0), 100);
    EXPECT_EQ(d(0), 10);
    d = c;  // the old capture of d goes
    EXPECT_EQ(d(1), 101);
    c = nullptr;
    EXPECT_FALSE(c);
    EXPECT_THROW(c(0), std::bad_function_call);
    c = std::move(d);
    EXPECT_EQ(c(5), 105);
  }
  EXPECT_GT(counts.made, 0);
  EXPECT_EQ(counts.made, counts.destroyed);
}

TEST(InlineFunction, AnEmptyStdFunctionOrPointerReadsAsEmpty) {
  EXPECT_FALSE(InlineFunction<void()>(std::function<void()>{}));
  void (*none)() = nullptr;
  EXPECT_FALSE(InlineFunction<void()>(none));
  EXPECT_FALSE(InlineFunction<void()>(nullptr));
  int calls = 0;
  const std::function<void()> held = [&calls] { ++calls; };
  InlineFunction<void()> wrapped = held;
  wrapped();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Platform
