/*
 * Writes JSON text value by value, and reads JSON text into a tree that can be looked through. In
 * the writer, values go between BeforeValue and AfterValue, and a new value for an earlier member
 * is written at the end of the buffer and then moved into its place. JsonDocument::Read fills
 * nlohmann's ordered tree through TellingParser, which remembers where and why a text fails. A
 * JsonNode only points into that tree, so the document must outlive its nodes and the strings they
 * hand out. Copy joins the two sides by walking a node and driving the writer.
 */
#include "platform/json_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/decimal_text.h"
#include "platform/format.h"
#include "platform/utf8.h"

namespace Platform {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

// ---------------------------------------------------------------- writer

// Characters written as they are: the printable range without quote and backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  // Bytes from 127 up stay false, so every byte of a multi-byte character takes the escaping path.
  for (int c = 32; c <= 126; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// Appends to a std::string or to the writer's buffer alike.
struct StringOut {
  std::string& text;
  void Put(char c) { text += c; }
  void Put(std::string_view part) { text += part; }
};

// The result is pure ASCII in quotes. Stretches of plain characters are put out whole, and only
// the characters between them are translated, so text without any needs a single pass and three
// Puts.
template <typename Out>
void JsonTextWriter::Escape(std::string_view text, Out& out) {
  const char* const data = text.data();
  std::size_t plain = 0;
  while (plain < text.size() && kPlain[static_cast<unsigned char>(data[plain])]) ++plain;
  out.Put('"');
  out.Put(std::string_view(data, plain));
  if (plain == text.size()) {  // the usual case: names, numbers as text, saved texts' keys
    out.Put('"');
    return;
  }
  std::size_t run = plain;  // start of the stretch that needs no escape
  char unit_text[12];
  auto put_unit = [&](std::uint32_t unit) {
    unit_text[0] = '\\';
    unit_text[1] = 'u';
    unit_text[2] = kHex[(unit >> 12) & 0xF];
    unit_text[3] = kHex[(unit >> 8) & 0xF];
    unit_text[4] = kHex[(unit >> 4) & 0xF];
    unit_text[5] = kHex[unit & 0xF];
    out.Put(std::string_view(unit_text, 6));
  };
  for (std::size_t i = plain; i < text.size();) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (kPlain[c]) {
      ++i;
      continue;
    }
    // Puts out the plain stretch waiting before this character; it is empty when two escapes
    // follow each other.
    out.Put(std::string_view(data + run, i - run));
    std::size_t length = 1;
    switch (c) {
      case '"': out.Put("\\\""); break;
      case '\\': out.Put("\\\\"); break;
      case '\n': out.Put("\\n"); break;
      case '\r': out.Put("\\r"); break;
      case '\t': out.Put("\\t"); break;
      case '\f': out.Put("\\f"); break;
      case '\b': out.Put("\\b"); break;
      default:
        if (c < 0x80) {
          put_unit(c);
          break;
        }
        // On a bad byte `length` stays 1, so decoding tries again at the very next byte and each
        // bad byte gives its own U+FFFD.
        if (const auto [code, size] = DecodeUtf8(text.substr(i)); size == 0) {
          put_unit(0xFFFD);  // a byte that is no UTF-8 stands for no character
        } else if (code < 0x10000) {
          put_unit(code);
          length = size;
        } else {
          // Beyond 16 bits a character takes a surrogate pair. For U+1F600 the offset is 0xF600:
          // its upper bits 0x3D give D83D, its lower ten bits 0x200 give DE00.
          const std::uint32_t offset = code - 0x10000;
          put_unit(0xD800 + (offset >> 10));
          put_unit(0xDC00 + (offset & 0x3FF));
          length = size;
        }
    }
    i += length;
    run = i;
  }
  out.Put(std::string_view(data + run, text.size() - run));
  out.Put('"');
}

void JsonTextWriter::PutEscaped(std::string_view text) { Escape(text, out_); }

void JsonTextWriter::AppendString(std::string_view text, std::string& out) {
  StringOut sink{out};
  Escape(text, sink);
}

void JsonTextWriter::Buffer::Grow(std::size_t more) {
  // Doubling keeps repeated small appends from copying each time, and the second term makes sure
  // that `more` fits. With capacity 100, 90 bytes used and 20 more, the choice is max(200, 174) =
  // 200.
  const std::size_t capacity = std::max(capacity_ * 2, size_ + more + 64);
  std::unique_ptr<char[]> data(new char[capacity]);  // no need to clear what is written over
  if (size_ > 0) std::char_traits<char>::copy(data.get(), data_.get(), size_);
  // Only after the copy, since this frees the old block.
  data_ = std::move(data);
  capacity_ = capacity;
}

// The tail is copied out first because the Puts write over it. Replacing 2 bytes at 1 in "abcdef"
// with "XYZ" saves "def", cuts to "a" and ends as "aXYZdef". `text` must not point into this
// buffer, for the same reason.
void JsonTextWriter::Buffer::Replace(std::size_t at, std::size_t length, std::string_view text) {
  const std::string tail(view(at + length));
  Shrink(at);
  Put(text);
  Put(tail);
}

// Takes back a key that has no value yet, and does nothing when none is pending.
void JsonTextWriter::CancelKey() {
  if (!pending_key_) return;
  pending_key_ = false;
  Frame& frame = frames_[depth_ - 1];
  // A key that was to replace an earlier member only loses its mark; that member and the buffer
  // stay as they are.
  if (frame.replacing >= 0) {
    frame.replacing = -1;
    return;
  }
  members_.pop_back();
  out_.Shrink(key_start_);
}

// Moves the value just written at the end of the buffer into the earlier member's place. With
// {"a":1,"b":2 and a new value 100 for a, the 100 is cut off the end, put over the 1, and the
// spans of b move by 2.
void JsonTextWriter::ReplaceMember() {
  Frame& frame = frames_[depth_ - 1];
  const auto index = static_cast<std::size_t>(frame.replacing);
  frame.replacing = -1;
  MemberSpan& member = members_[index];
  // A copy, because the bytes are cut off the buffer before they are put back in.
  const std::string value(out_.view(frame.value_begin));
  out_.Shrink(frame.value_begin);
  out_.Replace(member.value_begin, member.value_end - member.value_begin, value);
  // Signed, since the new value may be shorter: going from 3 bytes to 1 gives -2.
  const auto shift = static_cast<std::ptrdiff_t>(value.size()) -
                     static_cast<std::ptrdiff_t>(member.value_end - member.value_begin);
  member.value_end = member.value_begin + value.size();
  // Members behind the replaced one lie later in the text, so their recorded offsets must follow
  // or the next replacement would cut in the wrong place.
  for (std::size_t i = index + 1; i < members_.size(); ++i) {
    members_[i].key_begin += shift;
    members_[i].key_end += shift;
    members_[i].value_begin += shift;
    members_[i].value_end += shift;
  }
}

void JsonTextWriter::Null() {
  BeforeValue();
  out_.Put("null");
  AfterValue();
}

void JsonTextWriter::Number(double value) {
  BeforeValue();
  // NaN ends up here too, and reads back as null, not as a number.
  if (!std::isfinite(value)) {
    out_.Put("null");  // JSON has no infinity
  } else {
    const std::string text = ShortestText(value);
    const std::string_view written(text);
    out_.Put(written);
    // Stays a Number when read back: 3.0 must not come back as the Integer 3.
    if (written.find_first_of(".e") == std::string_view::npos) out_.Put(".0");
  }
  AfterValue();
}

namespace {

// A whole number in decimal, written into `buffer` (20 digits and a sign at the most).
template <typename Whole>
std::string_view WholeText(std::array<char, 24>& buffer, Whole value) {
  // The view points into the caller's buffer and is good only as long as that is. to_chars writes
  // no terminator, so the length comes from result.ptr. The longest values, 18446744073709551615
  // and -9223372036854775808, take 20 characters, so 24 always suffice.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

}  // namespace

void JsonTextWriter::Int64(std::int64_t value) {
  BeforeValue();
  std::array<char, 24> buffer;
  out_.Put(WholeText(buffer, value));
  AfterValue();
}

void JsonTextWriter::Uint64(std::uint64_t value) {
  BeforeValue();
  std::array<char, 24> buffer;
  out_.Put(WholeText(buffer, value));
  AfterValue();
}

// Recurses once per level of nesting. The type is settled first, which is why the optionals can be
// read without a check.
void JsonTextWriter::Copy(JsonNode node) {
  switch (node.type()) {
    // A node that is none is written as null, so a key already put out still gets a value.
    case JsonNode::Type::None:
    case JsonNode::Type::Null: Null(); break;
    case JsonNode::Type::Boolean: Bool(*node.AsBool()); break;
    case JsonNode::Type::Integer: Int(*node.AsInt()); break;
    case JsonNode::Type::Number:
      // Whole numbers wider than 32 bits are also of type Number. Trying the integer forms first
      // keeps their digits: as a double, 9007199254740993 would become 9007199254740992.
      if (const auto whole = node.AsInt64()) {
        Int64(*whole);
      } else if (const auto large = node.AsUint64()) {
        Uint64(*large);
      } else {
        Number(*node.AsNumber());
      }
      break;
    case JsonNode::Type::String: String(*node.AsString()); break;
    case JsonNode::Type::Array:
      BeginArray();
      for (const JsonNode item : node.items()) Copy(item);
      EndArray();
      break;
    case JsonNode::Type::Object:
      BeginObject();
      for (const JsonMember member : node.members()) {
        Key(member.key);
        Copy(member.value);
      }
      EndObject();
      break;
  }
}

// An empty root object comes back as an empty string. Read refuses empty text, so a caller that
// stores the result must check for that before reading it again.
std::string JsonTextWriter::Finish() const {
  assert(depth_ == 0 && "every object and array is closed");
  if (out_.view() == "{}") return {};
  return std::string(out_.view());
}

// ---------------------------------------------------------------- nodes

using Json = nlohmann::ordered_json;

// Integer means a whole number that fits 32 bits: 2147483647 is an Integer, while 2147483648 and
// 3.0 are Numbers.
JsonNode::Type JsonNode::type() const {
  if (value_ == nullptr) return Type::None;
  switch (value_->type()) {
    case Json::value_t::null: return Type::Null;
    case Json::value_t::boolean: return Type::Boolean;
    case Json::value_t::number_integer: {
      const auto n = value_->get<Json::number_integer_t>();
      return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()
                 ? Type::Integer
                 : Type::Number;
    }
    // nlohmann's parser stores whole numbers without a minus sign as unsigned, so most small
    // integers arrive here.
    case Json::value_t::number_unsigned:
      return value_->get<Json::number_unsigned_t>() <= std::numeric_limits<std::int32_t>::max() ? Type::Integer
                                                                                                : Type::Number;
    case Json::value_t::number_float: return Type::Number;
    case Json::value_t::string: return Type::String;
    case Json::value_t::array: return Type::Array;
    case Json::value_t::object: return Type::Object;
    case Json::value_t::binary:
    case Json::value_t::discarded: return Type::None;
  }
  return Type::None;
}

std::optional<bool> JsonNode::AsBool() const {
  if (type() != Type::Boolean) return std::nullopt;
  return value_->get<bool>();
}

std::optional<std::int32_t> JsonNode::AsInt() const {
  if (type() != Type::Integer) return std::nullopt;
  // type() has already checked the range, so the cast loses nothing.
  return static_cast<std::int32_t>(value_->get<Json::number_integer_t>());
}

// Works from the stored kind, not from type(), because Number covers both wide integers and
// fractions. A value stored as floating point gives none, even 3.0.
std::optional<std::int64_t> JsonNode::AsInt64() const {
  if (value_ == nullptr) return std::nullopt;
  // Asked first because is_number_integer() is true for unsigned values as well, and a large one
  // would then come out negative.
  if (value_->is_number_unsigned()) {
    const auto n = value_->get<Json::number_unsigned_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(n);
  }
  if (value_->is_number_integer()) return value_->get<Json::number_integer_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> JsonNode::AsUint64() const {
  if (value_ == nullptr) return std::nullopt;
  if (value_->is_number_unsigned()) return value_->get<Json::number_unsigned_t>();
  if (value_->is_number_integer()) {
    const auto n = value_->get<Json::number_integer_t>();
    // A negative value gives none instead of wrapping to a huge one.
    if (n < 0) return std::nullopt;
    return static_cast<std::uint64_t>(n);
  }
  return std::nullopt;
}

std::string JsonNode::Text() const {
  if (value_ == nullptr) return "nothing";
  // One line without indentation. Invalid UTF-8 is replaced, where dump's default would throw.
  return value_->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts any number, but whole ones beyond 2^53 may be rounded; AsInt64 and AsUint64 give those
// exactly.
std::optional<double> JsonNode::AsNumber() const {
  const Type t = type();
  if (t != Type::Integer && t != Type::Number) return std::nullopt;
  return value_->get<double>();
}

std::optional<std::string_view> JsonNode::AsString() const {
  if (type() != Type::String) return std::nullopt;
  // A view of the string in the tree, not a copy.
  return std::string_view(value_->get_ref<const Json::string_t&>());
}

std::size_t JsonNode::size() const {
  const Type t = type();
  // The type check matters: nlohmann itself reports size 1 for a plain value such as a number.
  return t == Type::Array || t == Type::Object ? value_->size() : 0;
}

// Compares the keys one after another, so the cost grows with the number of members. A missing key
// and a node that is no object both give a none node, so calls can be chained and checked once at
// the end.
JsonNode JsonNode::Find(std::string_view key) const {
  if (type() != Type::Object) return {};
  for (const auto& [name, value] : value_->get_ref<const Json::object_t&>())
    if (name == key) return JsonNode(&value);
  return {};
}

// Anything but an array gives a range of length 0, so a null value_ is never followed.
JsonNode::Items JsonNode::items() const { return Items(value_, type() == Type::Array ? value_->size() : 0); }

JsonNode::Members JsonNode::members() const { return Members(value_, type() == Type::Object ? value_->size() : 0); }

template <>
JsonNode JsonRange<JsonNode>::iterator::operator*() const {
  // Unchecked access: the index stays in range because items() took the count from this same
  // array.
  return JsonNode(&(*container_)[index_]);
}

template <>
JsonMember JsonRange<JsonMember>::iterator::operator*() const {
  // An ordered object keeps its members in a vector, so going to the index is one step and the
  // order is that of the text.
  const auto& member = *(container_->get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index_));
  return {member.first, JsonNode(&member.second)};
}

const char* JsonTypeName(JsonNode::Type type) {
  switch (type) {
    case JsonNode::Type::None: return "nothing";
    case JsonNode::Type::Null: return "null";
    case JsonNode::Type::Boolean: return "a boolean";
    case JsonNode::Type::Integer: return "an integer";
    case JsonNode::Type::Number: return "a number that is no 32-bit integer";
    case JsonNode::Type::String: return "a string";
    case JsonNode::Type::Array: return "an array";
    case JsonNode::Type::Object: return "an object";
  }
  // Reached only by a value outside the enum.
  return "an unknown value";
}

// ---------------------------------------------------------------- reader

namespace {

// nlohmann's tree builder, told where a text stops being JSON: the byte and the reason.
class TellingParser {
 public:
  // `false` turns off the builder's exceptions: parse_error returns false instead, which ends the
  // parse and makes sax_parse return false.
  explicit TellingParser(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return dom_.start_object(size); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t size) { return dom_.start_array(size); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(std::size_t byte, const std::string& token, const Json::exception& error) {
    // Kept here because `error` lasts only for the call.
    byte_ = byte;
    reason_ = error.what();
    return dom_.parse_error(byte, token, error);
  }

  std::size_t byte() const { return byte_; }
  // nlohmann's words without its own prefix, its position (ours says line and column) and the
  // token it read last, which can be a whole damaged string.
  std::string reason() const {
    std::string_view text = reason_;
    if (const std::size_t closing = text.find("] "); text.starts_with("[json.exception.") && closing != text.npos)
      text.remove_prefix(closing + 2);
    if (text.starts_with("parse error")) {
      if (const std::size_t colon = text.find(": "); colon != text.npos) text.remove_prefix(colon + 2);
    }
    std::string out(text);
    if (const std::size_t last = out.find("; last read: '"); last != std::string::npos) {
      // 14 is the length of "; last read: '", so the search starts inside the token. Erasing ends
      // with the token's closing quote and keeps what follows, such as "; expected ','". With
      // nothing following, the rest of the text goes.
      const std::size_t after = out.find("'; ", last + 14);
      out.erase(last, after == std::string::npos ? std::string::npos : after + 1 - last);
    }
    return out;
  }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::size_t byte_ = 0;
  std::string reason_;
};

// "line 3, column 1: reason" for the character at `byte` (counted from 1, as nlohmann does).
std::string Where(std::string_view text, std::size_t byte, const std::string& reason) {
  const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line, line_start = i + 1;
  return Format("line {0}, column {1}: {2}", line, at - line_start + 1, reason);
}

}  // namespace

JsonDocument::JsonDocument() : root_(std::make_unique<Json>()) {}
JsonDocument::~JsonDocument() = default;
// The tree lives on the heap behind root_, so moving a document leaves its nodes valid. The
// document moved from has no tree any more.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

std::optional<JsonDocument> JsonDocument::Read(std::string_view text, std::string* error) {
  // nlohmann's parser takes a NUL byte for the end of the text and would read "9\0junk" as 9.
  // A NUL is never valid JSON, so a text holding one is refused here.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    // Where counts from 1, `nul` from 0.
    if (error) *error = Where(text, nul + 1, "a NUL byte");
    return std::nullopt;
  }
  JsonDocument document;
  TellingParser parser(*document.root_);
  // `true` refuses anything but white space after the value, `false` refuses comments. `error` is
  // written only on failure.
  if (!Json::sax_parse(text, &parser, Json::input_format_t::json, true, false) ||
      document.root_->is_discarded()) {
    if (error) *error = Where(text, parser.byte(), parser.reason());
    return std::nullopt;
  }
  return document;
}

}  // namespace Platform
