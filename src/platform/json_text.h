#pragma once
// The one JSON writer and the one JSON reader of every saved text (save slots, game, user
// and option records).
//
// Written form (part of the save format): compact, no white space; members in the order
// they were first set (a key set again keeps its first place and takes the new value);
// array items in order; strings with \" \\ \n \r \t \f \b and every other character
// outside 32..126 as \uXXXX in upper-case hex of its UTF-16 code units, so a character
// beyond U+FFFF is a surrogate pair; integers in decimal; true and false. A top-level
// object to which no member was set is written as the empty text.
//
// The reader is nlohmann::json's parser (standard JSON, RFC 8259) seen through small
// handles. A number without point or exponent that fits in 32 bits is an Integer; any other
// number is a Number. A key repeated in one object keeps its first place and takes the last
// value. A text is read once per start, resume or continue, so its cost does not matter.
//
// The writer is our own: the exact text form above is part of the save format, and it runs
// after every turn (bench/records_bench.cpp). Building and dumping an nlohmann::ordered_json
// of a busy game took about 200 microseconds on the development machine; the writer streams
// into one buffer in about 5.
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class JsonNode;

// ---------------------------------------------------------------- writer

class JsonTextWriter {
 public:
  explicit JsonTextWriter(std::size_t reserve = 256) {
    out_.Reserve(reserve);
    frames_.reserve(8);
    members_.reserve(16);
  }

  // A value: at the top, as an array item, or after Key in an object.
  void Null();
  void Bool(bool value);
  void Int(std::int32_t value);
  // Whole numbers of 64 bits: scores, times and running numbers the services keep.
  void Int64(std::int64_t value);
  void Uint64(std::uint64_t value);
  // A number that is not a 32-bit integer; the saved records hold none.
  void Number(double value);
  void String(std::string_view text);
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // A value read by JsonDocument, written again in the form above (a node that names
  // nothing is null): what a text holds and its reader does not know passes through.
  void Copy(JsonNode node);

  // Names the next value of the open object. A key whose value is not going to come is
  // taken back with CancelKey.
  void Key(std::string_view key);
  void CancelKey();

  template <typename T>
  void Member(std::string_view key, const T& value) {
    Key(key);
    Value(value);
  }

  // The text; the empty text when it is a top-level object without members.
  std::string Finish() const;

  // Appends `text` as a JSON string (quotes and escapes) to `out`.
  static void AppendString(std::string_view text, std::string& out);

 private:
  struct Frame {
    bool object;
    bool empty = true;
    std::size_t first_member = 0;   // into members_
    std::ptrdiff_t replacing = -1;  // member whose value the value being written replaces
    std::size_t value_begin = 0;
  };
  // Where a member of an open object stands in the text, so that setting it again can
  // put the new value in its place.
  struct MemberSpan {
    std::size_t key_begin, key_end, value_begin, value_end;
    // The key's length and first eight bytes as given: a repeated key is told from the
    // others without reading back the text just written.
    std::size_t raw_length;
    std::uint64_t raw_prefix;
  };

  void Value(bool value) { Bool(value); }
  void Value(std::int32_t value) { Int(value); }
  void Value(std::int64_t value) { Int64(value); }
  void Value(std::uint64_t value) { Uint64(value); }
  void Value(std::string_view text) { String(text); }
  void Value(const std::string& text) { String(text); }
  void Value(const char* text) { String(text); }

  void BeforeValue();
  void AfterValue();
  void ReplaceMember();  // AfterValue's rare case: a member set again
  void Open(bool object);
  void Close(bool object);
  void PutString(std::string_view text);

  // A growing text buffer whose appends inline: the writer appends a few bytes at a time
  // thousands of times per game text.
  class Buffer {
   public:
    void Reserve(std::size_t capacity) {
      if (capacity > capacity_) Grow(capacity - size_);
    }
    std::size_t size() const { return size_; }
    const char* data() const { return data_.get(); }
    std::string_view view(std::size_t from = 0) const { return {data_.get() + from, size_ - from}; }
    void Put(char c) {
      if (size_ == capacity_) Grow(1);
      data_[size_++] = c;
    }
    void Put(std::string_view text) {
      if (capacity_ - size_ < text.size()) Grow(text.size());
      char* to = data_.get() + size_;
      const char* from = text.data();
      const std::size_t n = text.size();
      // Short pieces (most of them) as two overlapping fixed-size copies, which inline;
      // a call to memcpy costs more than the copy.
      if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
      } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
      } else if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
      } else {
        std::memcpy(to, from, n);
      }
      size_ += text.size();
    }
    // A piece of at most 16 bytes (a number, a literal).
    void PutShort(const char* from, std::size_t n) {
      if (capacity_ - size_ < 16) Grow(16);
      char* to = data_.get() + size_;
      if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
      } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
      } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
      }
      size_ += n;
    }
    void Shrink(std::size_t size) { size_ = size; }
    void Replace(std::size_t at, std::size_t length, std::string_view text);

   private:
    void Grow(std::size_t more);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
  };
  template <typename Out>
  static void Escape(std::string_view text, Out& out);
  void PutEscaped(std::string_view text);

  Buffer out_;
  std::vector<Frame> frames_;  // frames_[0, depth_) are open
  std::size_t depth_ = 0;
  std::vector<MemberSpan> members_;
  std::size_t key_start_ = 0;  // where the pending key's text begins
  bool pending_key_ = false;
};

// ---------------------------------------------------------------- reader

class JsonNode;
struct JsonMember;

// Walks the items of an array (Value = JsonNode) or the members of an object (Value =
// JsonMember) by position.
template <typename Value>
class JsonRange {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;
    iterator() = default;
    Value operator*() const;
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return index_ == other.index_; }

   private:
    friend class JsonRange;
    iterator(const nlohmann::ordered_json* container, std::size_t index) : container_(container), index_(index) {}
    const nlohmann::ordered_json* container_ = nullptr;
    std::size_t index_ = 0;
  };
  iterator begin() const { return iterator(container_, 0); }
  iterator end() const { return iterator(container_, size_); }

 private:
  friend class JsonNode;
  JsonRange(const nlohmann::ordered_json* container, std::size_t size) : container_(container), size_(size) {}
  const nlohmann::ordered_json* container_;
  std::size_t size_;
};

// One value of a JsonDocument; a cheap handle, valid while its document lives. A handle
// that names nothing (an absent member) reads as none everywhere.
class JsonNode {
 public:
  enum class Type : std::uint8_t { None, Null, Boolean, Integer, Number, String, Array, Object };

  JsonNode() = default;

  explicit operator bool() const { return value_ != nullptr; }
  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  bool isBoolean() const { return type() == Type::Boolean; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // The value as that type; none when it holds another.
  std::optional<bool> AsBool() const;
  std::optional<std::int32_t> AsInt() const;
  // A whole number (written without point or exponent) that fits; else none.
  std::optional<std::int64_t> AsInt64() const;
  std::optional<std::uint64_t> AsUint64() const;
  std::optional<double> AsNumber() const;  // an Integer or a Number
  std::optional<std::string_view> AsString() const;
  // The value as compact JSON, for messages ("nothing" when it names nothing).
  std::string Text() const;

  // Items of an array or members of an object (a repeated key counted once); else 0.
  std::size_t size() const;
  // The member's value; names nothing when absent or when this is no object.
  JsonNode Find(std::string_view key) const;

  using Items = JsonRange<JsonNode>;
  using Members = JsonRange<JsonMember>;
  // Items of an array (empty for anything else).
  Items items() const;
  // Members of an object in order, a repeated key once, in its first place, with its
  // last value (empty for anything else).
  Members members() const;

 private:
  friend class JsonDocument;
  template <typename>
  friend class JsonRange;
  explicit JsonNode(const nlohmann::ordered_json* value) : value_(value) {}
  const nlohmann::ordered_json* value_ = nullptr;
};

const char* JsonTypeName(JsonNode::Type type);

// A member of an object: its key and its value.
struct JsonMember {
  std::string_view key;
  JsonNode value;
};

template <>
JsonNode JsonRange<JsonNode>::iterator::operator*() const;
template <>
JsonMember JsonRange<JsonMember>::iterator::operator*() const;

class JsonDocument {
 public:
  // Reads a JSON text; none when it is not JSON, with the line, column and reason in
  // `error`. The literal null gives a document whose root is null.
  static std::optional<JsonDocument> Read(std::string_view text, std::string* error = nullptr);

  JsonNode root() const { return JsonNode(root_.get()); }

  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

 private:
  JsonDocument();
  std::unique_ptr<nlohmann::ordered_json> root_;  // on the heap: nodes stay good when this moves
};

// ---------------------------------------------------------------- inline definitions
// The writer's small steps run thousands of times per game text; they are defined here so
// that they inline.

namespace json_detail {

// Whether no byte of `text` needs an escape: all in 32..126, no quote, no backslash.
// Eight bytes at a time (the classic "has less / has more / has zero" word tests).
inline bool IsPlain(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const auto plain_word = [](std::uint64_t x) {
    const std::uint64_t below = (x - kOnes * 0x20) & ~x;         // a byte < 0x20
    const std::uint64_t above = (x + kOnes * (127 - 0x7E)) | x;  // a byte > 0x7E
    const std::uint64_t q = x ^ (kOnes * '"');
    const std::uint64_t b = x ^ (kOnes * '\\');
    return (((q - kOnes) & ~q) | ((b - kOnes) & ~b) | below | above) & kHigh ? false : true;
  };
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t x;
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&x, p + i, 8);
      if (!plain_word(x)) return false;
    }
    std::memcpy(&x, p + n - 8, 8);  // the last eight, overlapping what was checked
    return plain_word(x);
  }
  if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    return plain_word(head | static_cast<std::uint64_t>(tail) << 32);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

// Equality of two short texts without a call to memcmp.
inline bool SameText(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    std::uint64_t x, y;
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
  }
  if (n >= 4) {
    std::uint32_t x, y, z, w;
    std::memcpy(&x, a, 4);
    std::memcpy(&y, b, 4);
    std::memcpy(&z, a + n - 4, 4);
    std::memcpy(&w, b + n - 4, 4);
    return x == y && z == w;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameText(a.data(), b.data(), a.size());
}

}  // namespace json_detail

inline void JsonTextWriter::PutString(std::string_view text) {
  if (json_detail::IsPlain(text)) {
    out_.Reserve(out_.size() + text.size() + 2);
    out_.Put('"');
    out_.Put(text);
    out_.Put('"');
  } else {
    PutEscaped(text);
  }
}

inline void JsonTextWriter::BeforeValue() {
  if (depth_ == 0) return;
  Frame& frame = frames_[depth_ - 1];
  if (frame.object) {
    assert(pending_key_ && "a value in an object needs a key");
    pending_key_ = false;
  } else if (!frame.empty) {
    out_.Put(',');
  }
  frame.empty = false;
}

inline void JsonTextWriter::AfterValue() {
  if (depth_ == 0) return;
  Frame& frame = frames_[depth_ - 1];
  if (!frame.object) return;
  if (frame.replacing < 0) {
    members_.back().value_end = out_.size();
  } else {
    ReplaceMember();
  }
}

inline void JsonTextWriter::Key(std::string_view key) {
  assert(depth_ > 0 && frames_[depth_ - 1].object && !pending_key_ && "a key belongs in an object, once");
  Frame& frame = frames_[depth_ - 1];
  pending_key_ = true;
  key_start_ = out_.size();
  std::uint64_t prefix = 0;
  if (key.size() >= 8) {
    std::memcpy(&prefix, key.data(), 8);
  } else {
    for (std::size_t i = 0; i < key.size(); ++i)
      prefix |= static_cast<std::uint64_t>(static_cast<unsigned char>(key[i])) << (8 * i);
  }
  if (!frame.empty) out_.Put(',');
  const std::size_t key_begin = out_.size();
  PutString(key);
  const std::size_t key_end = out_.size();
  for (std::size_t i = frame.first_member; i < members_.size(); ++i) {
    const MemberSpan& member = members_[i];
    if (member.raw_prefix != prefix || member.raw_length != key.size() ||
        !json_detail::SameText(std::string_view(out_.data() + member.key_begin, member.key_end - member.key_begin),
                               std::string_view(out_.data() + key_begin, key_end - key_begin)))
      continue;
    // Set again: the value is written at the end and moved into the member's place once
    // it is complete.
    out_.Shrink(key_start_);
    frame.replacing = static_cast<std::ptrdiff_t>(i);
    frame.value_begin = out_.size();
    return;
  }
  out_.Put(':');
  frame.replacing = -1;
  members_.push_back({key_begin, key_end, out_.size(), out_.size(), key.size(), prefix});
}

inline void JsonTextWriter::Bool(bool value) {
  BeforeValue();
  out_.Put(value ? std::string_view("true") : std::string_view("false"));
  AfterValue();
}

inline void JsonTextWriter::Int(std::int32_t value) {
  BeforeValue();
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.PutShort(buffer, static_cast<std::size_t>(result.ptr - buffer));
  AfterValue();
}

inline void JsonTextWriter::String(std::string_view text) {
  BeforeValue();
  PutString(text);
  AfterValue();
}

inline void JsonTextWriter::Open(bool object) {
  BeforeValue();
  out_.Put(object ? '{' : '[');
  if (depth_ == frames_.size()) frames_.emplace_back();
  frames_[depth_++] = Frame{object, true, members_.size(), -1, 0};
}

inline void JsonTextWriter::Close(bool object) {
  assert(depth_ > 0 && frames_[depth_ - 1].object == object && !pending_key_ && "closes what was opened");
  if (object) members_.resize(frames_[depth_ - 1].first_member);
  --depth_;
  out_.Put(object ? '}' : ']');
  AfterValue();
}

inline void JsonTextWriter::BeginObject() { Open(true); }
inline void JsonTextWriter::EndObject() { Close(true); }
inline void JsonTextWriter::BeginArray() { Open(false); }
inline void JsonTextWriter::EndArray() { Close(false); }

}  // namespace Platform
