/*
 * Drives the message box in a loaded UI scene and checks what a player would see and which
 * callbacks run. A test sets button text, icon or callbacks, calls Show, answers by a tap or a
 * direct click call, and reads the result from the content and menu that are active at that
 * moment. What is set before Show belongs to that one message: once it is closed or answered,
 * defaults return and callbacks of both kinds are dropped.
 */
#include "screens/message_box/message_box_ui.h"

#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_style.h"
#include "screens/ui_scene_fixture.h"

namespace {

using namespace ScreensTest;
using Client::UI::MessageBoxUI;
using Client::UI::MessageBox::MenuType;
using Client::UI::MessageBox::MessageBox_ButtonUI;

// Where the buttons sit, in design pixels from the centre.
constexpr Platform::Vec2 kOkButton{0, -128};
// These two positions hold for the Ok_Cancel menu; kOkButton is for the Ok menu, whose single
// button is centred.
constexpr Platform::Vec2 kCancelButton{-136, -128};
constexpr Platform::Vec2 kConfirmButton{136, -128};

class MessageBox : public UiSceneFixture {
 protected:
  void SetUp() override {
    LoadUi();
    box = MessageBoxUI::instance;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(MessageBoxUI::IsValid());
  }
  const std::string& Shown() const { return box->contentUI()->activedContentUI()->contentText()->text(); }
  MessageBox_ButtonUI* Confirm() const { return box->menuUI()->activedMenuUI()->confirmButton(); }
  // Null while the Ok menu is active, so use the result only after showing a menu that has a
  // cancel button.
  MessageBox_ButtonUI* Cancel() const { return box->menuUI()->activedMenuUI()->cancelButton(); }

  MessageBoxUI* box = nullptr;
};

TEST_F(MessageBox, ClosedUntilShownThenShowsTheTextAndTheMenusButtons) {
  EXPECT_FALSE(box->IsShow());
  box->Show("You have collected all the balls.", MenuType::Ok);
  EXPECT_TRUE(box->IsShow());
  EXPECT_EQ(Shown(), "You have collected all the balls.");
  EXPECT_EQ(box->menuUI()->activedMenuUI()->menuType(), MenuType::Ok);
  EXPECT_EQ(Confirm()->buttonText()->text(), "OK");
  EXPECT_EQ(Cancel(), nullptr);

  box->Show("Spend 100 coins?", MenuType::Ok_Cancel);
  EXPECT_EQ(Shown(), "Spend 100 coins?");
  EXPECT_EQ(Confirm()->buttonText()->text(), "OK");
  EXPECT_EQ(Cancel()->buttonText()->text(), "Cancel");
  // Only the shown menu's panel is visible.
  int shown_panels = 0;
  // The Ok menu was shown first, so a panel left active from that message would make the count 2.
  for (auto* panel : box->menuUI()->gameObject().GetComponentsInChildren<Client::UI::MessageBox::MessageBox_MenuTypeUI>(true))
    shown_panels += panel->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown_panels, 1);
}

TEST_F(MessageBox, ACustomButtonTextLastsOneMessage) {
  box->SetConfirmText("YES");
  box->Show("Quit?", MenuType::Ok);
  EXPECT_EQ(Confirm()->buttonText()->text(), "YES");
  box->Close();
  EXPECT_FALSE(box->IsShow());
  EXPECT_EQ(box->confirmText(), "OK");
  box->Show("Again", MenuType::Ok);
  EXPECT_EQ(Confirm()->buttonText()->text(), "OK");
}

// The cancel callback must vanish along with the confirm ones. The second message adds no
// callbacks, so confirming it leaves the string as it was.
TEST_F(MessageBox, ConfirmByTapRunsItsCallbacksOnceInOrderAndDropsTheOthers) {
  std::string ran;
  box->onConfirmOnce.Add([&] { ran += "first "; });
  box->onConfirmOnce.Add([&] { ran += "second "; });
  box->onCancelOnce.Add([&] { ran += "cancel "; });
  box->Show("You run out of coins.", MenuType::Ok);
  TapDesign(kOkButton);
  EXPECT_EQ(ran, "first second ");
  EXPECT_FALSE(box->IsShow());

  box->Show("Next", MenuType::Ok_Cancel);
  TapDesign(kConfirmButton);
  TapDesign(kConfirmButton);  // closed: taps go nowhere
  EXPECT_EQ(ran, "first second ");
}

TEST_F(MessageBox, CancelByTapRunsTheCancelCallbacks) {
  int confirmed = 0, cancelled = 0;
  box->onConfirmOnce.Add([&] { ++confirmed; });
  box->onCancelOnce.Add([&] { ++cancelled; });
  box->Show("Leave the game?", MenuType::Ok_Cancel);
  TapDesign(kCancelButton);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(box->IsShow());
}

// The first click runs the outer callback, which adds another and shows "Second". The box stays
// open with that text, but the added callback is cleared with the rest, so the second click runs
// nothing and the counter stays 0. Callers chaining messages cannot register the next answer from
// inside a callback.
TEST_F(MessageBox, CallbacksAddedForANewMessageWhileAnsweringAreDroppedWithTheRest) {
  int second = 0;
  box->onConfirmOnce.Add([&] {
    box->onConfirmOnce.Add([&] { ++second; });
    box->Show("Second", MenuType::Ok);
  });
  box->Show("First", MenuType::Ok);
  box->OnConfirmClick();
  EXPECT_TRUE(box->IsShow());
  EXPECT_EQ(Shown(), "Second");
  box->OnConfirmClick();
  EXPECT_EQ(second, 0);
}

TEST_F(MessageBox, AnIconShowsForTheMessageThatSetsIt) {
  box->SetConfirmIcon(Platform::Sprite::Load(Client::UI::Style::kIconCheck));
  box->Show("With icon", MenuType::Ok);
  Platform::Image* icon = Confirm()->buttonIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->gameObject().activeSelf());
  EXPECT_EQ(icon->sprite().path(), Client::UI::Style::kIconCheck);
  EXPECT_EQ(icon->rectTransform().size(), (Platform::Vec2{96, 96}));
  box->Close();
  box->Show("Without", MenuType::Ok);
  // Both messages use the Ok menu, so the pointer taken during the first still refers to the
  // button now shown.
  EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(MessageBox, DestroyedBoxIsNoLongerValid) {
  engine.Destroy(&box->gameObject());
  // The box is asked about only after a frame has run on the destroyed object; from here the box
  // pointer must not be used.
  engine.Frame(kFrame);
  EXPECT_FALSE(MessageBoxUI::IsValid());
}

}  // namespace
