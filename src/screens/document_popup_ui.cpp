/*
 * Builds a scrolling text panel and moves the window of lines it shows. Build creates the labels
 * and buttons once and hands the labels to the popup; Show then fills them for each document.
 * Arrow clicks and the Up and Down keys all end in ScrollBy, which keeps the position in range.
 * Show only sets the texts: making the panel visible is left to Active.
 */
#include "screens/document_popup_ui.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"
#include "platform/translation.h"

namespace Client::UI {

namespace {

constexpr float kPanelHeight = 1160;
constexpr float kBodyWidth = 460;
constexpr float kBodyHeight = 820;
// Small enough for a page of a document, large enough to read on a phone held upright.
constexpr Style::TextStyle kDocument{30, false, Style::kText};

}  // namespace

void DocumentPopupUI::SetTexts(Platform::Text* title, Platform::Text* body) {
  title_.Reset(title);
  body_.Reset(body);
}

void DocumentPopupUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Up) ScrollBy(-kScrollLines);
  if (key == Platform::Key::Down) ScrollBy(kScrollLines);
}

void DocumentPopupUI::Show(std::string_view title, std::string_view text) {
  if (Platform::Text* heading = title_.get()) heading->SetText(title);
  if (Platform::Text* body = body_.get()) {
    body->SetText(text);
    // The same label serves every document, so the position reached in the previous one is set
    // back to the start.
    body->SetFirstLine(0);
  }
}

void DocumentPopupUI::ScrollBy(int lines) {
  Platform::Text* body = body_.get();
  if (!body) return;
  // The body's line counts are those of its last drawing; before it was drawn (headless)
  // the text can only go back to its start.
  const int last_first = std::max(0, body->lineCount() - body->linesShown());
  // With 50 lines, 20 of them shown, the last allowed first line is 30, so scrolling 4 down from
  // 28 stops at 30. A text shorter than the panel would give a negative limit; the max with 0
  // keeps the clamp's bounds in order and the text at its start.
  body->SetFirstLine(std::clamp(body->firstLine() + lines, 0, last_first));
}

int DocumentPopupUI::firstLine() const { return body_ ? body_->firstLine() : 0; }

DocumentPopupUI& DocumentPopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, kPanelHeight};
  // The frame's own title stays empty because the heading changes with each document; Show writes
  // it into the separate label made below.
  const PopupFrame frame = BuildPopupFrame(parent, "DocumentPopupUI", kPanel, "");
  auto& popup = frame.root->AddComponent<DocumentPopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();

  const float heading_y = HeadingY(kPanelHeight);
  Platform::Text& title = Kit::Label(panel, "Heading", "", Style::kHeading, {kPanel.x - 80, 72}, {0, heading_y});
  const float body_top = heading_y - 64;
  Platform::Text& body = Kit::Label(panel, "Body", "", kDocument, {kBodyWidth, kBodyHeight},
                                    {-40, body_top - kBodyHeight / 2}, Platform::TextAnchor::UpperLeft);
  body.SetWrap(true);
  body.SetLineWindow(true);

  // The arrows stand beside the text, at its top and its bottom.
  constexpr float kArrowX = kBodyWidth / 2 - 40 + 70;
  // The body is 460 wide and centred at -40, so it ends at x = 190. An 88-wide arrow centred at
  // 260 starts at 216, clear of the text. The offsets of 44, half the arrow, line its edge up with
  // the body's top here and its bottom below.
  const auto up = Kit::RoundButton(panel, "UpButton", Kit::ButtonStyle::Secondary, Style::kIconArrowUp,
                                   {kArrowX, body_top - 44}, 88);
  up.button->onClick.Add(&popup, &DocumentPopupUI::OnUpClick);
  const auto down = Kit::RoundButton(panel, "DownButton", Kit::ButtonStyle::Secondary, Style::kIconArrowDown,
                                     {kArrowX, body_top - kBodyHeight + 44}, 88);
  down.button->onClick.Add(&popup, &DocumentPopupUI::OnDownClick);

  Kit::WideButton(panel, "CloseButton", Kit::ButtonStyle::Danger, Platform::Tr("CLOSE"), Style::kIconClose,
                  {0, -kPanelHeight / 2 + 56 + Style::kButtonHeight / 2})
      .button->onClick.Add(&popup, &DocumentPopupUI::OnCloseClick);

  popup.SetTexts(&title, &body);
  return popup;
}

}  // namespace Client::UI
