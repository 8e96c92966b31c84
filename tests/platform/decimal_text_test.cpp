/*
 * Holds the decimal reader and writers to fixed texts and to the standard library's to_chars and
 * from_chars. Writing is checked for the shortest form that reads back to the same value and for
 * printf-like general and fixed forms. Reading is checked for the value, the number of characters
 * used and the kind of failure. The last test repeats a few of these under a locale with a decimal
 * comma.
 */
#include "platform/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Platform::DecimalRead;
using Platform::ReadDecimal;
using Platform::ShortestText;

// to_chars writes no closing zero, so the end comes from the returned pointer.
std::string LibraryShortest(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The exact texts the save and the game text rely on, whatever the toolchain.
TEST(DecimalText, ShortestGivesTheSavedTexts) {
  // The shorter of the plain and exponent forms is chosen: 0.0001 takes six characters against
  // five for 1e-04, while 0.001 and 1e-03 tie at five. A float widened to double shows the digits
  // of the double, hence the long text for 0.1f.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {0.1, "0.1"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {static_cast<double>(1.25f), "1.25"},
      {1e21, "1e+21"},
      {123456789012345680000.0, "123456789012345683968"},  // whole: written exactly
      {1e22, "1e+22"},
      {0.0001, "1e-04"},  // the shorter form wins
      {0.001, "0.001"},  // a tie goes to the plain form
      {1e-5, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {9007199254740993.0, "9007199254740992"},
      {0.30000000000000004, "0.30000000000000004"},
      {12345.678, "12345.678"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
}

// Against the standard library's own shortest form, where it has one: every power of two
// (where the rounding interval is lopsided) and a spread of doubles and of floats widened
// to doubles, which is what the game writes most.
TEST(DecimalText, ShortestMatchesTheLibraryForm) {
  std::vector<double> values;
  // From the smallest subnormal, 2^-1074, to the largest power a double can hold.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  // A fixed seed, so a failure comes back with the same values on the next run.
  std::mt19937_64 bits(20260101);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over all exponents, unlike random numbers from a range;
    // infinities and NaNs are dropped.
    const double d = std::bit_cast<double>(bits());
    if (std::isfinite(d)) values.push_back(d);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (std::isfinite(f)) values.push_back(static_cast<double>(f));
    // Hundredths from -10000.00 to 10000.00.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits() % 2000001) - 1000000) / 100.0);
  }
  int mismatches = 0;
  for (const double v : values) {
    // The count goes up for every mismatch, but only the first ten are printed.
    if (ShortestText(v) != LibraryShortest(v) && ++mismatches <= 10)
      ADD_FAILURE() << "for " << LibraryShortest(v) << " we wrote " << ShortestText(v);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DecimalText, GeneralAndFixedGiveThePrintfTexts) {
  // Seven significant digits, and the flag picks a capital E. As with printf's %G, an exponent
  // below -4 switches to the exponent form, so 0.00001 changes over and 0.0001 does not.
  EXPECT_EQ(Platform::GeneralText(12345678.0, 7, true), "1.234568E+07");
  EXPECT_EQ(Platform::GeneralText(1.25, 7, true), "1.25");
  EXPECT_EQ(Platform::GeneralText(0.00001, 7, true), "1E-05");
  EXPECT_EQ(Platform::GeneralText(0.0001, 7, false), "0.0001");
  // 2.25 and 3.75 are exact in binary, so these are true ties: 2.2 and 3.8 both end in an even
  // digit.
  EXPECT_EQ(Platform::FixedText(2.25, 1), "2.2");  // the nearest even digit on a tie
  EXPECT_EQ(Platform::FixedText(-3.75, 1), "-3.8");
  EXPECT_EQ(Platform::FixedText(static_cast<double>(std::numeric_limits<float>::max()), 1),
            "340282346638528859811704183484516925440.0");
}

TEST(DecimalText, ReadsWhatTheLibraryReads) {
  const char* texts[] = {"0",      "-0",      "1",      "1.",        ".5",      "-.5",      "3.14159",
                         "1e10",   "1E-10",   "1e+3",   "2.5e",      "7e+",     "12abc",    "1.5.2",
                         "0.1",    "1e308",   "1e309",  "-1e309",    "1e-320",  "1e-400",   "-1e-400",
                         "4.9e-324", "2.4703282292062328e-324", "0.000000000000000000000000000001",
                         "123456789012345678901234567890", "9007199254740993"};
  for (const char* text : texts) {
    const std::string_view view(text);
    // Both start from a value that no text here gives, so an untouched result can be told from a
    // written one.
    double ours = 42, library = 42;
    std::size_t used = 0;
    const DecimalRead read = ReadDecimal(view, ours, &used);
    const auto result = std::from_chars(view.data(), view.data() + view.size(), library, std::chars_format::general);
    SCOPED_TRACE(text);
    if (result.ec == std::errc()) {
      ASSERT_EQ(read, DecimalRead::Ok);
      // Compares the bits, because == would take -0 for 0.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(library));
      // Reading stops at the first character that does not fit: "12abc" uses 2 and "2.5e" uses 3,
      // since an exponent without digits is left out.
      EXPECT_EQ(used, static_cast<std::size_t>(result.ptr - view.data()));
    } else if (result.ec == std::errc::result_out_of_range) {
      // from_chars has one code for both ends of the range, so either of our two answers will do
      // here.
      EXPECT_TRUE(read == DecimalRead::TooLarge || read == DecimalRead::TooSmall);
      EXPECT_EQ(ours, 42) << "the value is left alone";
    } else {
      EXPECT_EQ(read, DecimalRead::Invalid);
    }
  }
}

TEST(DecimalText, ReadsFloatsRoundedOnceAndTellsTheRangeFaults) {
  // Rounded straight to float: through double it would round twice and land one step off.
  float value = 0;
  // The text lies just above the midpoint between 1 and the next float. A double would round it to
  // the midpoint exactly, and the second rounding would then go to the even neighbour, 1.
  ASSERT_EQ(ReadDecimal("1.00000005960464477550", value), DecimalRead::Ok);
  float library = 0;
  const std::string_view twice("1.00000005960464477550");
  std::from_chars(twice.data(), twice.data() + twice.size(), library);
  EXPECT_EQ(value, library);
  EXPECT_EQ(value, std::nextafter(1.0f, 2.0f));

  EXPECT_EQ(ReadDecimal("3.5e38", value), DecimalRead::TooLarge);
  EXPECT_EQ(ReadDecimal("1e-50", value), DecimalRead::TooSmall);
  // A zero stays zero whatever its exponent, so this is not a range fault.
  EXPECT_EQ(ReadDecimal("0e-50", value), DecimalRead::Ok);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(ReadDecimal("+1", value), DecimalRead::Invalid);
  EXPECT_EQ(ReadDecimal(" 1", value), DecimalRead::Invalid);
  EXPECT_EQ(ReadDecimal("0x10", value), DecimalRead::Ok);  // the "0" only
  // Starts at a wrong count to prove that the call writes it.
  std::size_t used = 9;
  ReadDecimal("0x10", value, &used);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(ReadDecimal("inf", value), DecimalRead::Invalid);
}

// A machine set to a language that writes "1,5" still reads and writes "1.5".
TEST(DecimalText, KeepsThePointUnderACommaLocale) {
  const char* chosen = nullptr;
  // Takes the first of these locales that is installed; with none, the test is skipped.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
    if ((chosen = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  double value = 0;
  const DecimalRead read = ReadDecimal("1.5", value);
  const std::string shortest = ShortestText(2.25);
  const std::string fixed = Platform::FixedText(2.5, 1);
  // The locale belongs to the whole process, so it is put back before the checks; the results were
  // gathered while it was in force.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(read, DecimalRead::Ok);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(shortest, "2.25");
  EXPECT_EQ(fixed, "2.5");
}

}  // namespace
