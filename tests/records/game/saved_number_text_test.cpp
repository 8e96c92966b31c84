/*
 * Pins how game numbers are written as text and that the text reads back through the ExtendMethod
 * parsers. Floats keep seven significant digits, tile positions one decimal per axis, and a
 * negative zero loses its sign in both.
 */
#include "records/game/saved_number_text.h"

#include <gtest/gtest.h>

#include "core/extend_method.h"

namespace {

using namespace Client::Info::Game;

TEST(GeneralNumberText, SevenSignificantDigitsWithoutTrailingZeros) {
  const struct {
    float value;
    // Plain notation runs from 0.0001 to 9999999; 0.00001 and 1e7 already take an exponent.
    const char* text;
  } cases[] = {
      {0.f, "0"},           {-0.f, "0"},          {1.25f, "1.25"},        {-2.5f, "-2.5"},
      {3.f, "3"},           {0.1f, "0.1"},        {1.0f / 3, "0.3333333"}, {123456.7f, "123456.7"},
      {1234567.f, "1234567"}, {9999999.f, "9999999"}, {12345678.f, "1.234568E+07"}, {1e7f, "1E+07"},
      {0.0001f, "0.0001"},  {0.00001f, "1E-05"},  {0.000012345f, "1.2345E-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.value;
    // And the text reads back (to the digits kept) through the parser the load uses.
    EXPECT_FLOAT_EQ(Client::ExtendMethod::ToFloat(GeneralNumberText(c.value)), std::stof(c.text)) << c.text;
  }
}

TEST(TilePosText, OneDecimalEach) {
  EXPECT_EQ(TilePosText({3, 7}), "(3.0, 7.0)");
  EXPECT_EQ(TilePosText({0, -0.f}), "(0.0, 0.0)");
  // 1.25 is exact in binary, a tie between 1.2 and 1.3, and the even digit wins.
  EXPECT_EQ(TilePosText({1.25f, 10.04f}), "(1.2, 10.0)");
  EXPECT_EQ(Client::ExtendMethod::ToVector2(TilePosText({3, 7})), (Platform::Vec2{3, 7}));
}

}  // namespace
