/*
 * Builds the terms consent popup as a tree of objects and joins its parts by events. A checkbox
 * change goes from the toggle to Terms_AgreeUI, which remembers both states and swaps the live
 * button for the inert one. A tap on a document line goes through the row's onClick to the popup,
 * which runs the slot its owner assigned. Build has to connect the toggles before Active is used,
 * since unticking the boxes there reaches the agree widget through those connections.
 */
#include "screens/terms_popup_ui.h"

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "screens/confirm_question.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"

namespace Client::UI {

void Terms_DocumentRowUI::SetAgreeCheck(Platform::Toggle* toggle) { agree_check_.Reset(toggle); }

Platform::Toggle* Terms_DocumentRowUI::agreeCheck() const { return agree_check_.get(); }

// Stores the two objects without showing or hiding either; that waits for the next Refresh, so the
// caller sets up their first state.
void Terms_AgreeUI::SetButtons(Platform::GameObject* agree_button, Platform::GameObject* disable_button) {
  agree_button_.Reset(agree_button);
  disable_button_.Reset(disable_button);
}

void Terms_AgreeUI::OnCheckTermsToggle(bool toggle) {
  check_terms_ = toggle;
  Refresh();
}

void Terms_AgreeUI::OnCheckPrivacyToggle(bool toggle) {
  check_privacy_ = toggle;
  Refresh();
}

void Terms_AgreeUI::Refresh() {
  const bool both = check_terms_ && check_privacy_;
  if (Platform::GameObject* agree = agree_button_.get()) agree->SetActive(both);
  if (Platform::GameObject* disabled = disable_button_.get()) disabled->SetActive(!both);
}

void TermsPopupUI::SetParts(Terms_PrivacyUI* privacy, Terms_TermsUI* terms, Terms_AgreeUI* agree) {
  privacy_ui_.Reset(privacy);
  terms_ui_.Reset(terms);
  agree_ui_.Reset(agree);
}

// The parameters are not used. Without the unticking, ticks from an earlier showing would remain
// and the agree button would be live at once.
void TermsPopupUI::Active(const Base::Params&) {
  SetActive(true);
  // The agree widget hears of this through the checkboxes' change reports.
  if (Terms_TermsUI* terms = terms_ui_.get())
    if (Platform::Toggle* check = terms->agreeCheck()) check->SetIsOn(false);
  if (Terms_PrivacyUI* privacy = privacy_ui_.get())
    if (Platform::Toggle* check = privacy->agreeCheck()) check->SetIsOn(false);
}

namespace {

constexpr float kPanelHeight = 780;

// A document row: the checkbox, and the document's title as a line that opens it.
template <typename Row>
Row& BuildRow(Platform::GameObject& panel, std::string name, std::string_view title, float y) {
  // The row is 520 wide, so it runs from -260 to 260. The 64-wide checkbox centred at -228 fills
  // -260 to -196, and the 420-wide line centred at 50 fills -160 to 260, which leaves 36 between
  // the two tap areas.
  auto& rect = Kit::Node(panel, std::move(name), {520, 96}, {0, y});
  Platform::GameObject& object = rect.gameObject();
  auto& row = object.AddComponent<Row>();
  Platform::Toggle& check = Kit::Checkbox(object, "Check", {-260 + 32, 0});
  row.SetAgreeCheck(&check);

  // The line: a transparent area over the title that takes the tap.
  Platform::Image& line = Kit::Picture(object, "Line", {}, {420, 96}, {50, 0}, Platform::Color::Clear());
  // Picture switches the raycast target off, so it has to be switched on again here or the line
  // would never receive a tap.
  line.SetRaycastTarget(true);
  Style::TextStyle link = Style::kBody;
  link.color = Style::kAccent;
  // One line, set smaller when long ("Politique de confidentialité"): the rule runs under it.
  Kit::Label(line.gameObject(), "Title", title, link, {396, 96}, {0, 0}, Platform::TextAnchor::MiddleLeft)
      .SetWrap(false);
  // A thin rule under the title marks it as something to open.
  Kit::Picture(line.gameObject(), "Underline", Style::kWhitePixel, {396, 3}, {0, -26}, Style::kAccent)
      .SetColor({Style::kAccent.r, Style::kAccent.g, Style::kAccent.b, 0.5f});
  // The row is captured by reference: it is a component on the line's parent object, so it must
  // stay there as long as the line can be clicked.
  line.gameObject().AddComponent<Platform::PointerArea>().onPointerClick.Add([&row](Platform::Vec2) { row.OnClick(); });
  Kit::AddTapFeedback(line.gameObject());
  return row;
}

}  // namespace

TermsPopupUI& TermsPopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, kPanelHeight};
  const PopupFrame frame = BuildPopupFrame(parent, "TermsPopupUI", kPanel, Platform::Tr("WELCOME!"));
  auto& popup = frame.root->AddComponent<TermsPopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();

  const float heading_y = HeadingY(kPanelHeight);
  // The heading keeps clear of the close button at its right (a centred box as wide on the left).
  if (frame.heading) frame.heading->rectTransform().SetSize({Style::kPopupWidth - 264, 72});
  // The button's left edge is at half the popup width less 120 (76 + 44), and the heading's right
  // edge at half the width less 132, so 12 units stay free between them. Changing the 76, the 88
  // or the 264 means checking the other two.
  Kit::RoundButton(panel, "CloseButton", Kit::ButtonStyle::Danger, Style::kIconClose,
                   {Style::kPopupWidth / 2 - 76, heading_y}, 88)
      .button->onClick.Add(&popup, &TermsPopupUI::OnCloseClick);

  Platform::Text& body = Kit::Label(panel, "Message",
                                    Platform::Tr("Please read and agree to the Terms of Use and the Privacy Policy before you play."),
                                    Style::kBody, {520, 180}, {0, heading_y - 160});
  body.SetWrap(true);

  // Rows are 96 high: centred at -30 and -140 they cover 18 to -78 and -92 to -188, with a gap of
  // 14.
  auto& terms = BuildRow<Terms_TermsUI>(panel, "Terms_TermsUI", Platform::Tr("Terms of Use"), -30);
  auto& privacy = BuildRow<Terms_PrivacyUI>(panel, "Terms_PrivacyUI", Platform::Tr("Privacy Policy"), -140);

  // Half the panel height down is the panel's bottom edge; adding 56 and half the button's height
  // puts the button's lower edge 56 above it.
  auto& agree_rect = Kit::Node(panel, "Terms_AgreeUI", {Style::kWideButtonWidth, Style::kButtonHeight},
                               {0, -kPanelHeight / 2 + 56 + Style::kButtonHeight / 2});
  auto& agree = agree_rect.gameObject().AddComponent<Terms_AgreeUI>();
  // Both buttons share this node, size, label and icon, so swapping them looks like one button
  // changing colour.
  const Kit::StyledButton agree_button =
      Kit::WideButton(agree_rect.gameObject(), "AgreeButton", Kit::ButtonStyle::Primary, Platform::Tr("AGREE"), Style::kIconCheck);
  const Kit::StyledButton disable_button = Kit::InertWideButton(agree_rect.gameObject(), "DisableButton",
                                                                Kit::ButtonStyle::Disabled, Platform::Tr("AGREE"), Style::kIconCheck);
  agree.SetButtons(agree_button.root, disable_button.root);
  // Connected to the live button alone; the inert one is made without a Button component to
  // connect to.
  agree_button.button->onClick.Add(&popup, &TermsPopupUI::OnAgreeClick);
  // Nothing is ticked when the panel is first seen.
  agree_button.root->SetActive(false);

  terms.onClick.Add(&popup, &TermsPopupUI::OnTermsClick);
  privacy.onClick.Add(&popup, &TermsPopupUI::OnPrivacyClick);
  // BuildRow has already given each row its checkbox, so agreeCheck() can be used here without a
  // null test.
  terms.agreeCheck()->onValueChanged.Add(&agree, &Terms_AgreeUI::OnCheckTermsToggle);
  privacy.agreeCheck()->onValueChanged.Add(&agree, &Terms_AgreeUI::OnCheckPrivacyToggle);

  popup.SetParts(&privacy, &terms, &agree);
  return popup;
}

void TermsPopupUI::OnEscape() {
  // The answer comes later, when the popup may be gone. The handle then yields null and the answer
  // does nothing, where a captured this would dangle.
  AskToConfirm(Platform::Tr("Quit Volley?"), Platform::Tr("QUIT"), Platform::Tr("STAY"), [self = Platform::Handle<TermsPopupUI>(this)] {
    if (TermsPopupUI* popup = self.get()) popup->OnCloseClick();
  }, true);
}

}  // namespace Client::UI
