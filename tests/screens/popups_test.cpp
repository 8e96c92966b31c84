// The four popups of the game as the scene flow uses them: opened through the popup
// registry, answered by tapping their buttons through the pointer, closed by the opener's
// callback at the registry's next per-frame pass.
#include <gtest/gtest.h>

#include "core/params.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "records/base_gameoption_info.h"
#include "platform/ui/text.h"
#include "screens/message_box/message_box_parts.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/option_popup_ui.h"
#include "screens/pause_popup_ui.h"
#include "screens/reward_popup_ui.h"
#include "screens/terms_popup_ui.h"
#include "screens/ui_kit.h"
#include "ui_scene_fixture.h"

namespace {

using namespace ScreensTest;
using Client::Base::Params;
using Client::UI::OptionPopupUI;
using Client::UI::PausePopupUI;
using Client::UI::PopupUIType;
using Client::UI::RewardPopupUI;
using Client::UI::TermsPopupUI;
using Platform::Vec2;

// Drives the popups with taps at design points and checks what they show, which callback slots
// they run and what state a close leaves behind. The fixture loads the scene and fills the records
// first; a test then opens a popup, assigns lambdas to its slots and taps, each tap also stepping
// one frame. The lambdas stand in for the opener, so a popup stays open unless the test itself
// asks the registry to close it. PauseConfirm runs the same setup over a table of questions and
// answers.
class GamePopups : public UiSceneFixture {
 protected:
  void SetUp() override {
    LoadUi();
    StartRecords();
  }
  // The reference outlives a close: popups are hidden, not destroyed, so tests go on reading the
  // same object after closing or reopening it.
  template <typename T>
  T& Open(PopupUIType type, const Params& params = Params::empty()) {
    T* popup = popups->OpenPopupUI<T>(type, params);
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
};

TEST_F(GamePopups, EveryPopupStartsHiddenAndOpensThroughTheRegistry) {
  ASSERT_EQ(popups->GetCountOfPopupUI(), 5);
  for (const PopupUIType type : {PopupUIType::Pause, PopupUIType::Option, PopupUIType::Reward, PopupUIType::Terms,
                                 PopupUIType::Document}) {
    auto* popup = popups->GetPopupUIByType(type);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Type(), type);
    EXPECT_FALSE(popup->activeSelf()) << static_cast<int>(type);
    // Nothing in this loop closes a popup, so they pile up and the opened count below reaches all
    // five: several popups can be open together.
    popups->OpenPopupUI(type, Params::empty());
    EXPECT_TRUE(popup->activeSelf());
  }
  EXPECT_EQ(popups->GetCountOfOpenedPopupUI(), 5);
}

TEST_F(GamePopups, AButtonTapRunsItsSlotOnceAndTheCloseWaitsForTheRegistrysPass) {
  auto& pause = Open<PausePopupUI>(PopupUIType::Pause);
  int continued = 0;
  bool open_while_asked = false;
  // The slot looks at the popup right after asking for the close. Both the registry and the object
  // must still say open there, because the popup is in the middle of handling its own tap.
  pause.onContinue = [&] {
    ++continued;
    popups->ClosePopupUI(PopupUIType::Pause);
    open_while_asked = popups->IsOpenedPopupUIByType(PopupUIType::Pause) && pause.activeSelf();
  };
  // With the 0.75 scale this lands at window pixel (270, 480 + 80 * 0.75 = 540), on the continue
  // button. Press, release and the UI step all happen within the one frame that TapDesign runs.
  TapDesign({0, 80});
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(open_while_asked);
  // The tap came before the frame's UI step, which carried the close out.
  EXPECT_FALSE(popups->IsOpenedPopupUIByType(PopupUIType::Pause));
  EXPECT_FALSE(pause.activeSelf());
  // The same point again, now with the panel hidden: the slot is still assigned, so a hidden
  // button that took taps would raise the count to 2.
  TapDesign({0, 80});
  EXPECT_EQ(continued, 1);
}

TEST_F(GamePopups, PauseButtonsReachTheirOwnSlots) {
  auto& pause = Open<PausePopupUI>(PopupUIType::Pause);
  std::string pressed;
  pause.onContinue = [&] { pressed += "continue "; };
  pause.onRestart = [&] { pressed += "restart "; };
  pause.onMainMenu = [&] { pressed += "menu "; };
  // Main menu and restart throw the run away: each asks first, and only a yes runs it.
  auto* box = Client::UI::MessageBoxUI::instance;
  ASSERT_NE(box, nullptr);
  TapDesign({0, -192});
  EXPECT_TRUE(box->IsShow());
  EXPECT_EQ(pressed, "");
  // The answer is given by a direct call, not a tap. It runs the waiting slot and hides the box,
  // so the next tap meets the pause panel again.
  box->OnConfirmClick();
  TapDesign({0, -56});
  EXPECT_TRUE(box->IsShow());
  box->OnConfirmClick();
  TapDesign({0, 80});
  TapDesign({250, 500});  // the dim layer: nothing
  EXPECT_EQ(pressed, "menu restart continue ");
}

struct ConfirmCase {
  const char* name;
  Vec2 button;      // design point on the panel
  const char* question;
  // True answers through OnConfirmClick, false through OnCancelClick.
  bool yes;
  const char* ran;  // what the slots saw
};

class PauseConfirm : public GamePopups, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(PauseConfirm, LeavingTheRunAsksFirst) {
  auto& pause = Open<PausePopupUI>(PopupUIType::Pause);
  std::string ran;
  pause.onContinue = [&] { ran += "continue "; };
  pause.onRestart = [&] { ran += "restart "; };
  pause.onMainMenu = [&] { ran += "menu "; };
  auto* box = Client::UI::MessageBoxUI::instance;
  TapDesign(GetParam().button);
  ASSERT_TRUE(box->IsShow());
  // Both questions share one message box, so the text is what proves that the tapped button asked
  // its own question.
  EXPECT_EQ(box->contentUI()->gameObject().GetComponentInChildren<Platform::Text>(true)->text(),
            std::string(GetParam().question));
  EXPECT_EQ(ran, "") << "nothing is thrown away before the answer";
  if (GetParam().yes)
    box->OnConfirmClick();
  else
    box->OnCancelClick();
  // The box hides inside the click call itself: no frame runs between the answer and this check,
  // unlike a popup's close.
  EXPECT_FALSE(box->IsShow());
  EXPECT_EQ(ran, std::string(GetParam().ran));
  // A no leaves the pause panel open for another choice.
  EXPECT_TRUE(popups->IsOpenedPopupUIByType(PopupUIType::Pause));
}

// Two buttons times two answers. The lambda at the end makes the case name the test's suffix, as
// in LeavingTheRunAsksFirst/restart_yes, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, PauseConfirm,
    ::testing::Values(ConfirmCase{"restart_yes", {0, -56}, PausePopupUI::kRestartQuestion, true, "restart "},
                      ConfirmCase{"restart_no", {0, -56}, PausePopupUI::kRestartQuestion, false, ""},
                      ConfirmCase{"menu_yes", {0, -192}, PausePopupUI::kMainMenuQuestion, true, "menu "},
                      ConfirmCase{"menu_no", {0, -192}, PausePopupUI::kMainMenuQuestion, false, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GamePopups, AnEmptySlotMakesItsButtonDoNothing) {
  Open<PausePopupUI>(PopupUIType::Pause);
  // No slot is assigned, so the tap must pass without an error, and the panel stays up because
  // closing is left to the opener.
  TapDesign({0, 80});
  EXPECT_TRUE(popups->IsOpenedPopupUIByType(PopupUIType::Pause));
}

TEST_F(GamePopups, TheDimLayerKeepsTapsFromWhatLiesBelow) {
  // The button sits on the page layer at y 500, above the pause panel's top edge, so only the dim
  // layer can come between it and a tap.
  const auto below = Client::UI::Kit::WideButton(ui->pageUIManager()->gameObject(), "PageButton",
                                            Client::UI::Kit::ButtonStyle::Primary, "PLAY", {}, {0, 500});
  int clicks = 0;
  below.button->onClick.Add([&] { ++clicks; });
  auto& pause = Open<PausePopupUI>(PopupUIType::Pause);
  pause.onContinue = [&] { popups->ClosePopupUI(PopupUIType::Pause); };
  TapDesign({0, 500});
  EXPECT_EQ(clicks, 0);
  // Continue closes the popup within this tap's frame, so the next tap at y 500 reaches the page
  // button and gives the single click.
  TapDesign({0, 80});
  TapDesign({0, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(GamePopups, OptionRowsShowTheRecordAndSwitchesReportTheNewValue) {
  auto* record = Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance;
  ASSERT_NE(record, nullptr);
  // Set before opening, since the rows take their state from the record as the popup opens. The
  // other options keep a new player's values, so vibration starts on.
  record->SetFx(false);
  auto& option = Open<OptionPopupUI>(PopupUIType::Option);
  auto* sound = option.menuUI()->soundUI()->gameObject().GetComponentInChildren<Platform::Toggle>();
  auto* vibration = option.menuUI()->vibrationUI()->gameObject().GetComponentInChildren<Platform::Toggle>();
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(vibration->isOn());

  std::vector<std::string> reports;
  option.onSoundOnOff = [&](bool on) { reports.push_back(on ? "sound on" : "sound off"); };
  option.onVibrationOnOff = [&](bool on) { reports.push_back(on ? "vibration on" : "vibration off"); };
  option.onMusicOnOff = [&](bool on) { reports.push_back(on ? "music on" : "music off"); };
  option.onReduceMotionOnOff = [&](bool on) { reports.push_back(on ? "reduce motion on" : "reduce motion off"); };
  int closed = 0;
  option.onClose = [&] { ++closed; };
  // The switches share the column x = 196, one tap for each row. A report carries the flipped
  // value: sound started off and reports on, music started on and reports off.
  TapDesign({196, 80});
  TapDesign({196, -40});
  TapDesign({196, -160});
  TapDesign({196, -338});
  TapDesign({0, -448});
  EXPECT_EQ(reports, (std::vector<std::string>{"sound on", "music off", "vibration off", "reduce motion on"}));
  EXPECT_EQ(closed, 1);
  // Reporting is all the panel does: the opener changes the record.
  EXPECT_FALSE(record->isFx());
}

TEST_F(GamePopups, OptionRowsRunTheirReadyListsWithoutReportingAChange) {
  auto* record = Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance;
  record->SetFx(false);
  // Fetched without opening, because the ready lists run during the opening and listeners added
  // afterwards would miss it.
  auto& popup = *popups->GetPopupUIByType<OptionPopupUI>(PopupUIType::Option);
  std::vector<std::string> seen;
  popup.menuUI()->soundUI()->onReadyOn.Add([&] { seen.push_back("sound ready on"); });
  popup.menuUI()->soundUI()->onReadyOff.Add([&] { seen.push_back("sound ready off"); });
  popup.menuUI()->vibrationUI()->onReadyOn.Add([&] { seen.push_back("vibration ready on"); });
  popup.menuUI()->vibrationUI()->onChangeToggle.Add([&](bool) { seen.push_back("vibration changed"); });
  popup.onVibrationOnOff = [&](bool) { seen.push_back("reported"); };
  popups->OpenPopupUI(PopupUIType::Option, Params::empty());
  // Sound is off and vibration on, so one list runs for each row. Neither "vibration changed" nor
  // "reported" may appear: filling a switch from the record is not a change by the player.
  EXPECT_EQ(seen, (std::vector<std::string>{"sound ready off", "vibration ready on"}));
}

TEST_F(GamePopups, RewardShowsTheBallWhenBothKeysAreGivenAndClearsItOnClose) {
  // With both keys present the ball wins and the coin side stays hidden. The id is padded to two
  // digits in the picture's path, so 5 gives ball_05.
  auto& reward = Open<RewardPopupUI>(PopupUIType::Reward, Params("coin_count", 30).AddData("ball_id", 5));
  auto* view = reward.viewUI();
  EXPECT_TRUE(view->ballRewardObject()->activeSelf());
  EXPECT_FALSE(view->coinRewardObject()->activeSelf());
  EXPECT_EQ(view->rewardImage()->sprite().path(), "Sprites/Balls/ball_05");
  int closed = 0;
  reward.onClose = [&] {
    ++closed;
    popups->ClosePopupUI(PopupUIType::Reward);
  };
  TapDesign({0, -248});
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(reward.activeSelf());
  // The view outlives the close, but its picture is dropped, so a later opening does not start
  // with the old ball.
  EXPECT_FALSE(view->rewardImage()->sprite());
}

TEST_F(GamePopups, CoinRewardReadsTimesTheAmountAndAnUnknownBallLeavesThePictureEmpty) {
  auto& reward = Open<RewardPopupUI>(PopupUIType::Reward, Params("coin_count", 30));
  EXPECT_EQ(reward.viewUI()->text()->text(), "x30");
  EXPECT_TRUE(reward.viewUI()->coinRewardObject()->activeSelf());
  EXPECT_FALSE(reward.viewUI()->ballRewardObject()->activeSelf());
  popups->ClosePopupUIAll();

  // An id with no ball still switches to the ball side, only without a sprite. No frame is stepped
  // between closing and reopening here.
  popups->OpenPopupUI(PopupUIType::Reward, Params("ball_id", 999));
  EXPECT_TRUE(reward.viewUI()->ballRewardObject()->activeSelf());
  EXPECT_FALSE(reward.viewUI()->rewardImage()->sprite());
  popups->ClosePopupUIAll();

  // Neither key: the view keeps what it showed.
  popups->OpenPopupUI(PopupUIType::Reward, Params::empty());
  EXPECT_TRUE(reward.viewUI()->ballRewardObject()->activeSelf());
}

// Reads which of the two agree buttons is showing. They are found by child name, so renaming
// either object in the layout breaks these lookups.
struct TermsView {
  Client::UI::Terms_AgreeUI* agree;
  bool agreeShown() const { return agree->gameObject().transform().Find("AgreeButton")->gameObject().activeSelf(); }
  bool disabledShown() const {
    return agree->gameObject().transform().Find("DisableButton")->gameObject().activeSelf();
  }
};

TEST_F(GamePopups, TermsAgreeWorksOnlyWithBothBoxesTickedAndReopeningUnticksThem) {
  auto& terms = Open<TermsPopupUI>(PopupUIType::Terms);
  const TermsView view{terms.agreeUI()};
  int agreed = 0;
  terms.onAgree = [&] { ++agreed; };
  constexpr Vec2 kTermsBox{-228, -30}, kPrivacyBox{-228, -140}, kAgree{0, -278};
  EXPECT_FALSE(view.agreeShown());
  EXPECT_TRUE(view.disabledShown());
  // The disabled button lies at the same point, so this tap lands on it and must not reach
  // onAgree.
  TapDesign(kAgree);
  EXPECT_EQ(agreed, 0);

  TapDesign(kTermsBox);
  EXPECT_TRUE(terms.termsUI()->agreeCheck()->isOn());
  EXPECT_TRUE(view.disabledShown());
  TapDesign(kPrivacyBox);
  EXPECT_TRUE(view.agreeShown());
  EXPECT_FALSE(view.disabledShown());
  // Unticking one box is enough to bring the disabled button back; the agree button follows the
  // current state of both boxes, not the fact that they were once ticked.
  TapDesign(kTermsBox);
  EXPECT_FALSE(view.agreeShown());
  EXPECT_TRUE(view.disabledShown());
  TapDesign(kTermsBox);
  TapDesign(kAgree);
  EXPECT_EQ(agreed, 1);

  popups->ClosePopupUI(PopupUIType::Terms);
  // This close is asked for outside a tap, so a frame has to be stepped by hand to carry it out
  // before the popup is opened again.
  Frame();
  popups->OpenPopupUI(PopupUIType::Terms, Params::empty());
  EXPECT_FALSE(terms.termsUI()->agreeCheck()->isOn());
  EXPECT_FALSE(terms.privacyUI()->agreeCheck()->isOn());
  EXPECT_TRUE(view.disabledShown());
  EXPECT_FALSE(view.agreeShown());
}

TEST_F(GamePopups, TermsLinesOpenTheirDocumentsAndTheCrossCloses) {
  auto& terms = Open<TermsPopupUI>(PopupUIType::Terms);
  std::string pressed;
  terms.onTerms = [&] { pressed += "terms "; };
  terms.onPrivacy = [&] { pressed += "privacy "; };
  terms.onClose = [&] { pressed += "close "; };
  // Same heights as the two boxes but at x = 50 instead of -228, so the taps hit the lines' text
  // and not the boxes.
  TapDesign({50, -30});
  TapDesign({50, -140});
  TapDesign({224, 306});
  EXPECT_EQ(pressed, "terms privacy close ");
  // Opening a document does not tick its box.
  EXPECT_FALSE(terms.termsUI()->agreeCheck()->isOn());
}

}  // namespace
