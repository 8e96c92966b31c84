/*
 * Checks an amount tagged with its currency: arithmetic between two amounts or with a plain
 * number, then its text, hash and JSON forms. Operands of different currencies do not combine, and
 * a zero divisor leaves the left side as it was and logs. Loading from JSON changes an existing
 * object field by field, so the loading steps in the last test build on one another.
 */
#include "definition/currency_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log.h"

using Client::Data::CurrencyData;
using Client::Data::CurrencyType;

TEST(CurrencyData, ArithmeticCombinesLikeWithLike) {
  const CurrencyData five(CurrencyType::Coin, 5);
  EXPECT_EQ(five + CurrencyData::Empty(), five);
  // Not symmetric with the line above: an empty left side stays empty, while an empty right side
  // leaves the left one alone.
  EXPECT_EQ(CurrencyData::Empty() + five, CurrencyData::Empty());
  EXPECT_EQ(CurrencyData(CurrencyType::Coin, 7) % CurrencyData(CurrencyType::Coin, 3), CurrencyData(CurrencyType::Coin, 1));
  // Subtraction is not clamped at zero: 5 - 8 gives -3.
  EXPECT_EQ(five - CurrencyData(CurrencyType::Coin, 8), CurrencyData(CurrencyType::Coin, -3));
  EXPECT_EQ(five * CurrencyData(CurrencyType::Coin, 2), CurrencyData(CurrencyType::Coin, 10));
  EXPECT_EQ(five / CurrencyData(CurrencyType::Coin, 2), CurrencyData(CurrencyType::Coin, 2));
  EXPECT_EQ(five + CurrencyData(CurrencyType::Max, 2), CurrencyData::Empty());  // different currencies
  EXPECT_EQ(five + 3, CurrencyData(CurrencyType::Coin, 8));
  EXPECT_EQ(five - 3, CurrencyData(CurrencyType::Coin, 2));
  EXPECT_EQ(five * 3, CurrencyData(CurrencyType::Coin, 15));
  EXPECT_EQ(five / 2, CurrencyData(CurrencyType::Coin, 2));
  CurrencyData counter = five;
  // Postfix hands back the old 5 and leaves 6; the prefix step then makes 7 and the decrement
  // returns to 6.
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
  // One entry for each of the three divisions above, the remainder included.
  EXPECT_EQ(log.entries().size(), 3u);
}

TEST(CurrencyData, TextHashAndJson) {
  const CurrencyData hundred(CurrencyType::Coin, 100);
  EXPECT_EQ(hundred.ToString(), "Coin, 100");
  EXPECT_EQ(hundred.GetHashCode(), 100);
  // The type's part of the hash is combined with the amount by exclusive or, so this comes to 32.
  EXPECT_EQ(CurrencyData(CurrencyType::Max, 1).GetHashCode(), 33 ^ 1);
  // A value outside the named currencies is written as its number.
  EXPECT_EQ(CurrencyData(static_cast<CurrencyType>(9), 1).ToString(), "9, 1");
  EXPECT_EQ(hundred.SaveToJsonData().dump(), R"({"currency_type":"Coin","value":100})");

  CurrencyData loaded;
  loaded.LoadFromJsonData(nlohmann::ordered_json::parse(R"({"currency_type":"Coin","value":42})"));
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 42));
  loaded.LoadFromJsonData(nlohmann::ordered_json());  // absent: nothing changes
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 42));
  // Without a currency_type the Coin loaded earlier stays, and just the amount is replaced.
  loaded.LoadFromJsonData(nlohmann::ordered_json::parse(R"({"value":7})"));
  EXPECT_EQ(loaded, CurrencyData(CurrencyType::Coin, 7));

  Platform::LogCapture log;
  // The two bad fields behave differently: a name in the wrong case turns the type into Unknown,
  // while a value that is not a number leaves the 7 from the previous load.
  loaded.LoadFromJsonData(nlohmann::ordered_json::parse(R"({"currency_type":"coin","value":"x"})"));
  EXPECT_EQ(loaded.currencyType(), CurrencyType::Unknown);
  EXPECT_EQ(loaded.value(), 7);
  EXPECT_TRUE(log.ContainsText("ToCurrencyType "));
}
