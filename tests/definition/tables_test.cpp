// The avatar, ball and stage tables: columns, empty values and the look-ups' edges.
#include <gtest/gtest.h>

#include "definition/avatar_data_manager_impl.h"
#include "definition/ball_data_manager_impl.h"
#include "definition/stage_data_manager_impl.h"
#include "definition/table_fixture.h"
#include "platform/log.h"

using namespace Client::Data::Definition;
using Platform::LogCapture;
using Platform::LogLevel;

// The second record gives only its id, so the look-ups run over two records of which one is nearly
// empty. Index follows the order in the text: avatar 7 is at 0 and avatar 9 at 1.
TEST(AvatarDataManagerImpl, ColumnsAndLookups) {
  AvatarDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(
                  table,
                  "<t><avatar_data avatar_id='7' ball_default_count='3' ball_speed='18.5' ball_delay='0.08' ball_power='2'/>"
                  "<avatar_data avatar_id='9'/></t>")
                  .ok());
  ASSERT_EQ(table.GetCountOfAvatarData(), 2);
  const AvatarData* first = table.GetAvatarDataAtFirst();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->avatarID(), 7);
  EXPECT_EQ(first->ballDefaultCount(), 3);
  EXPECT_FLOAT_EQ(first->ballSpeed(), 18.5f);
  EXPECT_FLOAT_EQ(first->ballDelay(), 0.08f);
  EXPECT_EQ(first->ballPower(), 2);
  // Compares pointers, not values: both look-ups must hand out the same stored record.
  EXPECT_EQ(table.GetAvatarDataByIndex(1), table.GetAvatarDataByAvatarID(9));
  // With two records the valid indexes are 0 and 1, so -1 and 2 are the nearest values outside on
  // each side.
  EXPECT_EQ(table.GetAvatarDataByIndex(-1), nullptr);
  EXPECT_EQ(table.GetAvatarDataByIndex(2), nullptr);
  EXPECT_EQ(table.GetAvatarDataByAvatarID(8), nullptr);
  EXPECT_TRUE(table.IsInvalidAvatarID(8));
  EXPECT_FALSE(table.IsInvalidAvatarID(9));
}

// A missing attribute is not a bad one: it gives zero and leaves the log empty, while an
// unreadable cell gives zero and a log entry, as the next test shows.
TEST(AvatarDataManagerImpl, RecordWithoutAttributesIsAllZeroWithoutAnError) {
  LogCapture log;
  AvatarDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table, "<t><avatar_data/></t>").ok());
  const AvatarData* record = table.GetAvatarDataAtFirst();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->avatarID(), 0);
  EXPECT_EQ(record->ballSpeed(), 0.f);
  EXPECT_TRUE(log.entries().empty());
}

// A cell counts only when it is a number as a whole. '2x' starts with a digit but still reads as
// 0, not 2, and the record after it is loaded as usual.
TEST(AvatarDataManagerImpl, BadCellBecomesZeroAndLoadingGoesOn) {
  LogCapture log;
  AvatarDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(
                  table, "<t><avatar_data avatar_id='1' ball_speed='fast' ball_power='2x'/><avatar_data avatar_id='2'/></t>")
                  .ok());
  EXPECT_EQ(table.GetCountOfAvatarData(), 2);
  EXPECT_EQ(table.GetAvatarDataAtFirst()->ballSpeed(), 0.f);
  EXPECT_EQ(table.GetAvatarDataAtFirst()->ballPower(), 0);
  EXPECT_TRUE(log.ContainsText("ToFloat "));
  EXPECT_TRUE(log.ContainsText("ToInt "));
}

// An empty root is a successful load with no records, so callers meet null and invalid ids rather
// than a failed result.
TEST(EmptyTables, EveryLookupAnswersNone) {
  AvatarDataManagerImpl avatars;
  BallDataManagerImpl balls;
  StageDataManagerImpl stages;
  // The list type is spelled out because the three addresses have different types and a bare
  // braced list could not settle on one.
  for (Client::Data::DefinitionDataBase* table : std::initializer_list<Client::Data::DefinitionDataBase*>{&avatars, &balls, &stages})
    ASSERT_TRUE(VolleyTest::LoadTableFromText(*table, "<root/>").ok());
  EXPECT_EQ(avatars.GetCountOfAvatarData(), 0);
  EXPECT_EQ(avatars.GetAvatarDataAtFirst(), nullptr);
  EXPECT_EQ(avatars.GetAvatarDataByIndex(0), nullptr);
  EXPECT_EQ(balls.GetCountOfBallData(), 0);
  EXPECT_EQ(balls.GetBallDataAtFirst(), nullptr);
  EXPECT_EQ(balls.GetBallDataByindex(0), nullptr);
  // Id 0 is no exception, though a record loaded without attributes carries that id.
  EXPECT_TRUE(balls.IsInvalidBallID(0));
  EXPECT_EQ(stages.GetCountOfStageData(), 0);
  EXPECT_EQ(stages.GetStageDataAtFirst(), nullptr);
  EXPECT_TRUE(stages.IsInvalidStageID(1));
}

// The path column is kept as written, and the picture is looked up separately: a path without a
// file leaves the sprite empty but does not fail the load.
TEST(BallDataManagerImpl, SkinPictureIsFoundAmongTheResources) {
  // Declared before the table, so the fixture folder is in force for the load and the look-ups and
  // is put back after the table is gone.
  VolleyTest::ScopedResourceRoot root(VolleyTest::FixtureFolder("good"));
  BallDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table,
                                            "<t><ball_data ball_id='1' ball_skin_path='Sprites/ball_01'/>"
                                            "<ball_data ball_id='2' ball_skin_path='Sprites/none'/><ball_data ball_id='3'/></t>")
                  .ok());
  const BallData* first = table.GetBallDataByBallID(1);
  EXPECT_EQ(first->ballSkinPath(), "Sprites/ball_01");
  ASSERT_TRUE(first->ballSkinSprite().has_value());
  // The table names the picture without an extension; the file found has one.
  EXPECT_EQ(first->ballSkinSprite()->filename(), "ball_01.png");
  EXPECT_FALSE(table.GetBallDataByBallID(2)->ballSkinSprite().has_value());
  EXPECT_EQ(table.GetBallDataByindex(2)->ballSkinPath(), "");
  EXPECT_FALSE(table.GetBallDataByindex(2)->ballSkinSprite().has_value());
}

TEST(StageDataManagerImpl, RepeatedStageIdFails) {
  StageDataManagerImpl table;
  const auto result = VolleyTest::LoadTableFromText(table, "<t><stage_data stage_id='1'/><stage_data stage_id='1'/></t>");
  // The second record fails the load, but the first stays in the table. A caller that ignores the
  // result would therefore go on with a partly filled table.
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.message().find("stage_id 1 appears twice"), std::string::npos);
  EXPECT_EQ(table.GetCountOfStageData(), 1);
}
