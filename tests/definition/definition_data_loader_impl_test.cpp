/*
 * Checks the loader that walks a table's XML text and hands matching records, one at a time, to a
 * callback. Text has to be set before Load; without it the table counts as empty and an error is
 * logged, but the result is still ok. A walk fails when the XML is not well-formed or when the
 * callback refuses a record, and both failures give the resource path and line. Records delivered
 * before a failure are not taken back.
 */
#include "definition/definition_data_loader_impl.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/extend_method.h"
#include "platform/log.h"

using Client::Data::DefinitionDataKindType;
using Client::Data::DefinitionDataLoaderImpl;
using Client::Data::DefinitionDataReader;
using Client::Data::DefinitionDataResult;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

struct Walk {
  DefinitionDataResult result;
  std::vector<int> ids;
};

// The callback accepts whatever it is given, so a failed result here comes from the loader itself.
// The ids are gathered during the walk and therefore survive a failure.
Walk WalkAvatars(const std::string& text) {
  DefinitionDataLoaderImpl loader(DefinitionDataKindType::Avatar, "avatar");
  loader.SetDefinitionDataText(text);
  Walk walk;
  walk.result = loader.Load([&walk](const DefinitionDataReader& reader) {
    walk.ids.push_back(Client::ExtendMethod::ToInt(reader.GetAttribute("avatar_id")));
    return DefinitionDataResult::Ok();
  });
  return walk;
}

}  // namespace

TEST(DefinitionDataLoaderImpl, NamesFollowTheKindName) {
  // The file, path and node names are all built from the kind name: brick gives brick_table,
  // DefinitionData/brick_table and brick_data.
  const DefinitionDataLoaderImpl loader(DefinitionDataKindType::Brick, Client::Data::DefinitionDataKindName(DefinitionDataKindType::Brick));
  EXPECT_EQ(loader.definitionDataName(), "brick");
  EXPECT_EQ(loader.definitionDataFileName(), "brick_table");
  EXPECT_EQ(loader.definitionDataFilePath(), "DefinitionData/brick_table");
  EXPECT_EQ(loader.definitionDataNodeName(), "brick_data");
  EXPECT_EQ(Client::Data::DefinitionDataKindName(DefinitionDataKindType::String), "string");
  // Max has no table name and yields an empty one.
  EXPECT_EQ(Client::Data::DefinitionDataKindName(DefinitionDataKindType::Max), "");
}

TEST(DefinitionDataLoaderImpl, RecordsAtAnyDepthInDocumentOrderExactNameOnly) {
  LogCapture log;
  // Record 2 encloses record 3 and still comes first, because order follows the start tags. Ids 90
  // to 92 differ from the node name by case, an extra letter or a prefix, and 93 sits inside a
  // comment.
  const Walk walk = WalkAvatars(
      "<table>"
      "  <avatar_data avatar_id='1'/>"
      "  <group><inner><avatar_data avatar_id='2'>content <avatar_data avatar_id='3'/></avatar_data></inner></group>"
      "  <Avatar_Data avatar_id='90'/><avatar_datas avatar_id='91'/><x:avatar_data avatar_id='92'/>"
      "  <!-- <avatar_data avatar_id='93'/> -->"
      "  <avatar_data avatar_id='4'></avatar_data>"
      "</table>");
  EXPECT_TRUE(walk.result.ok()) << walk.result.message();
  EXPECT_EQ(walk.ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(log.entries().empty());
}

TEST(DefinitionDataLoaderImpl, OnlyARootIsAnEmptyTable) {
  const Walk walk = WalkAvatars("<?xml version='1.0'?><avatar_table/>");
  EXPECT_TRUE(walk.result.ok());
  EXPECT_TRUE(walk.ids.empty());
}

TEST(DefinitionDataLoaderImpl, MissingTextIsLoggedAndLeavesTheTableEmpty) {
  LogCapture log;
  // No text is set on this loader, which is how a missing table looks to Load.
  DefinitionDataLoaderImpl loader(DefinitionDataKindType::Ball, "ball");
  int calls = 0;
  const auto result = loader.Load([&calls](const DefinitionDataReader&) {
    ++calls;
    return DefinitionDataResult::Ok();
  });
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Common] Not found file DefinitionData/ball_table"));
}

// A document that is not well-formed hands over the records a forward reader reaches before
// the fault, then fails with the resource and the line of the fault.
TEST(DefinitionDataLoaderImpl, NotWellFormedKeepsEarlierRecordsAndNamesTheLine) {
  // A record is delivered once its start tag has been read in full. The mismatched end tag
  // therefore still yields ids 1 and 2, while a fault inside the second start tag yields just 1.
  // Where the text simply stops, as with the unclosed root, the reported line is the last one.
  const struct {
    const char* name;
    std::string text;
    std::vector<int> ids;
    const char* line;
  } cases[] = {
      {"broken attribute", "<t>\n<avatar_data avatar_id='1'/>\n<avatar_data avatar_id='2' x=/>\n<avatar_data avatar_id='3'/></t>",
       {1}, "line 3:"},
      {"unclosed start tag", "<t>\n<avatar_data avatar_id='1'/>\n\n<avatar_data avatar_id='2'", {1}, "line 4:"},
      {"mismatched end tag", "<t>\n<avatar_data avatar_id='1'/>\n<avatar_data avatar_id='2'>\n</t>", {1, 2}, "line 4:"},
      {"unclosed root", "<t>\n<avatar_data avatar_id='1'/>\n<avatar_data avatar_id='2'/>", {1, 2}, "line 3:"},
      {"bad tag", "<t>\n<avatar_data avatar_id='1'/>\n<1x/>\n<avatar_data avatar_id='2'/></t>", {1}, "line 3:"},
      {"second root", "<t>\n<avatar_data avatar_id='1'/></t>\n<u><avatar_data avatar_id='2'/></u>", {1}, "line 3:"},
      {"repeated attribute", "<t>\n<avatar_data avatar_id='1'/>\n<avatar_data avatar_id='2' avatar_id='5'/>\n</t>", {1}, "line 3:"},
      {"no element at all", "  <!-- nothing -->\n ", {}, "line 2:"},
  };
  for (const auto& c : cases) {
    const Walk walk = WalkAvatars(c.text);
    EXPECT_FALSE(walk.result.ok()) << c.name;
    EXPECT_EQ(walk.ids, c.ids) << c.name;
    const std::string& message = walk.result.message();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is left open because it is the parser's wording.
    EXPECT_EQ(message.rfind("[Common] DefinitionData/avatar_table " + std::string(c.line), 0), 0u)
        << c.name << ": " << message;
    // The message must fit on one log line, even though the tables themselves contain line breaks.
    EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
  }
}

TEST(DefinitionDataLoaderImpl, ARefusedRecordEndsTheWalkAtItsLine) {
  DefinitionDataLoaderImpl loader(DefinitionDataKindType::Avatar, "avatar");
  loader.SetDefinitionDataText("<t>\n<avatar_data/>\n<avatar_data/>\n<avatar_data/>\n</t>");
  int calls = 0;
  const auto result = loader.Load([&calls](const DefinitionDataReader&) {
    return ++calls == 2 ? DefinitionDataResult::Failed("avatar_id 0 appears twice") : DefinitionDataResult::Ok();
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(result.message(), "[Common] DefinitionData/avatar_table line 3: avatar_id 0 appears twice");
}

TEST(DefinitionDataLoaderImpl, EntitiesAndDoctypesAreNotExpandedFromOutside) {
  // A table is packaged data, but a document type must never make the reader fetch or
  // expand anything: the record reads its attribute text as written.
  DefinitionDataLoaderImpl loader(DefinitionDataKindType::Ball, "ball");
  loader.SetDefinitionDataText(
      "<!DOCTYPE t [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><t><ball_data ball_skin_path='&x;'/></t>");
  std::string path;
  const auto result = loader.Load([&path](const DefinitionDataReader& reader) {
    path = std::string(reader.GetAttribute("ball_skin_path"));
    return DefinitionDataResult::Ok();
  });
  EXPECT_TRUE(result.ok()) << result.message();
  // The reference comes back as its three literal characters, and the declaration before the root
  // does not make the load fail.
  EXPECT_EQ(path, "&x;");
}
