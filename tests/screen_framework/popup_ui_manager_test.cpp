/*
 * Checks how a popup manager opens, steps and closes popups, using the order of calls in a shared
 * journal. Opening takes effect at once, while a close request is queued and carried out by the
 * next MoveFrame, after the open popups have been stepped. Most of the edge cases here follow from
 * that delay: repeated requests, reopening before the close, and requests that outlive a close-all
 * or a teardown.
 */
#include "screen_framework/popup_ui_manager.h"

#include <gtest/gtest.h>

#include "screen_framework/recording_screens.h"

namespace {

using namespace ScreenTest;
using Client::Base::Params;
using Manager = Client::Base::UI::PopupUIManager<Kind, RecordingPopup>;

// A popup that asks for its own close from its MoveFrame, as a button handler would.
class SelfClosingPopup : public RecordingPopup {
 public:
  void MoveFrame() override {
    RecordingPopup::MoveFrame();
    // Goes through the static instance, so the request lands in the manager that holds it at that
    // moment, which need not be the fixture's own.
    Manager::Instance->ClosePopupUI(Type());
  }
};

struct Popups : ::testing::Test {
  Platform::Engine engine;
  Journal journal;
  Manager& manager = engine.CreateGameObject("popups").AddComponent<Manager>();
  RecordingPopup& a = MakeScreen<RecordingPopup>(engine, Kind::A, "a", &journal);
  RecordingPopup& b = MakeScreen<RecordingPopup>(engine, Kind::B, "b", &journal);

  void SetUp() override {
    manager.SetTempPopupUIList({&a, &b});
    ASSERT_TRUE(manager.Init());
    // Checked in SetUp, so every test also confirms that Init runs in list order.
    EXPECT_EQ(journal, (Journal{"a.Init", "b.Init"}));
    journal.clear();
  }
};

TEST_F(Popups, InstanceIsTheManager) { EXPECT_EQ(Manager::Instance, &manager); }

TEST_F(Popups, OpeningTwiceActivatesOnceAndKeepsTheFirstParameters) {
  EXPECT_EQ(manager.OpenPopupUI(Kind::A, Params("coin_count", 30)), &a);
  // The popup is already open, so it is returned as it is: no second Active, and the count of 60
  // is dropped.
  EXPECT_EQ(manager.OpenPopupUI(Kind::A, Params("coin_count", 60)), &a);
  EXPECT_EQ(journal, (Journal{"a.Active"}));
  EXPECT_EQ(a.last_coin_count, 30);
  EXPECT_EQ(manager.GetCountOfOpenedPopupUI(), 1);
}

TEST_F(Popups, OpeningAnUnregisteredKindGivesNone) {
  EXPECT_EQ(manager.OpenPopupUI(Kind::C, Params::empty()), nullptr);
  EXPECT_EQ(manager.GetCountOfOpenedPopupUI(), 0);
  EXPECT_EQ(manager.OpenPopupUI<RecordingPopup>(Kind::B, Params::empty()), &b);
}

TEST_F(Popups, OpenListKeepsOpeningOrderAndIndexAtCountIsNone) {
  manager.OpenPopupUI(Kind::B, Params::empty());
  manager.OpenPopupUI(Kind::A, Params::empty());
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(0), &b);
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(1), &a);
  // With two popups open the valid indexes are 0 and 1. An index equal to the count or below zero
  // gives null rather than reading past the list.
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(2), nullptr);
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(-1), nullptr);
  journal.clear();
  manager.MoveFrame();
  EXPECT_EQ(journal, (Journal{"b.MoveFrame", "a.MoveFrame"}));
}

TEST_F(Popups, CloseIsCarriedOutAtTheNextMoveFrameAfterALastStep) {
  manager.OpenPopupUI(Kind::A, Params::empty());
  manager.OpenPopupUI(Kind::B, Params::empty());
  journal.clear();
  manager.ClosePopupUI(Kind::A);
  // The request alone changes nothing: the popup still counts as open and has had no call.
  EXPECT_TRUE(manager.IsOpenedPopupUIByType(Kind::A));
  EXPECT_TRUE(journal.empty());
  manager.MoveFrame();
  // The popup being closed gets one last step in its place in the order, and is deactivated once
  // the whole pass is over.
  EXPECT_EQ(journal, (Journal{"a.MoveFrame", "b.MoveFrame", "a.Deactive"}));
  EXPECT_FALSE(manager.IsOpenedPopupUIByType(Kind::A));
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(0), &b);
  journal.clear();
  manager.MoveFrame();
  EXPECT_EQ(journal, (Journal{"b.MoveFrame"}));
}

TEST_F(Popups, ClosingAPopupThatIsNotOpenQueuesNothing) {
  manager.ClosePopupUI(Kind::A);
  manager.ClosePopupUI(Kind::C);
  // Opened after the requests, to show that neither was kept: a leftover one would close this
  // popup in the coming MoveFrame.
  manager.OpenPopupUI(Kind::A, Params::empty());
  journal.clear();
  manager.MoveFrame();
  EXPECT_EQ(journal, (Journal{"a.MoveFrame"}));
  EXPECT_TRUE(manager.IsOpenedPopupUIByType(Kind::A));
}

TEST_F(Popups, CloseRequestedTwiceDeactivatesTwice) {
  manager.OpenPopupUI(Kind::A, Params::empty());
  manager.ClosePopupUI(Kind::A);
  manager.ClosePopupUI(Kind::A);
  journal.clear();
  manager.MoveFrame();
  // Requests are not merged. Each queued one calls Deactive, although the first has already taken
  // the popup off the open list.
  EXPECT_EQ(journal, (Journal{"a.MoveFrame", "a.Deactive", "a.Deactive"}));
  EXPECT_EQ(manager.GetCountOfOpenedPopupUI(), 0);
}

TEST_F(Popups, ReopeningBeforeThePendingCloseDoesNothingAndTheCloseStillHappens) {
  manager.OpenPopupUI(Kind::A, Params("coin_count", 1));
  manager.ClosePopupUI(Kind::A);
  // The popup still counts as open, so this neither passes on the new parameters nor cancels the
  // close. To reopen with new values, wait until the close has been carried out.
  EXPECT_EQ(manager.OpenPopupUI(Kind::A, Params("coin_count", 2)), &a);
  EXPECT_EQ(a.last_coin_count, 1);
  manager.MoveFrame();
  EXPECT_FALSE(manager.IsOpenedPopupUIByType(Kind::A));
  EXPECT_EQ(journal, (Journal{"a.Active", "a.MoveFrame", "a.Deactive"}));
}

TEST_F(Popups, APopupClosingItselfFromItsStepIsDeactivatedAfterThePass) {
  auto& self = MakeScreen<SelfClosingPopup>(engine, Kind::C, "self", &journal);
  // Created after the fixture's manager, it takes over the static instance, which is where the
  // self-closing popup sends its request.
  auto& other = engine.CreateGameObject("other").AddComponent<Manager>();
  other.SetTempPopupUIList({&a, &self});
  ASSERT_TRUE(other.Init());
  journal.clear();
  other.OpenPopupUI(Kind::C, Params::empty());
  other.OpenPopupUI(Kind::A, Params::empty());
  other.MoveFrame();
  // Self is stepped first and asks to close during the pass, yet a still gets its step. Queuing
  // keeps the open list unchanged while it is being walked.
  EXPECT_EQ(journal, (Journal{"self.Active", "a.Active", "self.MoveFrame", "a.MoveFrame", "self.Deactive"}));
  EXPECT_EQ(other.GetOpenedPopupUIByIndex(0), &a);
}

TEST_F(Popups, CloseAllIsImmediateAndEarlierRequestsStillDeactivateAgain) {
  manager.OpenPopupUI(Kind::A, Params::empty());
  manager.OpenPopupUI(Kind::B, Params::empty());
  manager.ClosePopupUI(Kind::B);
  journal.clear();
  manager.ClosePopupUIAll();
  EXPECT_EQ(journal, (Journal{"a.Deactive", "b.Deactive"}));
  EXPECT_EQ(manager.GetCountOfOpenedPopupUI(), 0);
  journal.clear();
  manager.MoveFrame();
  // Close-all empties the open list but not the queue, so the earlier request for b deactivates it
  // once more.
  EXPECT_EQ(journal, (Journal{"b.Deactive"}));
}

TEST_F(Popups, RefreshReachesOnlyAnOpenPopup) {
  manager.OpenPopupUI(Kind::B, Params::empty());
  journal.clear();
  // A is registered but not open, so unlike a page it gets no refresh.
  manager.RefreshPopupUI(Kind::A);
  manager.RefreshPopupUI(Kind::B);
  EXPECT_EQ(journal, (Journal{"b.Refresh"}));
}

TEST_F(Popups, UnInitTearsDownButKeepsOpenAndPendingLists) {
  manager.OpenPopupUI(Kind::A, Params::empty());
  manager.ClosePopupUI(Kind::A);
  journal.clear();
  manager.UnInit();
  EXPECT_EQ(journal, (Journal{"a.UnInit", "b.UnInit"}));
  EXPECT_EQ(manager.GetCountOfPopupUI(), 2);
  EXPECT_TRUE(manager.IsOpenedPopupUIByType(Kind::A));
  journal.clear();
  manager.MoveFrame();
  // The open list and the queued close both survive UnInit, so a torn-down popup is still stepped
  // and deactivated by a later MoveFrame.
  EXPECT_EQ(journal, (Journal{"a.MoveFrame", "a.Deactive"}));
}

TEST_F(Popups, APopupDestroyedWhileOpenLeavesTheOpenList) {
  manager.OpenPopupUI(Kind::A, Params::empty());
  manager.OpenPopupUI(Kind::B, Params::empty());
  engine.Destroy(&a.gameObject());
  engine.Frame(1.f / 60);
  journal.clear();
  manager.MoveFrame();
  EXPECT_EQ(journal, (Journal{"b.MoveFrame"}));
  // The destroyed popup is gone from the open list, so b moves from index 1 to index 0.
  EXPECT_EQ(manager.GetCountOfOpenedPopupUI(), 1);
  EXPECT_EQ(manager.GetOpenedPopupUIByIndex(0), &b);
}

}  // namespace
