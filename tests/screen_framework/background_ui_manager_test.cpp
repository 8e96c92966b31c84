/*
 * Checks which background the manager passes its calls to, by comparing a shared journal of the
 * calls the screens received. The fixture registers two recording backgrounds and initialises the
 * manager, and each test then drives the manager and compares the journal in exact order.
 */
#include "screen_framework/background_ui_manager.h"

#include <gtest/gtest.h>

#include "screen_framework/recording_screens.h"

namespace {

using namespace ScreenTest;
using Manager = Client::Base::UI::BackgroundUIManager<Kind, RecordingBackground>;

struct Backgrounds : ::testing::Test {
  // Members are initialised in this order: the engine must exist before the objects made in it,
  // and the journal before the screens that take its address.
  Platform::Engine engine;
  Journal journal;
  Manager& manager = engine.CreateGameObject("backgrounds").AddComponent<Manager>();
  RecordingBackground& a = MakeScreen<RecordingBackground>(engine, Kind::A, "a", &journal);
  RecordingBackground& b = MakeScreen<RecordingBackground>(engine, Kind::B, "b", &journal);

  void SetUp() override {
    manager.SetTempBackgroundUIList({&a, &b});
    ASSERT_TRUE(manager.Init());
    // Drops whatever Init caused, so a test sees only its own calls.
    journal.clear();
  }
};

TEST_F(Backgrounds, SwitchOrientationAndRefreshReachTheCurrentOne) {
  EXPECT_EQ(Manager::instance, &manager);
  EXPECT_EQ(manager.ShowBackground(Kind::A), &a);
  EXPECT_EQ(manager.ShowBackground<RecordingBackground>(Kind::B), &b);
  manager.ChangedOriendtation(Platform::ScreenOrientation::LandscapeLeft);
  manager.Refresh();
  manager.MoveFrame();
  // A is deactivated before B is activated, and everything afterwards reaches B alone.
  EXPECT_EQ(journal, (Journal{"a.Active", "a.Deactive", "b.Active", "b.ChangedOrientation", "b.Refresh", "b.MoveFrame"}));
  EXPECT_EQ(b.last_orientation, Platform::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(manager.prevBackgroundUI(), &a);
  EXPECT_TRUE(manager.IsShowBackgroundByType(Kind::B));
}

TEST_F(Backgrounds, HideNeverCallsItsCallbackAndKeepsTheCurrentOne) {
  manager.ShowBackground(Kind::A);
  int called = 0;
  manager.HideBackground([&] { ++called; });
  EXPECT_EQ(called, 0);
  EXPECT_EQ(journal, (Journal{"a.Active", "a.Deactive"}));
  EXPECT_EQ(manager.currBackgroundUI(), &a);
  EXPECT_EQ(manager.prevBackgroundUI(), nullptr);
}

TEST_F(Backgrounds, WithoutACurrentOneOrientationAndRefreshDoNothing) {
  manager.ChangedOriendtation(Platform::ScreenOrientation::LandscapeLeft);
  manager.Refresh();
  // Refreshing by type needs no current background, so B is still reached.
  manager.RefreshBackgroundByType(Kind::B);
  manager.UnInit();
  EXPECT_EQ(journal, (Journal{"b.Refresh", "a.UnInit", "b.UnInit"}));
  EXPECT_EQ(manager.GetCountOfBackgroundUI(), 0);
}

}  // namespace
