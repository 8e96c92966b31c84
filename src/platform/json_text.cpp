#include "platform/json_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/decimal_text.h"
#include "platform/format.h"
#include "platform/utf8.h"

namespace Platform {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUtf8(std::uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// ---------------------------------------------------------------- writer

// Characters written as they are: the printable range without quote and backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 32; c <= 126; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// Appends to a std::string or to the writer's buffer alike.
struct StringOut {
  std::string& text;
  void Put(char c) { text += c; }
  void Put(std::string_view part) { text += part; }
};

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
        if (const auto [code, size] = DecodeUtf8(text.substr(i)); size == 0) {
          put_unit(0xFFFD);  // a byte that is no UTF-8 stands for no character
        } else if (code < 0x10000) {
          put_unit(code);
          length = size;
        } else {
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
  const std::size_t capacity = std::max(capacity_ * 2, size_ + more + 64);
  std::unique_ptr<char[]> data(new char[capacity]);  // no need to clear what is written over
  if (size_ > 0) std::char_traits<char>::copy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void JsonTextWriter::Buffer::Replace(std::size_t at, std::size_t length, std::string_view text) {
  const std::string tail(view(at + length));
  Shrink(at);
  Put(text);
  Put(tail);
}

void JsonTextWriter::CancelKey() {
  if (!pending_key_) return;
  pending_key_ = false;
  Frame& frame = frames_[depth_ - 1];
  if (frame.replacing >= 0) {
    frame.replacing = -1;
    return;
  }
  members_.pop_back();
  out_.Shrink(key_start_);
}

void JsonTextWriter::ReplaceMember() {
  Frame& frame = frames_[depth_ - 1];
  const auto index = static_cast<std::size_t>(frame.replacing);
  frame.replacing = -1;
  MemberSpan& member = members_[index];
  const std::string value(out_.view(frame.value_begin));
  out_.Shrink(frame.value_begin);
  out_.Replace(member.value_begin, member.value_end - member.value_begin, value);
  const auto shift = static_cast<std::ptrdiff_t>(value.size()) -
                     static_cast<std::ptrdiff_t>(member.value_end - member.value_begin);
  member.value_end = member.value_begin + value.size();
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

std::string JsonTextWriter::Finish() const {
  assert(depth_ == 0 && "every object and array is closed");
  if (out_.view() == "{}") return {};
  return std::string(out_.view());
}

// ---------------------------------------------------------------- nodes

JsonNode::Members JsonNode::members() const {
  if (type() != Type::Object) return Members(document_, 0, 0);
  return Members(document_, index_ + 1, document_->nodes_[index_].end);
}

JsonNode::Members::iterator::iterator(const JsonDocument* document, std::uint32_t index, std::uint32_t end)
    : document_(document), index_(index), end_(end) {
  SkipHidden();
}

void JsonNode::Members::iterator::SkipHidden() {
  while (index_ < end_ && document_->nodes_[index_].hidden) index_ = document_->nodes_[index_].end;
}

JsonNode::Members::Member JsonNode::Members::iterator::operator*() const {
  const auto& node = document_->nodes_[index_];
  return {std::string_view(document_->strings_.data() + node.key_offset, node.key_length),
          JsonNode(document_, node.latest ? node.latest : index_)};
}

JsonNode::Members::iterator& JsonNode::Members::iterator::operator++() {
  index_ = document_->nodes_[index_].end;
  SkipHidden();
  return *this;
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
  return "an unknown value";
}

// ---------------------------------------------------------------- reader

// Bytes that stand for themselves inside a string: no quote, backslash, control or UTF-8.
constexpr auto kStringPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

class JsonParser {
 public:
  JsonParser(std::string_view text, JsonDocument& document)
      : nodes_(document.nodes_),
        strings_(document.strings_),
        begin_(text.data()),
        p_(text.data()),
        end_(text.data() + text.size()) {
    // An unescaped string is never longer than its text, so the buffer never moves and
    // views into it stay good while parsing.
    strings_.resize(text.size());
    nodes_.reserve(text.size() / 8 + 4);
  }

  bool ReadDocument(std::string* error) {
    SkipSpace();
    if (ReadValue(0)) {
      SkipSpace();
      if (p_ == end_) {
        strings_.resize(used_);
        return true;
      }
      Fail("text after the end of the value");
    }
    if (error) *error = Describe();
    return false;
  }

 private:
  using Node = JsonDocument::Node;
  using Type = JsonNode::Type;
  // Deeper than any saved text; keeps a hostile text from exhausting the stack.
  static constexpr int kMaxDepth = 256;
  // Repeated keys are searched for among the members so far; objects larger than this
  // get a hash index instead.
  static constexpr std::uint32_t kIndexFrom = 16;

  bool Fail(const char* what) {
    if (!what_) {
      what_ = what;
      at_ = p_;
    }
    return false;
  }

  std::string Describe() const {
    int line = 1;
    const char* line_start = begin_;
    for (const char* c = begin_; c < at_; ++c)
      if (*c == '\n') ++line, line_start = c + 1;
    return Format("line {0}, column {1}: {2}", line, at_ - line_start + 1, what_ ? what_ : "unreadable");
  }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  std::uint32_t Push(Type type) {
    nodes_.emplace_back().type = type;
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  void Close(std::uint32_t node) { nodes_[node].end = static_cast<std::uint32_t>(nodes_.size()); }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return Fail("not a JSON value");
    p_ += word.size();
    return true;
  }

  bool ReadValue(int depth) {
    if (p_ == end_) return Fail("the text ends where a value should be");
    switch (*p_) {
      case '{': return ReadObject(depth + 1);
      case '[': return ReadArray(depth + 1);
      case '"': {
        const std::uint32_t node = Push(Type::String);
        std::uint32_t offset = 0, length = 0;
        if (!ReadString(offset, length)) return false;
        nodes_[node].text = {offset, length};
        Close(node);
        return true;
      }
      case 't':
      case 'f': {
        const bool value = *p_ == 't';
        if (!Literal(value ? "true" : "false")) return false;
        const std::uint32_t node = Push(Type::Boolean);
        nodes_[node].boolean = value;
        Close(node);
        return true;
      }
      case 'n':
        if (!Literal("null")) return false;
        Close(Push(Type::Null));
        return true;
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return ReadNumber();
        return Fail("not a JSON value");
    }
  }

  bool ReadObject(int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    ++p_;
    const std::uint32_t object = Push(Type::Object);
    std::uint32_t members = 0;   // as written, repeats included
    std::uint32_t distinct = 0;
    std::optional<std::unordered_map<std::string_view, std::uint32_t>> index;  // only for large objects
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      Close(object);
      return true;
    }
    while (true) {
      SkipSpace();
      if (p_ == end_ || *p_ != '"') return Fail("a member name in double quotes was expected");
      std::uint32_t key_offset = 0, key_length = 0;
      if (!ReadString(key_offset, key_length)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return Fail("':' was expected after the member name");
      ++p_;
      SkipSpace();
      const auto value = static_cast<std::uint32_t>(nodes_.size());
      if (!ReadValue(depth)) return false;
      nodes_[value].key_offset = key_offset;
      nodes_[value].key_length = key_length;
      const std::string_view key(strings_.data() + key_offset, key_length);
      std::uint32_t first = 0;  // an earlier member with this key
      if (members < kIndexFrom) {
        for (std::uint32_t i = object + 1; i < value; i = nodes_[i].end) {
          if (!nodes_[i].hidden && std::string_view(strings_.data() + nodes_[i].key_offset, nodes_[i].key_length) == key) {
            first = i;
            break;
          }
        }
      } else {
        if (!index) {
          index.emplace();
          for (std::uint32_t i = object + 1; i < value; i = nodes_[i].end)
            if (!nodes_[i].hidden)
              index->emplace(std::string_view(strings_.data() + nodes_[i].key_offset, nodes_[i].key_length), i);
        }
        if (const auto [found, inserted] = index->emplace(key, value); !inserted) first = found->second;
      }
      if (first != 0) {
        nodes_[value].hidden = true;
        nodes_[first].latest = value;
      } else {
        ++distinct;
      }
      ++members;
      SkipSpace();
      if (p_ == end_) return Fail("the text ends inside an object");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == '}') {
        ++p_;
        nodes_[object].count = distinct;
        Close(object);
        return true;
      }
      return Fail("',' or '}' was expected in the object");
    }
  }

  bool ReadArray(int depth) {
    if (depth > kMaxDepth) return Fail("nested too deeply");
    ++p_;
    const std::uint32_t array = Push(Type::Array);
    std::uint32_t count = 0;
    SkipSpace();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      Close(array);
      return true;
    }
    while (true) {
      SkipSpace();
      if (!ReadValue(depth)) return false;
      ++count;
      SkipSpace();
      if (p_ == end_) return Fail("the text ends inside an array");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ == ']') {
        ++p_;
        nodes_[array].count = count;
        Close(array);
        return true;
      }
      return Fail("',' or ']' was expected in the array");
    }
  }

  bool ReadHex4(std::uint32_t& unit) {
    if (end_ - p_ < 4) return Fail("\\u needs four hexadecimal digits");
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = *p_;
      unit <<= 4;
      if (c >= '0' && c <= '9') unit |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') unit |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') unit |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return Fail("\\u needs four hexadecimal digits");
      ++p_;
    }
    return true;
  }

  // Moves past the bytes that stand for themselves, eight at a time while there are eight.
  void SkipPlain() {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    while (end_ - p_ >= 8) {
      std::uint64_t x;
      std::memcpy(&x, p_, 8);
      const std::uint64_t q = x ^ (kOnes * '"');
      const std::uint64_t b = x ^ (kOnes * '\\');
      // A quote, a backslash, a control byte or a byte of a UTF-8 sequence.
      if ((((q - kOnes) & ~q) | ((b - kOnes) & ~b) | ((x - kOnes * 0x20) & ~x) | x) & kHigh) break;
      p_ += 8;
    }
    while (p_ < end_ && kStringPlain[static_cast<unsigned char>(*p_)]) ++p_;
  }

  void Copy(const char* from, const char* to) {
    const auto n = static_cast<std::size_t>(to - from);
    char* const at = strings_.data() + used_;
    // Keys and values are short: fixed-size copies that inline, as in the writer.
    if (n >= 8 && n <= 16) {
      std::memcpy(at, from, 8);
      std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(at, from, 4);
      std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n < 4) {
      for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
    } else {
      std::memcpy(at, from, n);
    }
    used_ += n;
  }
  void Put(char c) { strings_[used_++] = c; }

  bool ReadString(std::uint32_t& offset, std::uint32_t& length) {
    ++p_;  // the opening quote
    offset = static_cast<std::uint32_t>(used_);
    const char* run = p_;
    while (true) {
      SkipPlain();
      if (p_ == end_) return Fail("the text ends inside a string");
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        Copy(run, p_);
        ++p_;
        length = static_cast<std::uint32_t>(used_ - offset);
        return true;
      }
      if (c < 0x20) return Fail("a control character must be escaped in a string");
      if (c >= 0x80) {
        const auto [code, size] = DecodeUtf8(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
        if (size == 0) return Fail("a string holds bytes that are no UTF-8");
        p_ += size;
        continue;
      }
      Copy(run, p_);  // up to the backslash
      ++p_;
      if (p_ == end_) return Fail("the text ends inside a string");
      switch (*p_) {
        case '"': Put('"'); break;
        case '\\': Put('\\'); break;
        case '/': Put('/'); break;
        case 'b': Put('\b'); break;
        case 'f': Put('\f'); break;
        case 'n': Put('\n'); break;
        case 'r': Put('\r'); break;
        case 't': Put('\t'); break;
        case 'u': {
          ++p_;
          std::uint32_t unit = 0;
          if (!ReadHex4(unit)) return false;
          if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("a low surrogate without a high one");
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("a high surrogate without a low one");
            p_ += 2;
            std::uint32_t low = 0;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without a low one");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          }
          std::string encoded;
          AppendUtf8(unit, encoded);
          Copy(encoded.data(), encoded.data() + encoded.size());
          run = p_;
          continue;
        }
        default:
          return Fail("an unknown escape in a string");
      }
      ++p_;
      run = p_;
    }
  }

  bool ReadNumber() {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("a digit was expected in the number");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) overflow = true;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p_ - '0');
        ++p_;
      }
    }
    bool integral = true;
    if (p_ < end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("a digit was expected after the decimal point");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("a digit was expected in the exponent");
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (integral && !overflow) {
      constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
      if (magnitude <= kLargest + (negative ? 1 : 0)) {
        const std::uint32_t node = Push(Type::Integer);
        nodes_[node].integer =
            static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
        Close(node);
        return true;
      }
    }
    double value = 0;
    const DecimalRead read = ReadDecimal(std::string_view(start, static_cast<std::size_t>(p_ - start)), value);
    if (read == DecimalRead::TooSmall) {
      value = negative ? -0.0 : 0.0;  // underflow to zero is harmless
    } else if (read != DecimalRead::Ok || !std::isfinite(value)) {
      p_ = start;
      return Fail("the number is too large");  // an infinity, which JSON cannot hold
    }
    const std::uint32_t node = Push(Type::Number);
    nodes_[node].number = value;
    Close(node);
    return true;
  }

  std::vector<Node>& nodes_;
  std::string& strings_;  // sized to the text up front: an unescaped string is never longer
  std::size_t used_ = 0;
  const char* begin_;
  const char* p_;
  const char* end_;
  const char* what_ = nullptr;
  const char* at_ = nullptr;
};

std::optional<JsonDocument> JsonDocument::Read(std::string_view text, std::string* error) {
  JsonDocument document;
  if (!JsonParser(text, document).ReadDocument(error)) return std::nullopt;
  return document;
}

}  // namespace Platform
