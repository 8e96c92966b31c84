// The brick and currency kinds as the tables and records write them: the member's name or
// its number; anything else falls back with one log line.
#include <gtest/gtest.h>

#include "definition/brick_type.h"
#include "definition/currency_type.h"
#include "platform/log.h"

using Client::Data::CurrencyType;
using Client::Data::ToCurrencyType;
using Client::Data::Definition::BrickType;
using Client::Data::Definition::ToBrickType;
using Platform::LogCapture;
using Platform::LogLevel;

TEST(EnumTexts, CurrencyTypeByExactNameOrNumber) {
  LogCapture log;
  EXPECT_EQ(ToCurrencyType("Coin"), CurrencyType::Coin);
  EXPECT_EQ(ToCurrencyType("0"), CurrencyType::Coin);
  EXPECT_EQ(ToCurrencyType("-1"), CurrencyType::Unknown);
  EXPECT_EQ(static_cast<int>(ToCurrencyType("7")), 7);  // the number itself
  EXPECT_EQ(ToCurrencyType(""), CurrencyType::Unknown);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(ToCurrencyType("coin"), CurrencyType::Unknown);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ToCurrencyType Requested value 'coin' was not found. coin"));
}

TEST(EnumTexts, BrickTypeByExactNameOrNumber) {
  LogCapture log;
  EXPECT_EQ(ToBrickType("Ball"), BrickType::Ball);
  EXPECT_EQ(ToBrickType("1"), BrickType::Coin);
  EXPECT_EQ(ToBrickType(""), BrickType::Normal);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(ToBrickType("ball"), BrickType::Normal);
  EXPECT_EQ(ToBrickType("99999999999"), BrickType::Normal);
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.entries()[0].text, "ToBrickType Requested value 'ball' was not found. ball");
}
