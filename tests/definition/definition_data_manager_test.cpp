/*
 * Checks the manager that owns the definition tables: Init registers them as the shared
 * DefinitionData instances, Load fills them, and HasWhatTheGameNeeds decides whether the contents
 * are enough to play. Loading and sufficiency are separate answers, since an absent table still
 * loads, as empty, but then fails the second check. Tables load in a fixed order, with avatar
 * ahead of ball and brick ahead of stage, and a bad record stops the sequence. Most tests run this
 * against a fixture folder; one uses the packaged assets.
 */
#include "definition/definition_data_manager.h"

#include <gtest/gtest.h>

#include "definition/avatar_data_manager_impl.h"
#include "definition/ball_data_manager.h"
#include "definition/brick_data_manager.h"
#include "definition/stage_data_manager.h"
#include "definition/table_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"

using Client::Data::DefinitionData;
using Client::Data::DefinitionDataManager;
using namespace Client::Data::Definition;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// Brings up an engine and a manager on one fixture folder. The result of Load is stored rather
// than asserted, because several tests expect it to fail.
struct Started {
  Platform::Engine engine{1};
  DefinitionDataManager* manager = nullptr;
  bool loaded = false;

  // The resource root is a member, so it is in place before the body runs and Load reads from the
  // fixture. As the last member it is also destroyed first, ahead of the engine.
  explicit Started(const char* fixture) : root_(VolleyTest::FixtureFolder(fixture)) {
    manager = &engine.CreateGameObject("DefinitionDataManager").AddComponent<DefinitionDataManager>();
    manager->Init();
    loaded = manager->Load();
  }

 private:
  VolleyTest::ScopedResourceRoot root_;
};

}  // namespace

TEST(DefinitionDataManager, LoadsEveryTableAndRegistersItsInstance) {
  LogCapture log;
  Started started("good");
  EXPECT_EQ(DefinitionDataManager::instance, started.manager);
  ASSERT_TRUE(started.loaded) << started.manager->loadError();
  EXPECT_TRUE(started.manager->isLoaded());
  ASSERT_FALSE(DefinitionData<AvatarDataManager>::IsInvalid());
  EXPECT_EQ(DefinitionData<AvatarDataManager>::instance->GetCountOfAvatarData(), 2);
  EXPECT_EQ(DefinitionData<BallDataManager>::instance->GetCountOfBallData(), 3);
  EXPECT_EQ(DefinitionData<BrickDataManager>::instance->GetCountOfBrickData(), 3);
  EXPECT_EQ(DefinitionData<StageDataManager>::instance->GetCountOfStageData(), 1);
  EXPECT_EQ(DefinitionData<BrickDataManager>::instance->GetBrickDataByBrickID(3)->brickType(), BrickType::Ball);
  // A marker text shows that a successful check does not write to the reason.
  std::string reason = "untouched";
  EXPECT_TRUE(started.manager->HasWhatTheGameNeeds(&reason));
  EXPECT_EQ(reason, "untouched");
  // The string table is read with the others but never parsed, broken as it is.
  EXPECT_TRUE(log.entries().empty()) << log.entries()[0].text;
}

TEST(DefinitionDataManager, MissingTableIsLoggedLeftEmptyAndTheOthersLoad) {
  LogCapture log;
  Started started("missing_ball");
  // An absent table is no load failure; it shows up later, when HasWhatTheGameNeeds finds no ball
  // record.
  EXPECT_TRUE(started.loaded);
  EXPECT_TRUE(started.manager->isLoaded());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Common] Not found file DefinitionData/ball_table"));
  EXPECT_EQ(log.entries().size(), 1u);  // and nothing for the absent string table
  EXPECT_EQ(DefinitionData<BallDataManager>::instance->GetCountOfBallData(), 0);
  EXPECT_EQ(DefinitionData<AvatarDataManager>::instance->GetCountOfAvatarData(), 2);
  EXPECT_EQ(DefinitionData<BrickDataManager>::instance->GetCountOfBrickData(), 3);
  EXPECT_EQ(DefinitionData<StageDataManager>::instance->GetCountOfStageData(), 1);
  std::string reason;
  EXPECT_FALSE(started.manager->HasWhatTheGameNeeds(&reason));
  EXPECT_EQ(reason, "[Common] DefinitionData/ball_table holds no ball_data record");
}

TEST(DefinitionDataManager, RepeatedIdStopsLoadingWithALineForStartUp) {
  LogCapture log;
  Started started("duplicate_brick");
  EXPECT_FALSE(started.loaded);
  EXPECT_FALSE(started.manager->isLoaded());
  EXPECT_EQ(started.manager->loadError(), "[Common] DefinitionData/brick_table line 5: brick_id 2 appears twice");
  EXPECT_TRUE(log.Contains(LogLevel::Error, started.manager->loadError()));
  // Records before the fault stay; the tables after it are not loaded.
  EXPECT_EQ(DefinitionData<BrickDataManager>::instance->GetCountOfBrickData(), 2);
  // Stage loads after brick, so it never got its turn.
  EXPECT_EQ(DefinitionData<StageDataManager>::instance->GetCountOfStageData(), 0);
  std::string reason;
  EXPECT_FALSE(started.manager->HasWhatTheGameNeeds(&reason));
  // After a failed load the reason is the load error itself, not a complaint about the tables that
  // stayed empty.
  EXPECT_EQ(reason, started.manager->loadError());
}

TEST(DefinitionDataManager, NotWellFormedTableStopsLoadingWithALineForStartUp) {
  Started started("broken_avatar");
  EXPECT_FALSE(started.loaded);
  // Compares the start alone, up to the line number, because the remaining words come from the XML
  // parser.
  EXPECT_EQ(started.manager->loadError().rfind("[Common] DefinitionData/avatar_table line 4: ", 0), 0u)
      << started.manager->loadError();
  // The record before the fault is kept, while the ball table that follows in the load order stays
  // empty.
  EXPECT_EQ(DefinitionData<AvatarDataManager>::instance->GetCountOfAvatarData(), 1);
  EXPECT_EQ(DefinitionData<BallDataManager>::instance->GetCountOfBallData(), 0);
  // The reason argument may be left out when the caller wants just the answer.
  EXPECT_FALSE(started.manager->HasWhatTheGameNeeds());
}

TEST(DefinitionDataManager, EveryBrickTypeIsNeeded) {
  Started started("no_coin_brick");
  ASSERT_TRUE(started.loaded);
  std::string reason;
  EXPECT_FALSE(started.manager->HasWhatTheGameNeeds(&reason));
  // The brick table has records here, but one of each needed type is required, not merely a table
  // that is not empty.
  EXPECT_EQ(reason, "[Common] DefinitionData/brick_table holds no brick_data record of brick_type Coin");
}

TEST(DefinitionDataManager, NotLoadedBeforeLoadAndTablesGoWithTheManager) {
  {
    // The inner scope ends the engine and the manager early, so the checks after it see what their
    // destruction leaves behind.
    Started started("good");
    ASSERT_TRUE(started.loaded);
    started.manager->UnInit();
    EXPECT_TRUE(DefinitionData<AvatarDataManager>::IsInvalid());
    EXPECT_TRUE(started.manager->isLoaded());  // kept, as loaded once
    // Init registers the tables again without another Load.
    started.manager->Init();
    EXPECT_FALSE(DefinitionData<AvatarDataManager>::IsInvalid());
  }
  // The engine and its manager are gone: no instance may point at a destroyed table.
  EXPECT_TRUE(DefinitionData<AvatarDataManager>::IsInvalid());
  EXPECT_TRUE(DefinitionData<BrickDataManager>::IsInvalid());
  EXPECT_EQ(DefinitionDataManager::instance, nullptr);

  // A new manager with neither Init nor Load called must still refuse and give a reason.
  Platform::Engine engine(1);
  auto& manager = engine.CreateGameObject("m").AddComponent<DefinitionDataManager>();
  EXPECT_FALSE(manager.isLoaded());
  std::string reason;
  EXPECT_FALSE(manager.HasWhatTheGameNeeds(&reason));
  EXPECT_FALSE(reason.empty());
}

// The tables packaged with the game must load and hold what the game needs; a broken
// shipped table is caught here rather than at a player's start-up.
TEST(DefinitionDataManager, ShippedTablesLoadAndHoldWhatTheGameNeeds) {
  LogCapture log;
  Platform::Engine engine(1);
  VolleyTest::ScopedResourceRoot root(VOLLEY_SOURCE_ASSETS);
  auto& manager = engine.CreateGameObject("DefinitionDataManager").AddComponent<DefinitionDataManager>();
  manager.Init();
  ASSERT_TRUE(manager.Load()) << manager.loadError();
  std::string reason;
  EXPECT_TRUE(manager.HasWhatTheGameNeeds(&reason)) << reason;
  // The streamed text is evaluated only when the expectation fails, so indexing entry 0 is no
  // problem while the log is empty.
  EXPECT_TRUE(log.entries().empty()) << log.entries()[0].text;
  const auto* balls = DefinitionData<BallDataManager>::instance;
  // A table can load well and still name a sprite that does not exist, so the sprite of each ball
  // is looked up as well.
  for (int i = 0; i < balls->GetCountOfBallData(); ++i)
    EXPECT_TRUE(balls->GetBallDataByindex(i)->ballSkinSprite().has_value()) << balls->GetBallDataByindex(i)->ballSkinPath();
}

TEST(DefinitionDataManager, TableWithoutALoaderStaysEmptyWithAnOrdinaryLine) {
  // The good folder does contain avatar records, so the count of 0 below is due to the absent
  // loader and not to absent data.
  VolleyTest::ScopedResourceRoot root(VolleyTest::FixtureFolder("good"));
  // Acts on the shared loader manager and drops its loaders, after which a lookup by type gives
  // null.
  Client::Data::DefinitionDataLoaderManager::instance().UnInit();
  EXPECT_EQ(Client::Data::DefinitionDataLoaderManager::instance().GetDefinitionDataLoaderByType(
                Client::Data::DefinitionDataKindType::Avatar),
            nullptr);
  LogCapture log;
  Client::Data::Definition::AvatarDataManagerImpl table;
  EXPECT_TRUE(table.Load().ok());
  EXPECT_EQ(table.GetCountOfAvatarData(), 0);
  // Logged as Information and with an ok result, unlike a missing table file, which is logged as
  // an Error.
  EXPECT_TRUE(log.Contains(LogLevel::Information, "[Common] Not found loader"));
}
