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
// The reader takes standard JSON (RFC 8259). A number without point or exponent that fits
// in 32 bits is an Integer; any other number is a Number. A key repeated in one object
// keeps its first place and takes the last value.
//
// Both are our own rather than a general JSON library: a game text of a few hundred
// entries is written after every turn and read at every resume and continue, and building
// or parsing a general DOM of one (nlohmann::json) costs several times our budget for it.
// The writer streams into one buffer; the reader fills one flat array of nodes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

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
  // A number that is not a 32-bit integer; the saved records hold none.
  void Number(double value);
  void String(std::string_view text);
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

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
  };

  void Value(bool value) { Bool(value); }
  void Value(std::int32_t value) { Int(value); }
  void Value(std::string_view text) { String(text); }
  void Value(const std::string& text) { String(text); }
  void Value(const char* text) { String(text); }

  void BeforeValue();
  void AfterValue();
  void Open(bool object);
  void Close(bool object);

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
    void Shrink(std::size_t size) { size_ = size; }
    void Replace(std::size_t at, std::size_t length, std::string_view text);

   private:
    void Grow(std::size_t more);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
  };
  template <typename Out>
  static void Escape(std::string_view text, Out& out);

  Buffer out_;
  std::vector<Frame> frames_;  // frames_[0, depth_) are open
  std::size_t depth_ = 0;
  std::vector<MemberSpan> members_;
  std::size_t key_start_ = 0;  // where the pending key's text begins
  bool pending_key_ = false;
};

// ---------------------------------------------------------------- reader

class JsonDocument;

// One value of a JsonDocument; a cheap handle, valid while its document lives. A handle
// that names nothing (an absent member) reads as none everywhere.
class JsonNode {
 public:
  enum class Type : std::uint8_t { None, Null, Boolean, Integer, Number, String, Array, Object };

  JsonNode() = default;

  explicit operator bool() const { return document_ != nullptr; }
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
  std::optional<double> AsNumber() const;  // an Integer or a Number
  std::optional<std::string_view> AsString() const;

  // Items of an array or members of an object (a repeated key counted once); else 0.
  std::size_t size() const;
  // The member's value; names nothing when absent or when this is no object.
  JsonNode Find(std::string_view key) const;

  class Items;
  class Members;
  // Items of an array (empty for anything else).
  Items items() const;
  // Members of an object in order, a repeated key once, in its first place, with its
  // last value (empty for anything else).
  Members members() const;

 private:
  friend class JsonDocument;
  JsonNode(const JsonDocument* document, std::uint32_t index) : document_(document), index_(index) {}
  const JsonDocument* document_ = nullptr;
  std::uint32_t index_ = 0;
};

const char* JsonTypeName(JsonNode::Type type);

class JsonDocument {
 public:
  // Reads a JSON text; none when it is not JSON, with the line, column and reason in
  // `error`. The literal null gives a document whose root is null.
  static std::optional<JsonDocument> Read(std::string_view text, std::string* error = nullptr);

  JsonNode root() const { return JsonNode(this, 0); }

  JsonDocument(JsonDocument&&) = default;
  JsonDocument& operator=(JsonDocument&&) = default;
  // Nodes point back at their document, so it does not copy.
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

 private:
  friend class JsonNode;
  friend class JsonParser;
  // Nodes stand in document order; an array's or object's children follow it, each
  // subtree ending where `end` says. A member's key is kept in its value's node.
  struct Node {
    JsonNode::Type type;
    bool hidden = false;          // a member whose key comes again later in its object
    std::uint32_t end = 0;        // index after this node's subtree
    std::uint32_t count = 0;      // items, or members without repeats
    std::uint32_t key_offset = 0, key_length = 0;
    std::uint32_t latest = 0;     // for a repeated key's first member: the node of its last value
    union {
      bool boolean;
      std::int32_t integer;
      double number;
      struct {
        std::uint32_t offset, length;
      } text;
    };
    Node() : number(0) {}
  };
  JsonDocument() = default;
  std::vector<Node> nodes_;
  std::string strings_;  // every string and key, unescaped
};

class JsonNode::Items {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonNode;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonNode;
    iterator() = default;
    JsonNode operator*() const { return JsonNode(document_, index_); }
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return index_ == other.index_; }

   private:
    friend class Items;
    iterator(const JsonDocument* document, std::uint32_t index) : document_(document), index_(index) {}
    const JsonDocument* document_ = nullptr;
    std::uint32_t index_ = 0;
  };
  iterator begin() const { return iterator(document_, first_); }
  iterator end() const { return iterator(document_, end_); }

 private:
  friend class JsonNode;
  Items(const JsonDocument* document, std::uint32_t first, std::uint32_t end)
      : document_(document), first_(first), end_(end) {}
  const JsonDocument* document_;
  std::uint32_t first_, end_;
};

class JsonNode::Members {
 public:
  struct Member {
    std::string_view key;
    JsonNode value;
  };
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Member;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Member;
    iterator() = default;
    Member operator*() const;
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return index_ == other.index_; }

   private:
    friend class Members;
    iterator(const JsonDocument* document, std::uint32_t index, std::uint32_t end);
    void SkipHidden();
    const JsonDocument* document_ = nullptr;
    std::uint32_t index_ = 0, end_ = 0;
  };
  iterator begin() const { return iterator(document_, first_, end_); }
  iterator end() const { return iterator(document_, end_, end_); }

 private:
  friend class JsonNode;
  Members(const JsonDocument* document, std::uint32_t first, std::uint32_t end)
      : document_(document), first_(first), end_(end) {}
  const JsonDocument* document_;
  std::uint32_t first_, end_;
};

}  // namespace Platform
