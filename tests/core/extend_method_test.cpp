/*
 * Exercises the ExtendMethod helpers for parsing, text, units, shuffling, layers and alignment. A
 * conversion is judged twice, by the value it returns and by what a LogCapture recorded meanwhile,
 * because the fallback alone cannot tell "0" from refused text. The policies differ: number and
 * Boolean parsing logs an error, colours log a warning, vectors and empty text stay silent.
 * Shuffle takes no engine argument, so its tests control the draws by constructing a seeded
 * Platform::Engine first, and the state of that engine carries from one draw to the next.
 */
#include "core/extend_method.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/engine.h"
#include "platform/log.h"

using Client::ExtendMethod;
using Platform::LogCapture;
using Platform::LogLevel;

TEST(ExtendMethodToInt, ParsesDecimalIntegers) {
  const struct { const char* text; std::int32_t expected; } cases[] = {
      {"12", 12}, {"-7", -7}, {"+7", 7}, {"  42 \t", 42}, {"0", 0},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    // A new capture for each text keeps a line logged by one case from being counted against the
    // next.
    LogCapture log;
    EXPECT_EQ(ExtendMethod::ToInt(c.text), c.expected) << c.text;
    EXPECT_TRUE(log.entries().empty()) << c.text;
  }
}

TEST(ExtendMethodToInt, BadTextGivesZeroAndOneErrorNamingTheText) {
  // The list mixes malformed text with 2147483648, which is well formed but one past the largest
  // 32-bit value; both kinds must end in the same zero and single error.
  for (const char* text : {"1x", "1.5", "abc", "+-3", "- 3", "2147483648", "1 2", "+"}) {
    LogCapture log;
    EXPECT_EQ(ExtendMethod::ToInt(text), 0) << text;
    // This has to be an ASSERT: the lines below index entries()[0], which does not exist if
    // nothing was logged.
    ASSERT_EQ(log.entries().size(), 1u) << text;
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    const std::string& line = log.entries()[0].text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the next check compares the tail of the line with the input.
    EXPECT_EQ(line.rfind("ToInt ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - std::string(text).size()), text) << line;
  }
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToInt("1x"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ToInt Input string was not in a correct format. 1x"));
}

TEST(ExtendMethodToInt, EmptyTextIsSilentZero) {
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToInt(""), 0);
  // A default string_view has a null data pointer as well as zero length, so this also covers a
  // converter that would read through the pointer.
  EXPECT_EQ(ExtendMethod::ToInt(std::string_view()), 0);
  EXPECT_EQ(ExtendMethod::ToLong(""), 0);
  EXPECT_EQ(ExtendMethod::ToFloat(""), 0);
  EXPECT_EQ(ExtendMethod::ToDouble(""), 0);
  EXPECT_FALSE(ExtendMethod::ToBool(""));
  EXPECT_TRUE(log.entries().empty());
}

TEST(ExtendMethodToLong, HoldsSixtyFourBits) {
  EXPECT_EQ(ExtendMethod::ToLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ExtendMethod::ToLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  LogCapture log;
  // The text is 2^63, one more than the 64-bit maximum, and must give zero instead of wrapping to
  // the minimum or stopping at the maximum.
  EXPECT_EQ(ExtendMethod::ToLong("9223372036854775808"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, "ToLong Value was either too large or too small for an Int64. 9223372036854775808"), 1u);
}

TEST(ExtendMethodToFloat, ParsesTableNumbersWhateverTheLocale) {
  const struct { const char* text; double expected; } cases[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"+3", 3}, {" 12.0 ", 12}, {".5", 0.5}, {"5.", 5},
      {"1e3", 1000}, {"2.5E-1", 0.25}, {"1e-60", 0},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat(c.text), static_cast<float>(c.expected)) << c.text;
    EXPECT_DOUBLE_EQ(ExtendMethod::ToDouble(c.text), c.text == std::string("1e-60") ? 1e-60 : c.expected) << c.text;
    EXPECT_TRUE(log.entries().empty()) << c.text;
  }
}

TEST(ExtendMethodToFloat, RefusesWhatIsNotAFiniteNumber) {
  // 1e40 is a valid double but exceeds the float maximum of about 3.4e38, so overflow is an error
  // here although underflow to zero is accepted. The comma in 1,5 is refused too, neither read as
  // a decimal point nor skipped.
  for (const char* text : {"1,5", "abc", "nan", "inf", "-Infinity", "1.5f", "1e40", "0x10", "--1"}) {
    LogCapture log;
    EXPECT_EQ(ExtendMethod::ToFloat(text), 0.f) << text;
    ASSERT_EQ(log.entries().size(), 1u) << text;
    EXPECT_EQ(log.entries()[0].text.rfind("ToFloat ", 0), 0u);
  }
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToDouble("1e400"), 0.0);
  EXPECT_TRUE(log.ContainsText("ToDouble Value was either too large or too small for a Double. 1e400"));
}

TEST(ExtendMethodToBool, AnyLetterCase) {
  LogCapture log;
  EXPECT_TRUE(ExtendMethod::ToBool("True"));
  EXPECT_TRUE(ExtendMethod::ToBool("TRUE"));
  EXPECT_TRUE(ExtendMethod::ToBool(" true "));
  EXPECT_FALSE(ExtendMethod::ToBool("fAlSe"));
  // The silence check must stand before the refused texts, since the same capture goes on to
  // collect their two errors.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(ExtendMethod::ToBool("yes"));
  EXPECT_FALSE(ExtendMethod::ToBool("1"));
  EXPECT_EQ(log.Count(LogLevel::Error, "ToBool String 'yes' was not recognized as a valid Boolean. yes"), 1u);
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(ExtendMethodVectors, ParenthesesOptionalExtraComponentsIgnored) {
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToVector2("(1.5, 2)"), Platform::Vec2(1.5f, 2));
  EXPECT_EQ(ExtendMethod::ToVector2("1.5,2"), Platform::Vec2(1.5f, 2));
  EXPECT_EQ(ExtendMethod::ToVector2("(3,4)"), Platform::Vec2(3, 4));
  EXPECT_EQ(ExtendMethod::ToVector2("3,4,5"), Platform::Vec2(3, 4));
  EXPECT_EQ(ExtendMethod::ToVector3("(1,2,3)"), Platform::Vec3(1, 2, 3));
  // The extra parentheses keep the macro from splitting the braced value at its commas; the
  // preprocessor respects round brackets but not braces.
  EXPECT_EQ(ExtendMethod::ToVector4("1,2,3,4"), (Client::Vector4{1, 2, 3, 4}));
  EXPECT_EQ(ExtendMethod::ToQuaternion("(0,0,0.5,1)"), (Client::Quaternion{0, 0, 0.5f, 1}));
  EXPECT_TRUE(log.entries().empty());
}

// A bad component such as the x in "3,x" must leave no log line, although ToFloat logs when given
// bad text directly. One bad or absent component discards the whole value: the 3 is not kept.
// Quaternions fall back to identity.
TEST(ExtendMethodVectors, AnyFailureGivesTheFallbackSilently) {
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToVector2("3"), Platform::Vec2());
  EXPECT_EQ(ExtendMethod::ToVector2("3,x"), Platform::Vec2());
  EXPECT_EQ(ExtendMethod::ToVector2(""), Platform::Vec2());
  EXPECT_EQ(ExtendMethod::ToVector3("(1,2)"), Platform::Vec3());
  EXPECT_EQ(ExtendMethod::ToVector4("1,2,3"), Client::Vector4{});
  EXPECT_EQ(ExtendMethod::ToQuaternion("1,2,3"), Client::Quaternion::identity());
  EXPECT_EQ(ExtendMethod::ToQuaternion("a,b,c,d"), Client::Quaternion::identity());
  EXPECT_TRUE(log.entries().empty());
}

// In the short form each digit is doubled, so #0f0 becomes 00ff00. With eight digits the last pair
// is alpha: 80 is 128, giving 128/255. Five digits match no accepted form and yield white with a
// warning.
TEST(ExtendMethodColor, HtmlFormsAndNames) {
  LogCapture log;
  EXPECT_EQ(ExtendMethod::ToColor("#FF0000"), Platform::Color::FromHex(0xff0000));
  EXPECT_EQ(ExtendMethod::ToColor("#0f0"), Platform::Color::FromHex(0x00ff00));
  EXPECT_EQ(ExtendMethod::ToColor("#00000080"), Platform::Color::FromHex(0x000000, 128 / 255.f));
  EXPECT_EQ(ExtendMethod::ToColor("Orange"), Platform::Color::FromHex(0xffa500));
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(ExtendMethod::ToColor("#12345"), Platform::Color::White());
  EXPECT_EQ(ExtendMethod::ToColor("not a colour"), Platform::Color::White());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not parsing Color #12345"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not parsing Color not a colour"));
}

TEST(ExtendMethodText, SafeStringAndSnakeCase) {
  EXPECT_EQ(ExtendMethod::ToSafeString(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(ExtendMethod::ToSafeString("x"), "x");
  // An underscore goes before each capital except a leading one, with no special treatment of
  // runs, so ABC becomes a_b_c.
  const struct { const char* text; const char* expected; } cases[] = {
      {"BallData", "ball_data"}, {"Avatar", "avatar"}, {"StageData", "stage_data"},
      {"", ""}, {"ABC", "a_b_c"}, {"already_snake", "already_snake"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendMethod::ToSnakeCase(c.text), c.expected) << c.text;
}

TEST(ExtendMethodUnits, ConvertToUnitText) {
  // Below a thousand, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The unit is
  // picked before rounding, so 999.5 shows as 1000 without a K, and 999999, divided to 999.999,
  // shows as 1000.00K instead of moving up to M.
  const struct { double value; const char* expected; } cases[] = {
      {999, "999"}, {999.5, "1000"}, {998.5, "998"}, {2.5, "2"}, {3.5, "4"}, {0, "0"}, {-12, "-12"},
      {1000, "1.00K"}, {1500, "1.50K"}, {1234567, "1.23M"}, {2500000, "2.50M"}, {999999, "1000.00K"},
      {1125, "1.13K"},  // halves of the shown digit round away from zero
      {999.99999999999994, "1.00K"},  // within a few units in the last place of a thousand
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendMethod::ConvertToUnitText(c.value), c.expected) << c.value;
  // ZZ, at the 34th power of a thousand, is the last unit; one power further the text switches to
  // an exponent.
  EXPECT_EQ(ExtendMethod::ConvertToUnitText(std::pow(1000.0, 34)), "1.00ZZ");
  EXPECT_EQ(ExtendMethod::ConvertToUnitText(std::pow(1000.0, 35)), "1.00E+105");
}

TEST(ExtendMethodUnits, LargestAndNonFiniteValuesEnd) {
  // The search for the power of a thousand must stop even where the powers overflow.
  EXPECT_EQ(ExtendMethod::ConvertToUnitText(std::numeric_limits<double>::max()), "179.77E+306");
  // Infinity stays infinite however often it is divided, and NaN compares false with everything,
  // so neither can end a search by magnitude.
  EXPECT_EQ(ExtendMethod::ConvertToUnitText(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(ExtendMethod::ConvertToUnitText(std::nan("")), "NaN");
}

TEST(ExtendMethodUnits, CompareDoubleUlps) {
  // nextafter gives the adjacent double, exactly one representable step above 1.0, so a tolerance
  // of 1 makes the pair equal and 0 does not.
  const double one_up = std::nextafter(1.0, 2.0);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, 1.0, 0), 0);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, one_up, 1), 0);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(one_up, 1.0, 0), 1);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, one_up, 0), -1);
  // The two zeros have different bit patterns, yet they must compare equal even with no tolerance.
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(0.0, -0.0, 0), 0);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(1.0, -1.0, 4), 1);
  EXPECT_EQ(ExtendMethod::CompareDoubleUlps(-2.0, -1.0, 4), -1);
}

TEST(ExtendMethodShuffle, SameSeedSameOrderAndAPermutation) {
  const auto shuffled = [](std::uint64_t seed) {
    // The engine lives only as long as this call, so each run starts from the beginning of its
    // seed's sequence; sharing one engine would make the second shuffle continue the first.
    Platform::Engine engine(seed);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    ExtendMethod::Shuffle(list);
    return list;
  };
  const auto a = shuffled(7);
  EXPECT_EQ(a, shuffled(7));
  auto sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  // Sorting a copy back to 0 to 9 shows that no element was lost or duplicated.
  EXPECT_EQ(sorted, expected);
  // Ten elements have 10! orders; three seeds all landing on the same one means no shuffle.
  EXPECT_FALSE(a == shuffled(8) && a == shuffled(9));
}

TEST(ExtendMethodShuffle, DrawsOncePerElementFromTheWholeList) {
  Platform::Engine engine(3);
  std::vector<int> list{0, 1, 2, 3};
  // A separate source with the engine's seed replays the expected draws. Each index swaps with a
  // partner from the whole list, 0 to 3, not just from the part still ahead; narrowing that range
  // would change the order a seed produces.
  Platform::RandomSource replay(3);
  std::vector<int> expected = list;
  for (std::size_t i = 0; i < expected.size(); ++i)
    std::swap(expected[i], expected[static_cast<std::size_t>(replay.Range(0, 4))]);
  ExtendMethod::Shuffle(list);
  EXPECT_EQ(list, expected);
  // Both generators must now stand at the same point, which catches a surplus or missing draw even
  // if the list came out right.
  EXPECT_EQ(engine.random().Next(), replay.Next());  // no extra draws
}

TEST(ExtendMethodShuffle, WithoutAnEngineLogsAndLeavesTheList) {
  LogCapture log;
  std::vector<int> list{1, 2, 3};
  ExtendMethod::Shuffle(list);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.ContainsText("Shuffle "));
  std::vector<int> empty;
  Platform::Engine engine(1);
  // There is no expectation after this call: an empty list with a live engine simply has to
  // return.
  ExtendMethod::Shuffle(empty);
}

TEST(ExtendMethodLayers, SetsEveryDescendantButNotTheObject) {
  Platform::Engine engine(1);
  auto& root = engine.CreateGameObject("root");
  auto& child = engine.CreateGameObject("child", &root);
  auto& grandchild = engine.CreateGameObject("grandchild", &child);
  // This object has no parent, so it shows that the layer change stays within the subtree of root.
  auto& other = engine.CreateGameObject("other");
  ExtendMethod::SetChildLayerAll(&root, 5);
  EXPECT_EQ(root.layer(), 0);
  EXPECT_EQ(child.layer(), 5);
  EXPECT_EQ(grandchild.layer(), 5);
  EXPECT_EQ(other.layer(), 0);
  LogCapture log;
  ExtendMethod::SetChildLayerAll(nullptr, 5);
  EXPECT_TRUE(log.ContainsText("SetChildLayerAll "));
}

TEST(ExtendMethodAlignment, RowsColumnsAndOrientation) {
  using Client::TextAnchor;
  // Anchors are numbered row by row, three to a row, so the remainder gives the column and the
  // range gives the row: 5 is right and middle.
  for (int v = 0; v <= 8; ++v) {
    const auto a = static_cast<TextAnchor>(v);
    EXPECT_EQ(ExtendMethod::IsLeft(a), v % 3 == 0) << v;
    EXPECT_EQ(ExtendMethod::IsCenter(a), v % 3 == 1) << v;
    EXPECT_EQ(ExtendMethod::IsRight(a), v % 3 == 2) << v;
    EXPECT_EQ(ExtendMethod::IsUpper(a), v < 3) << v;
    EXPECT_EQ(ExtendMethod::IsMiddle(a), v >= 3 && v < 6) << v;
    EXPECT_EQ(ExtendMethod::IsLower(a), v >= 6) << v;
  }
  // In C++ -3 % 3 is 0, so a bare remainder test would call this undefined value left; the range
  // has to be checked as well.
  EXPECT_FALSE(ExtendMethod::IsLeft(static_cast<TextAnchor>(-3)));
  using Client::ScreenOrientation;
  EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::PortraitUpsideDown), ScreenOrientation::Portrait);
  EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::LandscapeRight), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(ExtendMethod::Normalize(ScreenOrientation::AutoRotation), ScreenOrientation::Portrait);
  EXPECT_EQ(ExtendMethod::Normalize(static_cast<ScreenOrientation>(42)), ScreenOrientation::Portrait);
}
