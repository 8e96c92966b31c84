/*
 * Checks CurrencyData, an amount tied to a currency type, through its operators, its text and hash
 * forms, and its JSON round trip. Operators work on values and report mismatched types by
 * returning Empty, while a zero divisor is logged and leaves the amount alone. Loading works field
 * by field on an existing object, so what was there before shows through wherever the JSON gives
 * nothing usable.
 */
#include "definition/currency_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/json_text.h"
#include "platform/log.h"

using Client::Data::CurrencyData;
using Client::Data::CurrencyType;

TEST(CurrencyData, ArithmeticCombinesLikeWithLike) {
  const CurrencyData five(CurrencyType::Coin, 5);
  // Empty is neutral on the right but not on the left: five plus Empty stays five, while Empty
  // plus five stays Empty.
  EXPECT_EQ(five + CurrencyData::Empty(), five);
  EXPECT_EQ(CurrencyData::Empty() + five, CurrencyData::Empty());
  EXPECT_EQ(CurrencyData(CurrencyType::Coin, 7) % CurrencyData(CurrencyType::Coin, 3), CurrencyData(CurrencyType::Coin, 1));
  // Subtraction does not stop at zero: 5 - 8 is kept as -3.
  EXPECT_EQ(five - CurrencyData(CurrencyType::Coin, 8), CurrencyData(CurrencyType::Coin, -3));
  EXPECT_EQ(five * CurrencyData(CurrencyType::Coin, 2), CurrencyData(CurrencyType::Coin, 10));
  EXPECT_EQ(five / CurrencyData(CurrencyType::Coin, 2), CurrencyData(CurrencyType::Coin, 2));
  EXPECT_EQ(five + CurrencyData(CurrencyType::Max, 2), CurrencyData::Empty());  // different currencies
  EXPECT_EQ(five + 3, CurrencyData(CurrencyType::Coin, 8));
  EXPECT_EQ(five - 3, CurrencyData(CurrencyType::Coin, 2));
  EXPECT_EQ(five * 3, CurrencyData(CurrencyType::Coin, 15));
  EXPECT_EQ(five / 2, CurrencyData(CurrencyType::Coin, 2));
  CurrencyData counter = five;
  // The postfix form returns the old 5 and leaves 6, so the following prefix steps give 7 and then
  // 6.
  EXPECT_EQ(counter++, five);
  EXPECT_EQ(++counter, CurrencyData(CurrencyType::Coin, 7));
  EXPECT_EQ(--counter, CurrencyData(CurrencyType::Coin, 6));
  EXPECT_EQ(static_cast<int>(counter), 6);
  EXPECT_TRUE(CurrencyData::Empty().isInvalid());
  EXPECT_TRUE(five.IsEqualType(CurrencyType::Coin));
  EXPECT_FALSE(five.IsEqualType(CurrencyData::Empty()));
  EXPECT_NE(five, CurrencyData(CurrencyType::Coin, 6));
}

TEST(CurrencyData, DivisionByZeroLeavesTheAmount) {
  Platform::LogCapture log;
  const CurrencyData five(CurrencyType::Coin, 5);
  EXPECT_EQ(five / CurrencyData(CurrencyType::Coin, 0), five);
  EXPECT_EQ(five % CurrencyData(CurrencyType::Coin, 0), five);
  EXPECT_EQ(five / 0, five);
  // Each of the three zero divisors, typed or plain, logs exactly one line.
  EXPECT_EQ(log.entries().size(), 3u);
}

TEST(CurrencyData, TextHashAndJson) {
  const CurrencyData hundred(CurrencyType::Coin, 100);
  EXPECT_EQ(hundred.ToString(), "Coin, 100");
  EXPECT_EQ(hundred.GetHashCode(), 100);
  // The type's share is combined with the amount by exclusive or. Coin contributes 0, so 100
  // hashes to 100; Max contributes 33, and 33 ^ 1 is 32.
  EXPECT_EQ(CurrencyData(CurrencyType::Max, 1).GetHashCode(), 33 ^ 1);
  EXPECT_EQ(CurrencyData(static_cast<CurrencyType>(9), 1).ToString(), "9, 1");
  Platform::JsonTextWriter writer;
  hundred.SaveToJsonData(writer);
  EXPECT_EQ(writer.Finish(), R"({"currency_type":"Coin","value":100})");

  // The document is returned by value, so each use takes root() and loads within one statement,
  // while the temporary is still alive.
  const auto read = [](std::string_view text) { return Platform::JsonDocument::Read(text).value(); };
  CurrencyData loaded;
  loaded.LoadFromJsonData(read(R"({"currency_type":"Coin","value":42})").root());
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 42));
  loaded.LoadFromJsonData(Platform::JsonNode());  // absent: nothing changes
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 42));
  loaded.LoadFromJsonData(read(R"({"value":7})").root());
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 7));
}

// A broken amount is logged and changes only what could be read.
TEST(CurrencyData, BrokenAmountsKeepWhatCannotBeRead) {
  // The two fields fail differently: an unknown type name overwrites the type with Unknown, while
  // an unreadable value keeps the old 7. The whole-number range is that of int, so 2147483648 is
  // refused and -2147483648 is accepted.
  const struct {
    const char* text;
    CurrencyData expected;  // loaded over Coin, 7
    const char* logged;     // a fragment of the error, or none
  } cases[] = {
      {R"({"currency_type":"coin","value":"x"})", CurrencyData(CurrencyType::Unknown, 7), "ToCurrencyType "},
      {R"({"value":"12"})", CurrencyData(CurrencyType::Coin, 7), "not a whole number: \"12\""},
      {R"({"value":1.5})", CurrencyData(CurrencyType::Coin, 7), "not a whole number: 1.5"},
      {R"({"value":2147483648})", CurrencyData(CurrencyType::Coin, 7), "not a whole number: 2147483648"},
      {R"({"value":-2147483648})", CurrencyData(CurrencyType::Coin, std::numeric_limits<int>::min()), nullptr},
      {R"({"value":null})", CurrencyData(CurrencyType::Coin, 7), "not a whole number: null"},
      {R"([1, 2])", CurrencyData(CurrencyType::Coin, 7), nullptr},
      // A number names the type by its value: an undefined type is written so (ToString).
      {R"({"currency_type":3})", CurrencyData(static_cast<CurrencyType>(3), 7), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting each case from Coin, 7 makes a field that was left alone visible in the result.
    CurrencyData loaded(CurrencyType::Coin, 7);
    Platform::LogCapture log;
    loaded.LoadFromJsonData(Platform::JsonDocument::Read(c.text).value().root());
    EXPECT_EQ(loaded, c.expected);
    if (c.logged) {
      EXPECT_TRUE(log.ContainsText(c.logged));
    } else {
      EXPECT_TRUE(log.entries().empty());
    }
  }
}
