/*
 * Drives a page manager with two recording pages and compares the journal of calls with the
 * expected order. Pages are handed over as a list, registered by Init and then shown one at a
 * time, with the manager remembering the current and the previous page. The tests also pin down
 * what remains after a hide, a teardown, a failed Init or the destruction of a page.
 */
#include "screen_framework/page_ui_manager.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "screen_framework/recording_screens.h"

namespace {

using namespace ScreenTest;
using Manager = Client::Base::UI::PageUIManager<Kind, RecordingPage>;

// Adds nothing to its base, because the tests just compare its address.
class Listener : public Client::Base::UI::PageEventListener {};

struct Pages : ::testing::Test {
  Platform::Engine engine;
  Journal journal;
  Manager& manager = engine.CreateGameObject("pages").AddComponent<Manager>();
  RecordingPage& a = MakeScreen<RecordingPage>(engine, Kind::A, "a", &journal);
  RecordingPage& b = MakeScreen<RecordingPage>(engine, Kind::B, "b", &journal);

  void InitWithAB() {
    // The pages exist from construction but are unknown to the manager until this list has been
    // set and Init has run.
    manager.SetTempPageUIList({&a, &b});
    ASSERT_TRUE(manager.Init());
    // Drops the two Init entries, so later expectations start from an empty journal.
    journal.clear();
  }
};

TEST_F(Pages, CreatedManagerIsTheInstanceUntilDestroyed) {
  EXPECT_EQ(Manager::instance, &manager);
  auto& later = engine.CreateGameObject("later").AddComponent<Manager>();
  EXPECT_EQ(Manager::instance, &later);
  engine.Destroy(&later.gameObject());
  engine.Frame(1.f / 60);
  // The earlier manager is still alive, yet the instance does not fall back to it.
  EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(Pages, InitRegistersInListOrderThenInitialisesEach) {
  manager.SetTempPageUIList({&b, &a});
  ASSERT_TRUE(manager.Init());
  EXPECT_EQ(journal, (Journal{"b.Init", "a.Init"}));
  EXPECT_EQ(manager.GetCountOfPageUI(), 2);
  EXPECT_EQ(manager.GetPageUIByType(Kind::A), &a);
  EXPECT_EQ(manager.GetPageUIByType(Kind::C), nullptr);
  EXPECT_EQ(manager.currPageUI(), nullptr);
  EXPECT_EQ(manager.GetPageUIByType<RecordingPage>(Kind::B), &b);
}

TEST_F(Pages, DuplicateTypeFailsInitKeepsEarlierAndInitialisesNone) {
  Platform::LogCapture log;
  auto& twin = MakeScreen<RecordingPage>(engine, Kind::A, "twin", &journal);
  auto& c = MakeScreen<RecordingPage>(engine, Kind::C, "c", &journal);
  // The twin repeats kind A in third place. Registration stops there with a and b kept and c not
  // reached, and since initialising is a separate pass after it, the journal stays empty.
  manager.SetTempPageUIList({&a, &b, &twin, &c});
  EXPECT_FALSE(manager.Init());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager.GetCountOfPageUI(), 2);
  EXPECT_EQ(manager.GetPageUIByType(Kind::A), &a);
  EXPECT_EQ(manager.GetPageUIByType(Kind::C), nullptr);
  EXPECT_TRUE(log.ContainsText("twin"));
}

TEST_F(Pages, ShowingAnotherPageSwitchesAndTracksPrevious) {
  InitWithAB();
  Listener listener;
  EXPECT_EQ(manager.ShowPage(Kind::A, &listener), &a);
  EXPECT_EQ(manager.ShowPage(Kind::B, &listener), &b);
  // The old page is deactivated before the new one is activated.
  EXPECT_EQ(journal, (Journal{"a.Active", "a.Deactive", "b.Active"}));
  EXPECT_EQ(b.last_listener, &listener);
  EXPECT_EQ(manager.prevPageUI(), &a);
  EXPECT_EQ(manager.currPageUI(), &b);
  EXPECT_FALSE(manager.IsShowPageByType(Kind::A));
  EXPECT_TRUE(manager.IsShowPageByType(Kind::B));
  journal.clear();
  manager.MoveFrame();
  EXPECT_EQ(journal, (Journal{"b.MoveFrame"}));
}

TEST_F(Pages, ShowingTheCurrentPageAgainReactivatesItWithTheNewListener) {
  InitWithAB();
  Listener first, second;
  manager.ShowPage(Kind::A, &first);
  manager.ShowPage(Kind::A, &second);
  EXPECT_EQ(journal, (Journal{"a.Active", "a.Deactive", "a.Active"}));
  EXPECT_EQ(a.last_listener, &second);
  // Showing the same page again still moves current to previous, so both now point to a.
  EXPECT_EQ(manager.prevPageUI(), &a);
  EXPECT_EQ(manager.currPageUI(), &a);
}

TEST_F(Pages, ShowingAnUnregisteredKindLeavesNoPage) {
  InitWithAB();
  manager.ShowPage(Kind::A, nullptr);
  EXPECT_EQ(manager.ShowPage(Kind::C, nullptr), nullptr);
  EXPECT_EQ(manager.currPageUI(), nullptr);
  // The failed show has already moved a to previous and emptied the current page, which leaves
  // MoveFrame with nothing to step.
  EXPECT_EQ(manager.prevPageUI(), &a);
  journal.clear();
  manager.MoveFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager.ShowPage<RecordingPage>(Kind::B, nullptr), &b);
}

TEST_F(Pages, HidePageDeactivatesButKeepsTheCurrentPage) {
  InitWithAB();
  manager.ShowPage(Kind::A, nullptr);
  manager.ShowPage(Kind::B, nullptr);
  journal.clear();
  manager.HidePage();
  EXPECT_EQ(journal, (Journal{"b.Deactive"}));
  EXPECT_EQ(manager.prevPageUI(), nullptr);
  EXPECT_TRUE(manager.IsShowPageByType(Kind::B));
  manager.ShowPage(Kind::A, nullptr);
  // The hidden page is still the current one, so showing another deactivates it a second time.
  // Deactive must therefore tolerate being called twice in a row.
  EXPECT_EQ(journal, (Journal{"b.Deactive", "b.Deactive", "a.Active"}));
}

TEST_F(Pages, RefreshPageReachesAPageThatIsNotShown) {
  InitWithAB();
  manager.RefreshPage(Kind::B);
  // An unregistered kind is ignored and adds no entry.
  manager.RefreshPage(Kind::C);
  EXPECT_EQ(journal, (Journal{"b.Refresh"}));
}

TEST_F(Pages, UnInitTearsDownInOrderWithoutDeactivatingAndForgets) {
  InitWithAB();
  manager.ShowPage(Kind::B, nullptr);
  journal.clear();
  manager.UnInit();
  EXPECT_EQ(journal, (Journal{"a.UnInit", "b.UnInit"}));
  EXPECT_EQ(manager.GetCountOfPageUI(), 0);
  // UnInit empties the registry but leaves the current page pointer alone, so b can still be read
  // as current after its own UnInit.
  EXPECT_EQ(manager.currPageUI(), &b);
}

TEST_F(Pages, ADestroyedCurrentPageReadsAsNone) {
  InitWithAB();
  manager.ShowPage(Kind::A, nullptr);
  engine.Destroy(&a.gameObject());
  // The checks come after a frame, so the destruction has been carried out by then.
  engine.Frame(1.f / 60);
  EXPECT_EQ(manager.currPageUI(), nullptr);
  EXPECT_EQ(manager.GetPageUIByType(Kind::A), nullptr);
  manager.MoveFrame();  // nothing to step, and no crash
  EXPECT_EQ(manager.ShowPage(Kind::B, nullptr), &b);
}

}  // namespace
