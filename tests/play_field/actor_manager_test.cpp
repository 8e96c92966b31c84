/*
 * Drives the launcher through the actor manager and checks what it takes from the saved records
 * and what it writes back to them. The fixture builds the play field and listens to the launcher's
 * two flag events, and the tests then call the setters and compare the launcher, its scene object
 * and its records. Tests that change what a launcher is built from call UnInit and then Init, and
 * fetch the launcher again afterwards. The launching and collecting flags together decide whether
 * the launcher is visible, so the order in which they are set matters.
 */
#include "play_field/actor_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite_renderer.h"
#include "play_field_fixture.h"

namespace Client::Object {
namespace {

// Holds the focused launcher and the values its two events have reported, in order. The listeners
// are added after InitPlayField, so the vectors hold nothing from the set-up itself. After an
// UnInit, actor_ no longer stands for the current launcher, so tests that rebuild ask launcher()
// again.
class ActorManagerTest : public VolleyTest::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
    actor_ = static_cast<ActorImpl*>(launcher());
    ASSERT_NE(actor_, nullptr);
    actor_->onLaunchingBall().Add([this](bool v) { launching.push_back(v); });
    actor_->onCollectingBall().Add([this](bool v) { collecting.push_back(v); });
  }
  bool shown() const { return actor_->actorObject()->activeSelf(); }

  ActorImpl* actor_ = nullptr;
  std::vector<bool> launching, collecting;
};

TEST_F(ActorManagerTest, TheSelectedRecordsLauncherIsTheFocus) {
  EXPECT_EQ(field_.actor_manager->GetCountOfActor(), 1);
  EXPECT_EQ(actor_->actorUID(), records_->actor()->uniqueID());
  EXPECT_EQ(field_.actor_manager->GetActorByActorUID(actor_->actorUID()), actor_);
  EXPECT_EQ(field_.actor_manager->GetActorByIndex(1), nullptr);
  EXPECT_FALSE(field_.actor_manager->SetFocusActor(42));
  EXPECT_EQ(launcher(), actor_) << "an unknown id leaves the focus";
  EXPECT_TRUE(shown());
  EXPECT_EQ(actor_->launchDir(), Platform::Vec3::zero());
}

TEST_F(ActorManagerTest, BallParametersComeFromTheAvatar) {
  const Data::Definition::AvatarData* avatar = Records::AvatarTable()->GetAvatarDataAtFirst();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(actor_->avatarInfo(), records_->avatar());
  EXPECT_EQ(actor_->avatarData(), avatar);
  EXPECT_GT(actor_->ballSpeed(), 0.f);
  EXPECT_FLOAT_EQ(actor_->ballSpeed(), avatar->ballSpeed());
  EXPECT_FLOAT_EQ(actor_->ballDelay(), avatar->ballDelay());
  EXPECT_FLOAT_EQ(actor_->ballPower(), static_cast<float>(avatar->ballPower()));
}

// The launch point is one number on a fixed line. Passing (2.5, -4, 0) stores 2.5 in the record
// and moves the object to local x 2.5, while the -4 is dropped and y stays on the launch line.
TEST_F(ActorManagerTest, TheLaunchPointSitsOnTheLaunchLine) {
  const Platform::Vec3 start = actor_->launchPos();
  EXPECT_FLOAT_EQ(start.x, 0.f) << "a new game's launch x is the player root's";
  EXPECT_FLOAT_EQ(start.y, field_.launch_line_y);
  actor_->SetLaunchPos({2.5f, -4.f, 0});
  EXPECT_FLOAT_EQ(records_->actor()->launchPosX(), 2.5f);
  EXPECT_EQ(actor_->actorObject()->localPosition(), (Platform::Vec3{2.5f, 0, 0}));
  EXPECT_FLOAT_EQ(actor_->launchPos().y, start.y) << "the launch line never moves up or down";
}

TEST_F(ActorManagerTest, ARestoredGameStartsFromTheSavedLaunchX) {
  records_->actor()->SetLaunchPosX(-1.75f);
  // The launch x lives in the record, which outlasts the launcher: UnInit takes the focus away,
  // and the launcher built by Init reads -1.75 back.
  field_.actor_manager->UnInit();
  EXPECT_EQ(launcher(), nullptr);
  field_.actor_manager->Init();
  EXPECT_FLOAT_EQ(launcher()->launchPos().x, -1.75f);
}

TEST_F(ActorManagerTest, FlagEventsFireOnlyOnChange) {
  actor_->SetLaunchingBall(true);
  actor_->SetLaunchingBall(true);
  EXPECT_EQ(launching, std::vector<bool>{true});
  // The flag starts out false, so setting it to false is no change and fires nothing.
  actor_->SetCollectingBall(false);
  EXPECT_TRUE(collecting.empty());
}

// Hiding happens at the moment launching turns false while collecting is still false. The
// collecting flag turning true shows the launcher again, and turning false leaves it shown.
TEST_F(ActorManagerTest, HiddenBetweenTheLastLaunchAndTheFirstLanding) {
  actor_->SetLaunchingBall(true);
  EXPECT_TRUE(shown());
  actor_->SetLaunchingBall(false);
  EXPECT_FALSE(shown()) << "every ball has left and none has landed";
  actor_->SetCollectingBall(true);
  EXPECT_TRUE(shown());
  actor_->SetCollectingBall(false);
  EXPECT_TRUE(shown()) << "nothing but the launch end hides it";
}

TEST_F(ActorManagerTest, AnEarlyLandingKeepsTheLauncherVisible) {
  actor_->SetLaunchingBall(true);
  actor_->SetLaunchPos({-2, 0, 0});
  // Collecting begins before launching ends, as when the first ball lands while others are still
  // leaving. The launch end then finds collecting already true and must not hide the launcher.
  actor_->SetCollectingBall(true);
  actor_->SetLaunchingBall(false);
  EXPECT_TRUE(shown());
  EXPECT_EQ(launching, (std::vector<bool>{true, false}));
  EXPECT_EQ(collecting, std::vector<bool>{true});
}

TEST_F(ActorManagerTest, TheLauncherShowsTheSelectedSkin) {
  EXPECT_NE(actor_->actorObject()->ballRenderer()->sprite().path().find("ball_01"), std::string::npos);
  records_->SelectUserBall(2);
  // The skin is checked on a launcher built after the new selection, so the old one has to go
  // first.
  field_.actor_manager->UnInit();
  field_.actor_manager->Init();
  auto* again = static_cast<ActorImpl*>(launcher());
  EXPECT_NE(again->actorObject()->ballRenderer()->sprite().path().find("ball_02"), std::string::npos);
}

TEST_F(ActorManagerTest, WithoutASelectedBallTheTemplatePictureStays) {
  // No ball collection at all: nothing is selected.
  auto*& balls = Info::UserInfo<Info::User::BallInfoManager>::instance;
  // The variable is a reference to the shared pointer itself, so assigning null removes the
  // collection for all code that reads it. The old pointer is kept and put back right after Init,
  // before the checks, so that nothing later in the test runs without it.
  Info::User::BallInfoManager* kept = balls;
  balls = nullptr;
  field_.actor_manager->UnInit();
  field_.actor_manager->Init();
  balls = kept;
  auto* again = static_cast<ActorImpl*>(launcher());
  EXPECT_NE(again->actorObject()->ballRenderer()->sprite().path().find("Sprites/ball"), std::string::npos);
}

TEST_F(ActorManagerTest, ScoreUpRaisesTheBestScoreWhenPassed) {
  // The avatar's best score follows the actor's score here because 5 passes the best score of a
  // new game.
  actor_->ScoreUp(5);
  EXPECT_EQ(records_->actor()->score(), 5);
  EXPECT_EQ(records_->avatar()->bestScore(), 5);
}

TEST_F(ActorManagerTest, ANewLauncherForAnAvatarAndItsRemoval) {
  EXPECT_EQ(field_.actor_manager->CreateActorByAvatarUID(99), nullptr);
  Actor* second = field_.actor_manager->CreateActorByAvatarUID(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(field_.actor_manager->GetCountOfActor(), 2);
  const int uid = second->actorUID();
  EXPECT_TRUE(field_.actor_manager->DestroyActor(uid));
  // The second call finds no launcher with that id and reports false, so destroying twice does no
  // harm to the first launcher.
  EXPECT_FALSE(field_.actor_manager->DestroyActor(uid));
  EXPECT_EQ(Records::Actors()->GetActorInfoByUniqueID(uid), nullptr) << "its record goes too";
  EXPECT_TRUE(field_.actor_manager->DestroyActor(actor_->actorUID()));
  EXPECT_EQ(launcher(), nullptr) << "no focus on a launcher that is gone";
}

}  // namespace
}  // namespace Client::Object
