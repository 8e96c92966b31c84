// ExtendMethod's text parsers: numbers, yes and no, enums, vectors and colours, as the
// tables and the saved records write them. The number texts are in
// extend_method_number_text.cpp, the object and layout helpers in extend_method_layout.cpp.
#include "core/extend_method.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/decimal_text.h"

namespace Client {
namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";

// White space as the number parsers of the stored files accept it around a value.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it lives no longer than they do. A text of
// blanks alone becomes empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Either the value or the reason it could not be read.
template <typename T>
struct Parsed {
  std::optional<T> value;
  // A view, so its characters must outlive the result: the number parsers hand in literals, and
  // ParseEnum keeps its built message in a thread-local string.
  std::string_view failure;
};

// A decimal integer with optional blanks around it and an optional sign.
template <typename T>
Parsed<T> ParseInteger(std::string_view text, std::string_view overflow) {
  std::string_view body = Trim(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // A lone sign ends up here too, because the sign has already been taken off.
  if (body.empty()) return {std::nullopt, kBadFormat};
  for (const char c : body)
    if (!IsDigit(c)) return {std::nullopt, kBadFormat};
  // Parse the magnitude as unsigned so that the most negative value still fits.
  std::uint64_t magnitude = 0;
  // Only digits are left at this point, so the one way to fail is a number beyond 64 bits, which
  // is reported as overflow and not as bad format.
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (error == std::errc::result_out_of_range || end != body.data() + body.size())
    return {std::nullopt, overflow};
  using Limits = std::numeric_limits<T>;
  const auto max_positive = static_cast<std::uint64_t>(Limits::max());
  if (!negative) {
    if (magnitude > max_positive) return {std::nullopt, overflow};
    return {static_cast<T>(magnitude), {}};
  }
  // The negative side reaches one further than the positive: for Int32 the largest value is
  // 2147483647, yet "-2147483648" is accepted and "-2147483649" is not.
  if (magnitude > max_positive + 1) return {std::nullopt, overflow};
  // The lowest value is returned directly because its magnitude does not fit in T, so the cast and
  // negation below would not be a plain sign change for it.
  if (magnitude == max_positive + 1) return {Limits::min(), {}};
  return {static_cast<T>(-static_cast<T>(magnitude)), {}};
}

// A decimal number with an optional fraction and exponent. Infinity and NaN are refused: a
// balance value that is not a number would poison every sum it enters.
template <typename T>
Parsed<T> ParseReal(std::string_view text, std::string_view overflow) {
  std::string_view body = Trim(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // The sign is gone by now, so this refuses a second sign as well as words such as "inf" and
  // "nan" before the decimal reader sees them. A leading point, as in ".5", is let through.
  if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) return {std::nullopt, kBadFormat};
  T value{};
  std::size_t used = 0;
  const Platform::DecimalRead read = Platform::ReadDecimal(body, value, &used);
  // The number has to fill the whole trimmed text. This is tested before the range, so a malformed
  // text is reported as bad format even if its number would also be too large.
  if (read == Platform::DecimalRead::Invalid || used != body.size())
    return {std::nullopt, kBadFormat};
  if (read == Platform::DecimalRead::TooLarge) return {std::nullopt, overflow};
  if (read == Platform::DecimalRead::TooSmall) value = 0;  // too small to hold is zero
  // The sign is applied last, so "-0" gives negative zero.
  return {negative ? -value : value, {}};
}

void LogFailure(std::string_view name, std::string_view failure, std::string_view text) {
  // The name becomes part of the pattern: "ToInt" gives "ToInt {0} {1}", filled with the reason
  // and then the text.
  Platform::Log::Error(Platform::Format(std::string(name) + " {0} {1}", failure, text));
}

// Turns a failed parse into one log line and T{}, which is 0 for the number types. The line quotes
// the text as it came in, blanks included.
template <typename T>
T ParseOrLog(std::string_view text, const Parsed<T>& parsed, std::string_view name) {
  if (parsed.value) return *parsed.value;
  LogFailure(name, parsed.failure, text);
  return T{};
}

// Member name (case-sensitive) or the number itself, the way the stored files write enums.
Parsed<std::int32_t> ParseEnum(std::string_view text, std::span<const ExtendMethod::EnumMember> members) {
  const std::string_view body = Trim(text);
  // A text starting with a digit or a sign is read as a number only; if that fails it is not
  // looked up among the names.
  if (!body.empty() && (IsDigit(body.front()) || body.front() == '-' || body.front() == '+')) {
    const auto number = ParseInteger<std::int32_t>(body, "Value was either too large or too small for an Int32.");
    if (!number.value) return {std::nullopt, number.failure};
    return {*number.value, {}};
  }
  for (const auto& [name, member] : members)
    if (name == body) return {member, {}};
  // The result carries just a view of this message, so the string has to outlive the call. The
  // next unknown name on the same thread overwrites it, so a caller must use the message before
  // parsing again.
  static thread_local std::string failure;
  failure = Platform::Format("Requested value '{0}' was not found.", text);
  return {std::nullopt, failure};
}

// The components of a vector text, after one enclosing pair of parentheses is removed.
template <std::size_t N>
std::optional<std::array<float, N>> ParseComponents(std::string_view text) {
  // The parentheses go only when they are the very first and last characters. With a blank outside
  // them they stay, and the number parse then fails on "(".
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = text.find(',');
    // Only the last component may lack a comma behind it: for two components "1.5" gives none,
    // while "1,2,3" gives 1 and 2 and leaves the 3 unread.
    if (comma == std::string_view::npos && i + 1 < N) return std::nullopt;
    // Without a comma the substr takes the rest of the text. The overflow reason is left empty
    // because a failure here is passed on as none, without its reason.
    const auto parsed = ParseReal<float>(text.substr(0, comma), {});
    if (!parsed.value) return std::nullopt;
    out[i] = *parsed.value;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Platform::Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (const char c : hex)
      if (HexDigit(c) < 0) return std::nullopt;
    const bool short_form = hex.size() <= 4;
    const std::size_t channels = short_form ? hex.size() : hex.size() / 2;
    // Alpha starts at 1, so the forms with three channels come out opaque.
    float values[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < channels; ++i) {
      // A short digit stands for itself doubled, and times 17 does that: 8 becomes 136, which is
      // 0x88, and f becomes 255. In the long form "80" is 8 * 16 + 0 = 128.
      const int byte = short_form ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
      values[i] = static_cast<float>(byte) / 255.f;
    }
    return Platform::Color{values[0], values[1], values[2], values[3]};
  }
  struct Named {
    std::string_view name;
    unsigned rgb;
  };
  // The names must be lower case here, since the text is lowered before it is compared.
  static constexpr Named kNames[] = {
      {"red", 0xff0000},    {"cyan", 0x00ffff},      {"blue", 0x0000ff},   {"darkblue", 0x0000a0},
      {"lightblue", 0xadd8e6}, {"purple", 0x800080}, {"yellow", 0xffff00}, {"lime", 0x00ff00},
      {"fuchsia", 0xff00ff}, {"white", 0xffffff},    {"silver", 0xc0c0c0}, {"grey", 0x808080},
      {"gray", 0x808080},   {"black", 0x000000},     {"orange", 0xffa500}, {"brown", 0xa52a2a},
      {"maroon", 0x800000}, {"green", 0x008000},     {"olive", 0x808000},  {"navy", 0x000080},
      {"teal", 0x008080},   {"aqua", 0x00ffff},      {"magenta", 0xff00ff},
  };
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& named : kNames)
    if (named.name == lower) return Platform::Color::FromHex(named.rgb);
  return std::nullopt;
}

}  // namespace

std::int32_t ExtendMethod::ToInt(std::string_view text) {
  // Only a text of length zero is silent, here and in the parsers below that start the same way.
  // One of blanks alone goes on, fails as bad format and is logged.
  if (text.empty()) return 0;
  return ParseOrLog(text, ParseInteger<std::int32_t>(text, "Value was either too large or too small for an Int32."),
                    "ToInt");
}

std::int64_t ExtendMethod::ToLong(std::string_view text) {
  if (text.empty()) return 0;
  return ParseOrLog(text, ParseInteger<std::int64_t>(text, "Value was either too large or too small for an Int64."),
                    "ToLong");
}

float ExtendMethod::ToFloat(std::string_view text) {
  if (text.empty()) return 0;
  return ParseOrLog(text, ParseReal<float>(text, "Value was either too large or too small for a Single."),
                    "ToFloat");
}

double ExtendMethod::ToDouble(std::string_view text) {
  if (text.empty()) return 0;
  return ParseOrLog(text, ParseReal<double>(text, "Value was either too large or too small for a Double."),
                    "ToDouble");
}

bool ExtendMethod::ToBool(std::string_view text) {
  if (text.empty()) return false;
  const std::string_view body = Trim(text);
  // Only the letters of the text are lowered, so the word passed in must already be lower case.
  const auto equals = [body](std::string_view word) {
    if (body.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(body[i])) != word[i]) return false;
    return true;
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  // The formatted reason is a temporary that lives until this call returns, which is long enough
  // for the view passed on.
  LogFailure("ToBool", Platform::Format("String '{0}' was not recognized as a valid Boolean.", text), text);
  return false;
}

std::int32_t ExtendMethod::ToEnumValue(std::string_view text, std::span<const EnumMember> members,
                                       std::int32_t fallback, std::string_view parser) {
  if (text.empty()) return fallback;
  const auto parsed = ParseEnum(text, members);
  // A number is returned even if no member has it, so callers may receive a value outside their
  // enum.
  if (parsed.value) return *parsed.value;
  LogFailure(parser, parsed.failure, text);
  return fallback;
}

Platform::Vec2 ExtendMethod::ToVector2(std::string_view text) {
  const auto c = ParseComponents<2>(text);
  return c ? Platform::Vec2{(*c)[0], (*c)[1]} : Platform::Vec2{};
}

Platform::Vec3 ExtendMethod::ToVector3(std::string_view text) {
  const auto c = ParseComponents<3>(text);
  return c ? Platform::Vec3{(*c)[0], (*c)[1], (*c)[2]} : Platform::Vec3{};
}

Vector4 ExtendMethod::ToVector4(std::string_view text) {
  const auto c = ParseComponents<4>(text);
  return c ? Vector4{(*c)[0], (*c)[1], (*c)[2], (*c)[3]} : Vector4{};
}

Quaternion ExtendMethod::ToQuaternion(std::string_view text) {
  const auto c = ParseComponents<4>(text);
  // A failure gives the identity, a rotation that turns nothing, where the vector parsers give
  // zeros.
  return c ? Quaternion{(*c)[0], (*c)[1], (*c)[2], (*c)[3]} : Quaternion::identity();
}

Platform::Color ExtendMethod::ToColor(std::string_view text) {
  // Empty text also yields no colour, but it skips the warning and goes straight to white.
  if (const auto color = ParseHtmlColor(text)) return *color;
  if (!text.empty()) Platform::Log::Warning(Platform::Format("Not parsing Color {0}", text));
  return Platform::Color::White();
}

}  // namespace Client
