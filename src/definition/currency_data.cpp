/*
 * Gives currency amounts their arithmetic, hash, text and JSON form. Operators between two amounts
 * go through one helper that settles the types before the numbers are touched, while those with a
 * plain int keep the left type. Sums, differences and products are computed in 64 bits and cut
 * back to 32. Division and remainder share one guard that logs and makes the caller keep the left
 * value.
 */
#include "definition/currency_data.h"

#include <limits>

#include "core/extend_method.h"
#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"

namespace Client::Data {
namespace {

// Amounts wrap around like the 32-bit counters they are stored as, without the undefined
// behaviour of signed overflow.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// The number form lets a type without a name be read back by ToCurrencyType.
std::string TypeText(CurrencyType type) {
  if (const auto name = CurrencyTypeName(type)) return std::string(*name);
  return std::to_string(static_cast<int>(type));
}

template <typename Op>
CurrencyData Combine(const CurrencyData& a, const CurrencyData& b, Op op) {
  // The right side is tested first, so Coin 5 plus Unknown 3 stays Coin 5, while Unknown 3 plus
  // Coin 5 gives Empty.
  if (b.currencyType() == CurrencyType::Unknown) return a;
  if (a.currencyType() != b.currencyType()) return CurrencyData::Empty();
  return CurrencyData(a.currencyType(), op(a.value(), b.value()));
}

bool DivisionIsDefined(int a, int b) {
  // The lowest int divided by -1 would be 2147483648, one more than an int holds.
  if (b == 0 || (a == std::numeric_limits<int>::min() && b == -1)) {
    Platform::Log::Error(Platform::Format("CurrencyData cannot divide {0} by {1}", a, b));
    return false;
  }
  return true;
}

}  // namespace

int CurrencyData::GetHashCode() const {
  // Coin is 0, so its hash is the value itself; type 1 with value 100 gives 33 ^ 100 = 69.
  return Wrap(static_cast<std::int64_t>(currency_type_) * 33) ^ value_;
}

std::string CurrencyData::ToString() const { return Platform::Format("{0}, {1}", TypeText(currency_type_), value_); }

void CurrencyData::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("currency_type", TypeText(currency_type_));
  writer.Member("value", value_);
  writer.EndObject();
}

void CurrencyData::LoadFromJsonData(Platform::JsonNode jdata) {
  if (!jdata.isObject()) return;
  // Each member is read on its own: a new type is kept even when the value is absent or refused.
  if (const Platform::JsonNode type = jdata.Find("currency_type")) {
    const auto name = type.AsString();
    // When the node yields no string, its raw text is parsed instead, which lets a bare number
    // name the type.
    currency_type_ = ToCurrencyType(name ? std::string(*name) : type.Text());
  }
  if (const Platform::JsonNode value = jdata.Find("value")) {
    if (const auto number = value.AsInt()) {
      value_ = *number;
    } else {
      Platform::Log::Error(Platform::Format("CurrencyData value is not a whole number: {0}", value.Text()));
    }
  }
}

CurrencyData& CurrencyData::operator++() {
  // Widened before adding, so 2147483647 becomes -2147483648.
  value_ = Wrap(static_cast<std::int64_t>(value_) + 1);
  return *this;
}
CurrencyData CurrencyData::operator++(int) {
  CurrencyData before = *this;
  ++*this;
  return before;
}
CurrencyData& CurrencyData::operator--() {
  value_ = Wrap(static_cast<std::int64_t>(value_) - 1);
  return *this;
}
CurrencyData CurrencyData::operator--(int) {
  CurrencyData before = *this;
  --*this;
  return before;
}

CurrencyData operator+(const CurrencyData& a, const CurrencyData& b) {
  return Combine(a, b, [](int x, int y) { return Wrap(static_cast<std::int64_t>(x) + y); });
}
CurrencyData operator-(const CurrencyData& a, const CurrencyData& b) {
  return Combine(a, b, [](int x, int y) { return Wrap(static_cast<std::int64_t>(x) - y); });
}
CurrencyData operator*(const CurrencyData& a, const CurrencyData& b) {
  // The product of two ints fits in 64 bits; 65536 * 65536 is 2^32, which wraps to 0.
  return Combine(a, b, [](int x, int y) { return Wrap(static_cast<std::int64_t>(x) * y); });
}
CurrencyData operator/(const CurrencyData& a, const CurrencyData& b) {
  return Combine(a, b, [](int x, int y) { return DivisionIsDefined(x, y) ? x / y : x; });
}
CurrencyData operator%(const CurrencyData& a, const CurrencyData& b) {
  return Combine(a, b, [](int x, int y) { return DivisionIsDefined(x, y) ? x % y : x; });
}

// No type check with a plain int: an Unknown amount stays Unknown, but its value still changes.
CurrencyData operator+(const CurrencyData& a, int b) {
  return CurrencyData(a.currencyType(), Wrap(static_cast<std::int64_t>(a.value()) + b));
}
CurrencyData operator-(const CurrencyData& a, int b) {
  return CurrencyData(a.currencyType(), Wrap(static_cast<std::int64_t>(a.value()) - b));
}
CurrencyData operator*(const CurrencyData& a, int b) {
  return CurrencyData(a.currencyType(), Wrap(static_cast<std::int64_t>(a.value()) * b));
}
CurrencyData operator/(const CurrencyData& a, int b) {
  return CurrencyData(a.currencyType(), DivisionIsDefined(a.value(), b) ? a.value() / b : a.value());
}

}  // namespace Client::Data
