// The game progress registry: the game text's envelope, saving and resuming, the calling
// order it enforces and what it does with texts it cannot read.
#include "records/game_info_manager.h"

#include <gtest/gtest.h>

#include <limits>


#include "platform/log.h"
#include "records/game/actor_info_manager_impl.h"
#include "records/game/ball_info_manager_impl.h"
#include "records/game/brick_info_manager_impl.h"
#include "records/game/stage_info_manager_impl.h"
#include "platform/kept_name.h"
#include "records/records_fixture.h"
#include "records/text_edit.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"

namespace {

using namespace Client::Info;
using Platform::LogCapture;
using Platform::LogLevel;
using VolleyTest::Replaced;

// These four shorthands dereference the registered instance unchecked, so they may be used only
// after a successful Init. After a refused one GameInfo reports the instance as invalid.
Game::ActorInfoManager& Actors() { return *GameInfo<Game::ActorInfoManager>::instance; }
Game::BallInfoManager& Balls() { return *GameInfo<Game::BallInfoManager>::instance; }
Game::BrickInfoManager& Bricks() { return *GameInfo<Game::BrickInfoManager>::instance; }
Game::StageInfoManager& Stages() { return *GameInfo<Game::StageInfoManager>::instance; }

// The exact text of a fresh game. Tests compare against it whole and also cut or replace fragments
// of it, so member order and spacing matter. The launch position is a string while the score is a
// number, and a record without bricks has no info_list at all.
const std::string kNewGame =
    R"({"Actor":{"id_count":1,"info_list":[{"unique_id":1,"avatar_uid":1,"launch_pos_x":"0","score":0,)"
    R"("continuable":true}],"selected_avatar_uid":1},"Ball":{"id_count":1,"info_list":[{"unique_id":1}]},)"
    R"("Brick":{"id_count":0},"Stage":{"stage_id_1":{"stage_id":1,"level":0},"stage_id_2":{"stage_id":2,)"
    R"("level":0},"selected_stage_id":1}})";

// The ball record of a game holding `count` balls.
std::string ManyBalls(int count) {
  // Yields a bare member without outer braces, to be spliced into kNewGame. ManyBalls(2) gives an
  // id_count of 2 and the ids 1 and 2, so the ids are distinct, the counter fits them and only the
  // number of balls can be objected to.
  std::string text = R"("Ball":{"id_count":)" + std::to_string(count) + R"(,"info_list":[)";
  // The inner parentheses make a std::string first; without them two character pointers would be
  // added, which does not compile.
  for (int id = 1; id <= count; ++id) text += (id > 1 ? "," : "") + (R"({"unique_id":)" + std::to_string(id)) + "}";
  return text + "]}";
}

// Tests call StartRecords before they touch a game; the one on the refused Init leaves it out on
// purpose.
class GameInfoManagerTest : public VolleyTest::RecordsTest {
 protected:
  // A game some turns in: three bricks, two balls, a score, a level and the continue used.
  void PlaySomeTurns() {
    games_->CreateGame();
    Actors().selectedInfo()->SetLaunchPosX(1.25f);
    Actors().selectedInfo()->ScoreUp(12);
    Actors().selectedInfo()->Continue();
    // A new game already holds ball 1, so this one makes two.
    Balls().CreateBallInfo();
    // Each tuple is brick id, column, row and hit points. The unique ids are handed out in this
    // order, so the brick at (3, 7) gets unique id 1, which the resume test relies on.
    for (const auto& [brick_id, x, y, hp] : {std::tuple{1, 3, 7, 12}, {2, 5, 2, 1}, {3, 7, 1, 1}}) {
      Game::BrickInfo* brick = Bricks().CreateBrickInfo(brick_id);
      // A fatal assertion here only leaves PlaySomeTurns; the calling test still runs on, with
      // fewer bricks.
      ASSERT_NE(brick, nullptr);
      brick->SetTilePos({static_cast<float>(x), static_cast<float>(y)});
      brick->SetHp(hp);
    }
    Stages().selectedStageInfo()->LevelUp(12);
  }
};

TEST_F(GameInfoManagerTest, NewGameSavesItsRecordsInTypeOrder) {
  StartRecords();
  ASSERT_TRUE(games_->isInited());
  EXPECT_EQ(games_->SaveToJsonText(), "");  // no game yet
  games_->CreateGame();
  EXPECT_TRUE(games_->isCreated());
  EXPECT_EQ(games_->SaveToJsonText(), kNewGame);
}

TEST_F(GameInfoManagerTest, ResumedGameIsTheSavedOne) {
  StartRecords();
  PlaySomeTurns();
  const std::string saved = games_->SaveToJsonText();
  EXPECT_NE(saved.find(R"("launch_pos_x":"1.25")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"x({"unique_id":1,"brick_id":1,"tile_pos":"(3.0, 7.0)","hp":12})x"), std::string::npos)
      << saved;
  // The game has to go before the load, because a load is refused while one exists. The checks
  // below also show that the old values are really gone, so that what is read later can only come
  // from the text.
  games_->DestoryGame();
  EXPECT_EQ(Bricks().GetCountOfBrickInfo(), 0);
  // The stage entry can still be looked up after the game has ended; only its level is back at 0.
  EXPECT_EQ(Stages().GetStageInfoByStageID(1)->level(), 0);

  ASSERT_TRUE(games_->LoadFromJsonText(saved));
  EXPECT_TRUE(games_->isCreated());
  // Saving again must give the same text, which covers every saved member at once. The getters
  // below then check that the values also arrived in the live records.
  EXPECT_EQ(games_->SaveToJsonText(), saved);
  const Game::ActorInfo* actor = Actors().selectedInfo();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->score(), 12);
  EXPECT_FLOAT_EQ(actor->launchPosX(), 1.25f);
  EXPECT_FALSE(actor->isContinuable());
  const Game::BrickInfo* brick = Bricks().GetBrickInfoByUniqueID(1);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->tilePosX(), 3);
  EXPECT_EQ(brick->tilePosY(), 7);
  EXPECT_EQ(Stages().selectedStageInfo()->level(), 12);
  // Ids go on from the saved counters.
  EXPECT_EQ(Bricks().CreateBrickInfo(1)->uniqueID(), 4);
  // Three bricks and two balls were saved, so the next ids are 4 and 3. Starting again at 1 would
  // give two records the same id.
  EXPECT_EQ(Balls().CreateBallInfo()->uniqueID(), 3);
}

TEST_F(GameInfoManagerTest, ResumedBallsWearTheSkinSelectedNow) {
  StartRecords();
  games_->CreateGame();
  EXPECT_EQ(Balls().GetBallInfoByIndex(0)->ballID(), 3);
  // A ball is saved as its unique id alone, without a skin. The load therefore has to take the
  // skin from the user's current selection, which changes from 3 to 9 between save and load.
  const std::string saved = games_->SaveToJsonText();
  games_->DestoryGame();
  auto& collection = *UserInfo<User::BallInfoManager>::instance;
  collection.CollectBallInfo(9);
  ASSERT_TRUE(collection.SelectBallInfo(9));
  ASSERT_TRUE(games_->LoadFromJsonText(saved));
  EXPECT_EQ(Balls().GetBallInfoByIndex(0)->ballID(), 9);
  ASSERT_NE(Balls().GetBallInfoByIndex(0)->ballData(), nullptr);
  EXPECT_EQ(Balls().GetBallInfoByIndex(0)->ballData()->ballID(), 9);
}

TEST_F(GameInfoManagerTest, RecordMissingFromTheTextStartsFresh) {
  StartRecords();
  PlaySomeTurns();
  std::string saved = games_->SaveToJsonText();
  // Take the "Brick" member out.
  const std::size_t from = saved.find(R"(,"Brick":)");
  // Both searches match from the comma in front of the member, so the cut removes exactly one
  // comma and the rest stays valid JSON.
  const std::size_t to = saved.find(R"(,"Stage":)");
  saved.erase(from, to - from);
  games_->DestoryGame();
  ASSERT_TRUE(games_->LoadFromJsonText(saved));
  EXPECT_EQ(Bricks().GetCountOfBrickInfo(), 0);
  EXPECT_EQ(Actors().selectedInfo()->score(), 12);
  EXPECT_EQ(Balls().GetCountOfBallInfo(), 2);
  EXPECT_EQ(Stages().selectedStageInfo()->level(), 12);
}

TEST_F(GameInfoManagerTest, LoadingWhileAGameExistsIsRefused) {
  StartRecords();
  PlaySomeTurns();
  const std::string before = games_->SaveToJsonText();
  LogCapture log;
  // The text itself is loadable, so the running game is the only reason for the refusal.
  EXPECT_FALSE(games_->LoadFromJsonText(kNewGame));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded GameInfo"));
  // The refusal must come before anything is changed: the running game still saves to the same
  // text.
  EXPECT_EQ(games_->SaveToJsonText(), before);
}

TEST_F(GameInfoManagerTest, EmptyOrNullTextLoadsNothingAndKeepsNothing) {
  StartRecords();
  LogCapture log;
  // The last text shows that blanks around null make no difference.
  for (const char* text : {"", "null", " null "}) {
    EXPECT_FALSE(games_->LoadFromJsonText(text)) << text;
    EXPECT_FALSE(games_->isCreated());
  }
  EXPECT_TRUE(log.entries().empty());
  // A text that stands for no game is not a damaged one: it gives no warning and no copy is set
  // aside, unlike the unreadable texts further down.
  EXPECT_TRUE(settings_->Keys("_data_").empty());
}

TEST_F(GameInfoManagerTest, CreatingAgainEndsTheGameFirst) {
  StartRecords();
  PlaySomeTurns();
  games_->CreateGame();
  // Equality with the fresh text also means that the id counters, the stage level and the continue
  // start over, not just that the old bricks and balls are gone.
  EXPECT_EQ(games_->SaveToJsonText(), kNewGame);
}

TEST_F(GameInfoManagerTest, InitBeforeTheTablesAreLoadedIsRefused) {
  // StartRecords is left out here, so no table is loaded when the registries are initialised.
  LogCapture log;
  games_->Init();
  users_->Init();
  options_->Init();  // options need no table
  // One error each from the game and the user registry, none from the options.
  EXPECT_EQ(log.Count(LogLevel::Error, "Not Loaded GameData"), 2u);
  EXPECT_FALSE(games_->isInited());
  EXPECT_FALSE(users_->isInited());
  EXPECT_TRUE(options_->isInited());
  EXPECT_TRUE(GameInfo<Game::ActorInfoManager>::IsInvalid());
  // Before a successful Init the lookup answers null instead of handing out a half-made manager.
  EXPECT_EQ(games_->GetGameInfoByGameInfoType<Game::ActorInfoManager>(GameInfoType::Actor), nullptr);
}

TEST_F(GameInfoManagerTest, LookupByTypeAnswersOnlyTheMatchingInterface) {
  StartRecords();
  EXPECT_EQ(games_->GetGameInfoByGameInfoType<Game::BrickInfoManager>(GameInfoType::Brick), &Bricks());
  // Asking for the brick interface under the ball type gives null, not a pointer cast to the wrong
  // class.
  EXPECT_EQ(games_->GetGameInfoByGameInfoType<Game::BrickInfoManager>(GameInfoType::Ball), nullptr);
}

// A refused load must leave no partial game, keep the original text under a new key and log one
// warning that names both the key and the problem.
TEST_F(GameInfoManagerTest, UnreadableGameTextIsKeptAsideAndLoadsAsAbsent) {
  StartRecords();
  // The game's field: 7 by 9 tiles, the launcher between -3.5 and 3.5.
  games_->SetField({7, 9, -3.5f, 3.5f});
  // A wrong type is reported ahead of a missing member: the bricks whose hp is "3" or 3.5 have no
  // tile_pos either, yet the message must name hp.
  const struct {
    const char* name;
    std::string text;
    // A part of the expected warning, not all of it. "Is a number" is said of values that are no
    // 32-bit integer, such as 3.5 or 4294967296, while 5 in place of a record "is an integer".
    const char* problem;
  } cases[] = {
      {"not JSON", kNewGame.substr(0, 40), "not JSON"},
      {"not an object", "[1,2]", "not an object"},
      {"record not an object", R"({"Actor":5})", "Actor is an integer"},
      {"hp as a string", Replaced(kNewGame, R"("Brick":{"id_count":0})",
                                  R"("Brick":{"id_count":1,"info_list":[{"unique_id":1,"hp":"3"}]})"),
       "Brick.info_list[0].hp is a string"},
      {"hp with a fraction", Replaced(kNewGame, R"("Brick":{"id_count":0})",
                                      R"("Brick":{"id_count":1,"info_list":[{"unique_id":1,"hp":3.5}]})"),
       "Brick.info_list[0].hp is a number"},
      {"id beyond 32 bits", Replaced(kNewGame, R"("Brick":{"id_count":0})", R"("Brick":{"id_count":4294967296})"),
       "Brick.id_count is a number"},
      {"repeated ball id", Replaced(kNewGame, R"([{"unique_id":1}])", R"([{"unique_id":1},{"unique_id":1}])"),
       "Ball.info_list[1].unique_id repeats"},
      {"ball without id", Replaced(kNewGame, R"([{"unique_id":1}])", R"([{}])"),
       "Ball.info_list[0].unique_id is missing"},
      {"selection naming no launcher",
       Replaced(kNewGame, R"("selected_avatar_uid":1)", R"("selected_avatar_uid":2)"),
       "Actor.selected_avatar_uid names no launcher"},
      {"no selected stage",
       Replaced(kNewGame, R"(,"selected_stage_id":1)", ""), "Stage.selected_stage_id is missing"},
      {"launch point far outside the field", Replaced(kNewGame, R"("launch_pos_x":"0")", R"("launch_pos_x":"1e30")"),
       "Actor.info_list[0].launch_pos_x lies outside the field (\"1e30\")"},
      {"launch point just outside the field",
       Replaced(kNewGame, R"("launch_pos_x":"0")", R"("launch_pos_x":"3.51")"), "launch_pos_x lies outside"},
      {"launch point not a number", Replaced(kNewGame, R"("launch_pos_x":"0")", R"("launch_pos_x":"NaN")"),
       "launch_pos_x lies outside"},
      {"brick with no hit points left",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 1.0)","hp":0}]})j"),
       "Brick.info_list[0].hp leaves the brick no hit points (0)"},
      {"brick with negative hit points",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 1.0)","hp":-4}]})j"),
       "hit points (-4)"},
      {"brick right of the grid",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(8.0, 1.0)","hp":1}]})j"),
       "Brick.info_list[0].tile_pos is off the tile grid (\"(8.0, 1.0)\")"},
      {"brick below the grid",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 10.0)","hp":1}]})j"),
       "is off the tile grid"},
      {"brick at row 0",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 0.0)","hp":1}]})j"),
       "is off the tile grid"},
      {"brick between tiles",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(2.5, 1.0)","hp":1}]})j"),
       "is off the tile grid"},
      {"brick at NaN",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(NaN, 1.0)","hp":1}]})j"),
       "is off the tile grid"},
      // Written back, a brick without its place or hit points would be one no load takes.
      {"brick with nothing but its id",
       Replaced(kNewGame, R"("Brick":{"id_count":0})", R"("Brick":{"id_count":1,"info_list":[{"unique_id":1}]})"),
       "Brick.info_list[0].tile_pos is missing"},
      {"brick without its place",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"hp":3}]})j"),
       "Brick.info_list[0].tile_pos is missing"},
      {"brick without hit points",
       Replaced(kNewGame, R"("Brick":{"id_count":0})",
                R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 1.0)"}]})j"),
       "Brick.info_list[0].hp is missing"},
      // Values no game reaches: an edited save, never played (200,000 balls would never
      // end a volley).
      {"level beyond reach", Replaced(kNewGame, R"("stage_id":1,"level":0)", R"("stage_id":1,"level":1000000000)"),
       "Stage.stage_id_1.level is beyond any game's reach (1000000000)"},
      {"negative level", Replaced(kNewGame, R"("stage_id":1,"level":0)", R"("stage_id":1,"level":-3)"),
       "Stage.stage_id_1.level is beyond any game's reach (-3)"},
      {"score beyond reach", Replaced(kNewGame, R"("score":0)", R"("score":2147483647)"),
       "Actor.info_list[0].score is beyond any game's reach"},
      {"200,000 balls",
       Replaced(kNewGame, R"("Ball":{"id_count":1,"info_list":[{"unique_id":1}]})", ManyBalls(200000)),
       "Ball.info_list holds more balls than any game gains (200000)"},
      {"stage id under another stage's name",
       Replaced(kNewGame, R"("stage_id_2":{"stage_id":2)", R"("stage_id_2":{"stage_id":1)"),
       "Stage.stage_id_2.stage_id is 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that the single entry expected below belongs to this load.
    LogCapture log;
    EXPECT_FALSE(games_->LoadFromJsonText(c.text));
    EXPECT_FALSE(games_->isCreated());
    // In many cases only one record is bad and the others are readable. Those must not stay behind
    // either, or the next game would start on top of them.
    EXPECT_EQ(Actors().GetCountOfActorInfo(), 0);
    EXPECT_EQ(Balls().GetCountOfBallInfo(), 0);
    EXPECT_EQ(Stages().selectedStageInfo(), nullptr);

    const auto kept = settings_->Keys("_data_.game_info.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(VolleyTest::IsKeptName(kept[0], "_data_.game_info")) << kept[0];
    // The copy is the text exactly as it came in, so nothing of the player's save is lost by the
    // refusal.
    EXPECT_EQ(settings_->Get(kept[0]), c.text);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    // The warning has to carry the key, as it is what leads from the log to the copy.
    EXPECT_NE(log.entries()[0].text.find(kept[0]), std::string::npos) << log.entries()[0].text;
    EXPECT_NE(log.entries()[0].text.find(c.problem), std::string::npos) << log.entries()[0].text;
    // Without this the next case would find two copies and fail its count of one.
    settings_->DeleteKey(kept[0]);
  }
  // The caller then starts a new game, as for an absent text.
  games_->CreateGame();
  // The refused loads leave no trace in the records: ids start at 1 again and the text is that of
  // a fresh game.
  EXPECT_EQ(games_->SaveToJsonText(), kNewGame);
}

// The counterpart to the refusals above: the limits themselves are allowed. Launch positions from
// -3.5 to 3.5, columns 1 to 7 and rows 1 to 9 are inside, so 3.51, column 8, row 10 and row 0 are
// the values refused there.
TEST_F(GameInfoManagerTest, GameAtTheEdgeOfTheFieldStillLoads) {
  StartRecords();
  games_->SetField({7, 9, -3.5f, 3.5f});
  // Launcher on the left limit, one brick on the last tile and one on the first. The second has
  // the largest int as hit points, which loads although a score of that size is refused.
  const std::string edge = Replaced(
      Replaced(kNewGame, R"("launch_pos_x":"0")", R"("launch_pos_x":"-3.5")"), R"("Brick":{"id_count":0})",
      R"j("Brick":{"id_count":2,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(7.0, 9.0)","hp":1},)j"
      R"j({"unique_id":2,"brick_id":1,"tile_pos":"(1.0, 1.0)","hp":2147483647}]})j");
  ASSERT_TRUE(games_->LoadFromJsonText(edge));
  EXPECT_EQ(games_->SaveToJsonText(), edge);
}

TEST_F(GameInfoManagerTest, ScoreAndLevelStopAtTheIntLimit) {
  StartRecords();
  const int max = std::numeric_limits<int>::max();
  const struct {
    const char* name;
    int start;
    int step;
    // For example, 5 plus the largest int would overflow, so the sum has to stop at the limit,
    // while 41 plus 1 is still a plain 42.
    int expected;
  } cases[] = {{"one below the limit", max - 1, 1, max}, {"at the limit", max, 1, max}, {"a long way", 5, max, max},
               {"ordinary", 41, 1, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the game of the case before, so score and level count from 0 again. The best score is
    // kept with the user instead and may still be higher from an earlier case, hence the check for
    // at least the expected value.
    games_->CreateGame();
    Actors().selectedInfo()->ScoreUp(c.start);  // a new game starts at 0
    Actors().selectedInfo()->ScoreUp(c.step);
    EXPECT_EQ(Actors().selectedInfo()->score(), c.expected);
    Stages().selectedStageInfo()->LevelUp(c.start);
    // LevelUp returns the level it arrives at, so the capped value is read from the call itself.
    EXPECT_EQ(Stages().selectedStageInfo()->LevelUp(c.step), c.expected);
    // The best score follows the score and stops with it.
    EXPECT_GE(UserInfo<User::AvatarInfoManager>::instance->selectedAvatarInfo()->bestScore(), c.expected);
  }
}

TEST_F(GameInfoManagerTest, CounterBelowTheSavedIdsCountsOnFromTheLargest) {
  StartRecords();
  // The counter says 1 while the ids 1 and 5 are in use. Counting on from 1 would sooner or later
  // hand out 5 a second time.
  const std::string text =
      Replaced(kNewGame, R"("Brick":{"id_count":0})",
               R"j("Brick":{"id_count":1,"info_list":[{"unique_id":1,"brick_id":1,"tile_pos":"(1.0, 1.0)","hp":2},)j"
               R"j({"unique_id":5,"brick_id":1,"tile_pos":"(2.0, 1.0)","hp":2}]})j");
  LogCapture log;
  // Such a counter can be put right, so the load only warns and goes on, whereas a repeated id
  // makes it refuse the text.
  ASSERT_TRUE(games_->LoadFromJsonText(text));
  EXPECT_TRUE(log.ContainsText("Brick id_count 1 is below the saved unique id 5"));
  // One past the largest saved id, 5, and not one past the saved counter, which would be 2.
  EXPECT_EQ(Bricks().CreateBrickInfo(1)->uniqueID(), 6);
}

}  // namespace
