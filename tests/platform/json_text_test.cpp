/*
 * Holds the JSON writer and reader to fixed texts, to each other and to nlohmann::json. Writer
 * cases pass a building function to Written and compare the finished text; reader cases parse a
 * text and question the nodes under its root. The last group turns a parsed document into an
 * nlohmann tree and compares it with nlohmann's own reading, first on chosen texts and then on
 * thousands of damaged ones. Read gives an empty optional for a refused text, so a test asserts on
 * it before it asks for root.
 */
#include "platform/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace {

using Platform::JsonDocument;
using Platform::JsonNode;
using Platform::JsonTextWriter;

// Runs the build on a fresh writer, so no open container or pending key carries over from one case
// to the next. A build that writes nothing is allowed and gives the empty text.
std::string Written(const std::function<void(JsonTextWriter&)>& build) {
  JsonTextWriter writer;
  build(writer);
  return writer.Finish();
}

TEST(JsonTextWriter, WritesCompactTextInTheOrderMembersWereFirstSet) {
  const std::string text = Written([](JsonTextWriter& w) {
    w.BeginObject();
    w.Member("id_count", 0);
    w.Key("info_list");
    w.BeginArray();
    w.BeginObject();
    w.Member("unique_id", 1);
    w.Member("create_time", "12/23/2026 01:45:01");
    w.Member("game_info", "");
    w.EndObject();
    w.EndArray();
    w.Member("selected_slot_uid", 1);
    w.Member("id_count", 1);  // set again: keeps its first place
    w.Key("flags");
    w.BeginArray();
    w.EndArray();
    w.Key("nested");
    w.BeginObject();
    w.Member("on", true);
    w.Member("off", false);
    // Written as a subtraction to keep the argument an int: 2147483648 alone does not fit in one,
    // so its negation would have a wider type.
    w.Member("low", -2147483647 - 1);
    w.Key("nothing");
    // A null is set through Key and a value call, the same two steps that open a nested list or
    // object under a name.
    w.Null();
    w.Key("empty");
    w.BeginObject();
    w.EndObject();
    w.EndObject();
    w.EndObject();
  });
  EXPECT_EQ(text,
            R"({"id_count":1,"info_list":[{"unique_id":1,"create_time":"12/23/2026 01:45:01","game_info":""}],)"
            R"("selected_slot_uid":1,"flags":[],"nested":{"on":true,"off":false,"low":-2147483648,)"
            R"("nothing":null,"empty":{}}})");
}

// Replaces values by others of a different length and kind, both in an open inner object and in
// the outer one. Whatever follows the replaced value must survive the shift, and the names keep
// the order a, b, c, d.
TEST(JsonTextWriter, MemberSetAgainTakesTheNewValueInItsFirstPlace) {
  const std::string text = Written([](JsonTextWriter& w) {
    w.BeginObject();
    w.Member("a", "first");
    w.Key("b");
    w.BeginObject();
    w.Member("x", 1);
    w.Member("y", 2);
    // The value grows from one digit to a quoted text while its object is still open and y already
    // stands after it. The result is not seen in the final text, since b is overwritten below, but
    // c and d must still land in the right place.
    w.Member("x", "longer than before");
    w.EndObject();
    w.Member("c", 3);
    // Here the name is set again through Key, and its new value is a list that takes several
    // calls. It must still replace the text "first" at the front, ahead of b and c.
    w.Key("a");
    w.BeginArray();
    w.Int(1);
    w.Int(2);
    w.EndArray();
    w.Member("c", 30);
    w.Member("d", 4);
    // A plain value takes the place of a whole object: x and y go with it.
    w.Member("b", false);
    w.EndObject();
  });
  EXPECT_EQ(text, R"({"a":[1,2],"b":false,"c":30,"d":4})");
}

// CancelKey takes back a name whose value turned out not to exist. Neither the name nor a stray
// comma may remain before the next member.
TEST(JsonTextWriter, KeyWithoutValueCanBeDropped) {
  EXPECT_EQ(Written([](JsonTextWriter& w) {
              w.BeginObject();
              w.Key("Currency");
              w.CancelKey();
              w.Member("Ball", 1);
              w.EndObject();
            }),
            R"({"Ball":1})");
}

// Holds for the outermost object alone: an empty object under a name is still written as {}, as
// the first test shows. A cancelled key does not count as a member, and an outermost empty list
// stays [].
TEST(JsonTextWriter, ObjectWithoutMembersIsTheEmptyText) {
  EXPECT_EQ(Written([](JsonTextWriter&) {}), "");
  EXPECT_EQ(Written([](JsonTextWriter& w) {
              w.BeginObject();
              w.Key("dropped");
              w.CancelKey();
              w.EndObject();
            }),
            "");
  EXPECT_EQ(Written([](JsonTextWriter& w) {
              w.BeginArray();
              w.EndArray();
            }),
            "[]");
}

// Output is plain ASCII, with upper-case hex. Characters beyond 16 bits become a surrogate pair:
// U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits
// 0x200 give DE00. Bytes that are not valid UTF-8 become U+FFFD one by one, so the three bytes of
// an encoded surrogate give three of them.
TEST(JsonTextWriter, EscapesEveryCharacterOutsideThePrintableRange) {
  const struct {
    const char* name;
    // A std::string and not a C string, because one case holds a NUL, which would end the latter
    // early.
    std::string text;
    std::string written;
  } cases[] = {
      {"printable", " ~/abc{}", R"(" ~/abc{}")"},
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
      {"short escapes", "\n\r\t\f\b", R"("\n\r\t\f\b")"},
      {"other controls", std::string("\x01\x1f\x7f", 3) + std::string(1, '\0'), R"("\u0001\u001F\u007F\u0000")"},
      {"two-byte character", "caf\xC3\xA9", R"("caf\u00E9")"},
      {"three-byte character", "\xE2\x82\xAC" "5", R"("\u20AC5")"},
      {"upper-case hex", "\xEF\xBF\xBE", R"("\uFFFE")"},
      {"beyond 16 bits", "\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
      {"last character", "\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},
      {"stray continuation byte", "a\x80z", R"("a\uFFFDz")"},
      {"overlong form", "\xC0\xAF", R"("\uFFFD\uFFFD")"},
      {"encoded surrogate", "\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
      {"cut sequence", "\xE2\x82", R"("\uFFFD\uFFFD")"},
      {"a saved text inside a text", R"({"a":"b"})", R"("{\"a\":\"b\"}")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](JsonTextWriter& w) {
                w.BeginObject();
                w.Member("s", c.text);
                w.EndObject();
              }),
              "{\"s\":" + c.written + "}")
        << c.name;
    // Keys go through the same escapes.
    EXPECT_EQ(Written([&](JsonTextWriter& w) {
                w.BeginObject();
                w.Member(c.text, 1);
                w.EndObject();
              }),
              "{" + c.written + ":1}")
        << c.name;
  }
}

// The writer gives 3.0 its ".0" because a bare 3 would be read back as an Integer. For -1e+300 the
// exponent is enough to mark it as a Number.
TEST(JsonTextWriter, NumbersWithAFractionStayNumbers) {
  const std::string text = Written([](JsonTextWriter& w) {
    w.BeginArray();
    w.Number(1.25);
    w.Number(3.0);
    w.Number(-1e300);
    w.EndArray();
  });
  EXPECT_EQ(text, "[1.25,3.0,-1e+300]");
  const auto back = JsonDocument::Read(text);
  ASSERT_TRUE(back);
  for (const JsonNode item : back->root().items()) EXPECT_EQ(item.type(), JsonNode::Type::Number);
}

TEST(JsonDocument, ReadsBackWhatTheWriterWrites) {
  // Mixes a quote, a backslash, control characters and characters of two and four bytes, so that
  // nearly every kind of escape has to be undone on reading.
  const std::string tricky("q\"\\\n\x01 caf\xC3\xA9 \xF0\x9F\x98\x80 \x7f");
  const std::string text = Written([&](JsonTextWriter& w) {
    w.BeginObject();
    w.Member("text", tricky);
    w.Key("list");
    w.BeginArray();
    w.Int(7);
    w.Bool(false);
    w.Null();
    w.EndArray();
    // The same text serves as a name, which shows that Find compares names after their escapes are
    // decoded.
    w.Member(tricky, -5);
    w.EndObject();
  });
  const auto document = JsonDocument::Read(text);
  ASSERT_TRUE(document);
  const JsonNode root = document->root();
  EXPECT_EQ(root.size(), 3u);
  EXPECT_EQ(root.Find("text").AsString(), tricky);
  EXPECT_EQ(root.Find(tricky).AsInt(), -5);
  const JsonNode list = root.Find("list");
  ASSERT_EQ(list.size(), 3u);
  std::vector<JsonNode::Type> types;
  for (const JsonNode item : list.items()) types.push_back(item.type());
  EXPECT_EQ(types, (std::vector{JsonNode::Type::Integer, JsonNode::Type::Boolean, JsonNode::Type::Null}));
}

// No lookup converts or fails loudly: the text "1" is not read as an integer, nor the integer 1 as
// a text or a boolean. Callers see an empty optional or an empty node.
TEST(JsonDocument, AbsentMembersAndWrongTypesReadAsNone) {
  const auto document = JsonDocument::Read(R"({"n":1,"s":"1","o":{}})");
  ASSERT_TRUE(document);
  const JsonNode root = document->root();
  EXPECT_FALSE(root.Find("missing"));
  EXPECT_EQ(root.Find("missing").type(), JsonNode::Type::None);
  // Lookups can be chained without a check at each step, since Find on an empty node gives an
  // empty node again.
  EXPECT_FALSE(root.Find("missing").Find("deeper"));
  EXPECT_EQ(root.Find("s").AsInt(), std::nullopt);
  EXPECT_EQ(root.Find("n").AsString(), std::nullopt);
  EXPECT_EQ(root.Find("n").AsBool(), std::nullopt);
  EXPECT_FALSE(root.Find("n").Find("x"));
  EXPECT_EQ(root.Find("o").size(), 0u);
  // A node that is no list has an empty range of items, so a loop over the wrong type simply does
  // nothing.
  EXPECT_EQ(root.Find("n").items().begin(), root.Find("n").items().end());
}

// An Integer is written without point or exponent and fits in 32 bits; 2147483647 is the last one
// and 2147483648 is already a Number. The form counts and not the value, so 1.0 and 1e2 are
// Numbers too. A number too small for a double, such as 1e-400, reads as zero and is not refused.
TEST(JsonDocument, TellsIntegersFromOtherNumbers) {
  const struct {
    const char* text;
    JsonNode::Type type;
    double value;
  } cases[] = {
      {"0", JsonNode::Type::Integer, 0},
      {"-0", JsonNode::Type::Integer, 0},
      {"2147483647", JsonNode::Type::Integer, 2147483647.0},
      {"-2147483648", JsonNode::Type::Integer, -2147483648.0},
      {"2147483648", JsonNode::Type::Number, 2147483648.0},
      {"-2147483649", JsonNode::Type::Number, -2147483649.0},
      {"123456789012345678901234567890", JsonNode::Type::Number, 1.2345678901234568e29},
      {"1.0", JsonNode::Type::Number, 1.0},
      {"1e2", JsonNode::Type::Number, 100.0},
      {"-2.5E-1", JsonNode::Type::Number, -0.25},
      {"1e-400", JsonNode::Type::Number, 0.0},
      {"0.0000e999", JsonNode::Type::Number, 0.0},
  };
  for (const auto& c : cases) {
    const auto document = JsonDocument::Read(c.text);
    ASSERT_TRUE(document) << c.text;
    EXPECT_EQ(document->root().type(), c.type) << c.text;
    // AsNumber answers for both types, so code that wants a double need not ask which one it has.
    EXPECT_EQ(document->root().AsNumber(), c.value) << c.text;
  }
}

// Scores, times and running numbers are whole numbers of 64 bits: read back as written,
// and never taken from a number with a point, an exponent or out of range.
TEST(JsonDocument, ReadsWholeNumbersOf64Bits) {
  // The two ranges overlap from 0 to INT64_MAX, where both calls give a value. Below zero only
  // AsInt64 does, and from 9223372036854775808, one above INT64_MAX, only AsUint64. One above
  // UINT64_MAX neither does, though the text is still read.
  const struct {
    const char* text;
    std::optional<std::int64_t> signed_value;
    std::optional<std::uint64_t> unsigned_value;
  } cases[] = {
      {"0", 0, 0u},
      {"-1", -1, std::nullopt},
      {"2147483648", 2147483648, 2147483648u},
      {"-9223372036854775808", INT64_MIN, std::nullopt},
      {"9223372036854775807", INT64_MAX, 9223372036854775807u},
      {"9223372036854775808", std::nullopt, 9223372036854775808u},
      {"18446744073709551615", std::nullopt, UINT64_MAX},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e2", std::nullopt, std::nullopt},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto document = JsonDocument::Read(c.text);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().AsInt64(), c.signed_value);
    EXPECT_EQ(document->root().AsUint64(), c.unsigned_value);
    // What is read is written back the same.
    const std::string again = Written([&](JsonTextWriter& w) {
      if (c.signed_value) w.Int64(*c.signed_value);
      else if (c.unsigned_value) w.Uint64(*c.unsigned_value);
    });
    // Cases with neither value wrote nothing, so there is no text to compare.
    if (c.signed_value || c.unsigned_value) {
      EXPECT_EQ(again, c.text);
    }
  }
  EXPECT_FALSE(JsonNode().AsInt64());
  // Text describes an empty node in words, while Copy writes it as null, as the next test shows.
  EXPECT_EQ(JsonNode().Text(), "nothing");
}

// A copied text comes out in the written form, whatever it held.
TEST(JsonTextWriter, CopiesWhatWasRead) {
  const char* text =
      R"( {"a": [1, -2.5, 1e2, "\u00e9\n", null, true, {}, []], "big": 9223372036854775808, "a": {"x": 3}, "s": ""} )";
  const auto document = JsonDocument::Read(text);
  ASSERT_TRUE(document);
  EXPECT_EQ(Written([&](JsonTextWriter& w) { w.Copy(document->root()); }),
            R"({"a":{"x":3},"big":9223372036854775808,"s":""})");
  // In the object above, the second "a" replaces the list, so its items are never copied. Read on
  // its own, the list shows them.
  const auto list = JsonDocument::Read(R"([1, -2.5, 1e2, "\u00e9\n", null, true, {}, []])");
  ASSERT_TRUE(list);
  const std::string copied = Written([&](JsonTextWriter& w) { w.Copy(list->root()); });
  // 1e2 comes out as 100.0: the digits change, but the type stays Number. Empty objects inside the
  // list remain {}.
  EXPECT_EQ(copied, R"([1,-2.5,100.0,"\u00E9\n",null,true,{},[]])");
  // Text leaves é as it is and escapes only the line break, unlike the writer, which escapes both.
  EXPECT_EQ(list->root().Text(), R"([1,-2.5,100.0,"é\n",null,true,{},[]])");
  EXPECT_EQ(Written([](JsonTextWriter& w) { w.Copy(JsonNode()); }), "null");
}

TEST(JsonDocument, RepeatedKeyKeepsItsFirstPlaceAndTheLastValue) {
  const auto small = JsonDocument::Read(R"({"a":1,"b":{"x":[1]},"a":{"deep":true},"c":2,"a":3})");
  ASSERT_TRUE(small);
  // Five members are written but three names differ. The value of "a" goes from 1 to an object to
  // 3, so an object in the middle has to be dropped whole.
  EXPECT_EQ(small->root().size(), 3u);
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto [key, value] : small->root().members())
    seen.emplace_back(std::string(key), JsonTypeName(value.type()));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"a", "an integer"}, {"b", "an object"}, {"c", "an integer"}}));
  EXPECT_EQ(small->root().Find("a").AsInt(), 3);
  // The same for an object large enough to be indexed.
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Repeats one name from near the front and the very last one, so 42 written members must come
  // out as 40. The leading name also completes the comma left by the loop.
  text += R"("k3":"again","k39":"last"})";
  const auto large = JsonDocument::Read(text);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->root().size(), 40u);
  EXPECT_EQ(large->root().Find("k3").AsString(), "again");
  EXPECT_EQ(large->root().Find("k39").AsString(), "last");
  EXPECT_EQ((*std::next(large->root().members().begin(), 3)).key, "k3");
}

TEST(JsonDocument, RefusesWhatIsNotJsonAndSaysWhere) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"", "line 1, column 1"},
      {"  ", "line 1, column 3"},
      {"{\"a\":1} x", "line 1, column 9"},
      {"{\n\"a\":\n}", "line 3, column 1"},
      {"{\"a\":1,}", "line 1, column 8"},
      {"[1,]", "line 1, column 4"},
      {"{'a':1}", "line 1, column 2"},
      {"01", "line 1, column 2"},
      {"+1", "line 1, column 1"},
      {".5", "line 1, column 1"},
      {"1.", "line 1, column 3"},
      {"1e", "line 1, column 3"},
      {"1e400", "line 1, column 5"},
      {"-", "line 1, column 2"},
      {"tru", "line 1, column 4"},
      {"\"a\tb\"", "line 1, column 3"},
      {"\"\\x\"", "line 1, column 3"},
      {"\"\\u12G4\"", "line 1, column 6"},
      {"\"\\uDC00\"", "line 1, column 7"},
      {"\"\\uD800x\"", "line 1, column 8"},
      {"\"\xC3\"", "line 1, column 3"},
      {"\"abc", "line 1, column 5"},
      {"{\"a\" 1}", "line 1, column 6"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so that a message from an earlier one cannot satisfy the search below.
    std::string error;
    EXPECT_FALSE(JsonDocument::Read(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(JsonDocument, DeepNestingIsNoCrash) {
  std::string error;
  // Every bracket is valid by itself, so the error comes only after the last one, at column
  // 100001. A reader that called itself for each level could run out of stack long before.
  EXPECT_FALSE(JsonDocument::Read(std::string(100000, '['), &error));
  EXPECT_NE(error.find("line 1, column 100001: syntax error"), std::string::npos) << error;
  const auto deep = JsonDocument::Read(std::string(100000, '[') + std::string(100000, ']'));
  ASSERT_TRUE(deep);
  EXPECT_EQ((*deep->root().items().begin()).size(), 1u);
}

// ---- the reader holds to what nlohmann::json accepts and reads

nlohmann::ordered_json ToNlohmann(const JsonNode node) {
  // Each optional is dereferenced unchecked because the type has just been tested. The function
  // calls itself for each level, so it suits the shallow texts used here and not the nesting of
  // the test above.
  switch (node.type()) {
    case JsonNode::Type::None:
    case JsonNode::Type::Null: return nullptr;
    case JsonNode::Type::Boolean: return *node.AsBool();
    case JsonNode::Type::Integer: return *node.AsInt();
    case JsonNode::Type::Number: return *node.AsNumber();
    case JsonNode::Type::String: return std::string(*node.AsString());
    case JsonNode::Type::Array: {
      auto array = nlohmann::ordered_json::array();
      for (const JsonNode item : node.items()) array.push_back(ToNlohmann(item));
      return array;
    }
    case JsonNode::Type::Object: {
      auto object = nlohmann::ordered_json::object();
      // members() gives a repeated name once, so each assignment adds a new entry, and
      // ordered_json keeps them in that order for SameValue.
      for (const auto [key, value] : node.members()) object[std::string(key)] = ToNlohmann(value);
      return object;
    }
  }
  return nullptr;
}

// Numbers compared as doubles: nlohmann keeps 64-bit integers, ours become Numbers.
bool SameValue(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  // Has to come after the number check: nlohmann parses 1 as an unsigned integer, while the int
  // from ToNlohmann makes a signed one, and their types differ.
  if (a.type() != b.type()) return false;
  if (a.is_array() || a.is_object()) {
    if (a.size() != b.size()) return false;
    auto ia = a.begin();
    auto ib = b.begin();
    // The sizes are equal here, so both iterators end together. Names are compared place by place,
    // which makes the order of members count. key() may be called on objects only, while value()
    // gives the item of a list as well.
    for (; ia != a.end(); ++ia, ++ib) {
      if (a.is_object() && ia.key() != ib.key()) return false;
      if (!SameValue(ia.value(), ib.value())) return false;
    }
    return true;
  }
  return a == b;
}

void ExpectSameVerdict(const std::string& text) {
  const auto ours = JsonDocument::Read(text);
  // The last argument turns exceptions off: a refused text gives a discarded value. ordered_json
  // is needed because plain json would sort the members.
  const auto theirs = nlohmann::ordered_json::parse(text, nullptr, false);
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_EQ(ours.has_value(), !theirs.is_discarded()) << "text: " << text;
  if (ours) {
    EXPECT_TRUE(SameValue(ToNlohmann(ours->root()), theirs)) << "text: " << text;
  }
}

TEST(JsonDocument, AgreesWithNlohmannOnHandPickedTexts) {
  const char* texts[] = {
      "null", "true", "false", "0", "-0", "-0.0", "1E+2", "1e-2", "[]", "{}", " [ 1 , 2 ] ", "\"\"",
      "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", "\"\\u0041\\u00e9\\uD83D\\uDE00\"", "\"\xE2\x82\xAC\"", "{\"a\":{\"b\":[]}}",
      "9223372036854775807", "18446744073709551616", "-9223372036854775809", "1.7976931348623157e308",
      "[1,2", "{\"a\"}", "{1:2}", "nul", "[true false]", "\"\\u\"", "\x01", "[\"\x7f\"]", "\"\xF5\x80\x80\x80\"",
      "\"\xEF\xBB\xBF\"", "\r\n\t 5 \r\n", "{\"a\":1,\"b\":2,\"a\":3}",
  };
  for (const char* text : texts) ExpectSameVerdict(text);
}

// nlohmann takes a NUL byte for the end of the text and reads what came before it (a
// fuzzed input found "9\n \0..." read as 9). A NUL is never valid JSON: ours refuses it.
TEST(JsonDocument, RefusesANulByteWhereverItIs) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL; a std::string made from a plain literal would stop
  // at the first one.
  const std::string texts[] = {
      "9\n \0\0\t \"store_url\""s, "{\"a\":1}\0"s, "\0"s, "\"a\0b\""s, "[1,\0 2]"s,
  };
  for (const std::string& text : texts) EXPECT_FALSE(JsonDocument::Read(text).has_value()) << text.size();
}

TEST(JsonDocument, AgreesWithNlohmannOnDamagedSaves) {
  // Saved texts with bytes flipped, dropped and doubled, as a damaged disk or an editor
  // would leave them.
  const std::string save =
      R"({"id_count":1,"info_list":[{"unique_id":1,"create_time":"12/23/2026 01:45:01","save_time":)"
      R"("01/01/0001 00:00:00","user_info":"{\"privacy_consent\":false,\"Currency\":{\"currency_type_Coin\":)"
      R"({\"type\":\"Coin\",\"value\":-30}}}","game_info":"","option_info":"{\"Localization\":)"
      R"({\"language\":\"Fran\u00E7ais \uD83D\uDE00\",\"x\":1.5e-3}}"}],"selected_slot_uid":1})";
  ExpectSameVerdict(save);
  // A fixed seed and plain remainders give the same texts on every run and platform; the standard
  // distributions may differ between libraries.
  std::mt19937 random(20261223);
  const char alphabet[] = "{}[]:,\"\\u0123456789.eE+-truefalsn \n\x80\xC3\xA9\xF0";
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = save;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      // The size is never zero, since a round drops at most three bytes of a much longer text.
      const std::size_t at = random() % text.size();
      // The minus one leaves out the literal's closing NUL, a byte on which the two readers differ
      // on purpose.
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text[at] = c; break;
        case 1: text.erase(at, 1); break;
        default: text.insert(at, 1, c); break;
      }
    }
    ExpectSameVerdict(text);
    // Stops at the first text on which the readers differ, instead of going on through the
    // remaining rounds.
    if (HasFailure()) return;
    accepted += JsonDocument::Read(text).has_value();
  }
  // Both verdicts must have been exercised.
  EXPECT_GT(accepted, 100);
  EXPECT_LT(accepted, 2900);
}

}  // namespace
