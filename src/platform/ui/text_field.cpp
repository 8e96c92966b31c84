/*
 * Takes one line of typed text and draws it with its caret. While enabled, the field is listed
 * with the engine's UiInputSystem; Focus claims the keyboard there, Take applies each typing event
 * to edit_, and Blur ends the session with a submit or a cancel. The system and the field call
 * each other when focus moves, so the order in which Focus and Blur change their state matters.
 * Draw rebuilds the shown line from edit_ on each call and keeps the scroll between calls.
 */
#include "platform/ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/render/draw_context.h"
#include "platform/render/font_cache.h"
#include "platform/ui/ui_input_system.h"
#include "platform/utf8.h"

namespace Platform {

UiInputSystem* TextField::InputSystem() const { return gameObject().engine().GetSystem<UiInputSystem>(); }

void TextField::OnEnable() {
  if (UiInputSystem* system = InputSystem()) system->AddTextField(this);
}

void TextField::OnDisable() {
  // A field put away while typing keeps what was typed, as a press elsewhere does.
  Blur(true);
  if (UiInputSystem* system = InputSystem()) system->RemoveTextField(this);
}

// Removing a field that OnDisable has already taken off the list changes nothing.
void TextField::OnDestroy() {
  if (UiInputSystem* system = InputSystem()) system->RemoveTextField(this);
}

void TextField::Update() {
  if (!focused_ || !blink_) {
    caret_on_ = true;
    return;
  }
  const double since = engine().time().unscaledTime - blink_from_;
  // On for the first half of each period: 0.6 s after a restart the caret is off, at 1.2 s the
  // remainder is 0.14 s and it is on again.
  caret_on_ = std::fmod(since, 2.0 * kBlinkSeconds) < kBlinkSeconds;
}

void TextField::RestartBlink() {
  blink_from_ = engine().time().unscaledTime;
  caret_on_ = true;
}

void TextField::Focus() {
  if (focused_ || !isActiveAndEnabled()) return;
  UiInputSystem* system = InputSystem();
  if (!system) return;  // an engine without UI input has no keyboard to give
  // The former holder commits inside this call, so its onSubmit handlers run before this field
  // counts as focused and before its text is recorded for a later cancel.
  system->SetTextFocus(this);
  focused_ = true;
  before_focus_ = edit_.text();
  RestartBlink();
}

void TextField::Blur(bool commit) {
  if (!focused_) return;
  // Cleared first because SetTextFocus(nullptr) below calls Blur(true) on this same field; that
  // nested call must return at once, or a cancel would also submit.
  focused_ = false;
  edit_.Compose("", 0);
  // When another field is taking over, the system already names that one, and clearing the focus
  // here would take the keyboard from it.
  if (UiInputSystem* system = InputSystem(); system && system->textFocus() == this) system->SetTextFocus(nullptr);
  if (commit) {
    onSubmit.Raise(edit_.text());
    return;
  }
  // A cancel reports a value change only if the text really differs from the one at focus;
  // onCancel follows in either case, after the text is back.
  if (edit_.text() != before_focus_) {
    edit_.SetText(before_focus_);
    onValueChanged.Raise(edit_.text());
  }
  onCancel.Raise();
}

void TextField::Take(const TextInputEvent& event) {
  if (!focused_) return;
  // Each event, even one that changes nothing, shows the caret steadily for the next half blink.
  RestartBlink();
  switch (event.kind) {
    case TextInputEvent::Kind::Typed:
      // The composition is dropped before its final text is typed, so the two are not shown
      // together.
      edit_.Compose("", 0);
      if (edit_.Type(event.text)) onValueChanged.Raise(edit_.text());
      break;
    case TextInputEvent::Kind::Composing: edit_.Compose(event.text, event.cursor); break;
    case TextInputEvent::Kind::Edit:
      if (event.key == EditKey::Enter) {
        Blur(true);
      } else if (event.key == EditKey::Escape) {
        Blur(false);
      } else if (!edit_.composition().empty()) {
        // The input method is still composing: its own keys are its own.
      } else if (edit_.Edit(event.key)) {
        onValueChanged.Raise(edit_.text());
      }
      break;
  }
}

// Clicking a field that is already focused does nothing, so the text kept for a cancel stays the
// one from the start.
void TextField::OnPointerClick(const PointerEventData&) { Focus(); }

void TextField::Draw(DrawContext& context) const {
  const Color color = drawColor();
  if (color.a <= 0) return;
  const int pixel_size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size_) * context.pixelsPerUnit())));
  FontFace* face = context.fonts().Face(font_, pixel_size, 0);
  if (!face) return;
  // Taken from the rounded pixel size, not from the canvas scale: size 36 at 1.02 pixels per unit
  // is rasterised at 37, and 37 face pixels then span exactly 36 units.
  const float upp = static_cast<float>(font_size_) / static_cast<float>(pixel_size);
  units_per_pixel_ = upp;
  const Rect r = rectTransform().rect();
  const float left = r.x + padding_;
  const float width_px = std::max(0.f, r.width - 2 * padding_) / upp;

  // The line as shown: the text with the composition at the caret, or the placeholder.
  static thread_local std::vector<char32_t> line, tail;
  // Positions in the line count decoded characters, while the split of the text further down uses
  // the byte length of the part before the caret.
  DecodeUtf8(edit_.TextBeforeCaret(), line);
  const std::size_t caret_at = line.size();
  DecodeUtf8(edit_.composition(), tail);
  const std::size_t composed_end = caret_at + tail.size();
  line.insert(line.end(), tail.begin(), tail.end());
  std::size_t caret_index = caret_at + static_cast<std::size_t>(edit_.compositionCursor());
  DecodeUtf8(std::string_view(edit_.text()).substr(edit_.TextBeforeCaret().size()), tail);
  line.insert(line.end(), tail.begin(), tail.end());
  const bool placeholder = line.empty();
  if (placeholder) {
    DecodeUtf8(placeholder_, line);
    caret_index = 0;
  }

  static thread_local std::vector<float> pen;  // pen position before each character, and after the last
  // Holds one entry more than the line, so a caret after the last character has a position too.
  // Kerning shifts the entry before its character: advances 10 and 12 with a kerning of -1 between
  // them give 0, 9, 21.
  pen.assign(1, 0.f);
  char32_t previous = 0;
  for (const char32_t c : line) {
    pen.back() += static_cast<float>(face->Kerning(previous, c));
    pen.push_back(pen.back() + static_cast<float>(face->GlyphFor(c).advance));
    previous = c;
  }
  const float total = pen.back();
  const float caret_px = placeholder ? 0.f : pen[caret_index];
  if (!focused_ || total <= width_px) {
    scroll_ = 0;
  } else {
    // The first clamp moves the text only when the caret would leave the box, the second leaves no
    // gap after the end. With a width of 100, a total of 250 and the caret at 180, a scroll of 0
    // becomes 80; moving the caret back to 120 keeps it at 80.
    scroll_ = std::clamp(scroll_, caret_px - width_px, caret_px);
    scroll_ = std::clamp(scroll_, 0.f, total - width_px);
  }

  const float top_px = std::round((r.height / upp - static_cast<float>(face->height())) * 0.5f);
  const float top = r.y + r.height;
  // Maps face pixels, x along the unscrolled line and y down from the box's top, to canvas units
  // with y up.
  const auto to_local = [&](float x_px, float y_px) { return Vec2{left + (x_px - scroll_) * upp, top - y_px * upp}; };

  std::vector<Mesh2D>& pages = context.scratchPages();
  // The pages are shared scratch space, so quads left by an earlier draw must go first.
  for (Mesh2D& page : pages) page.Clear();
  const float inv = 1.f / FontCache::kPageSize;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Glyph& glyph = face->GlyphFor(line[i]);
    if (glyph.page < 0) continue;
    const float x0 = pen[i] + static_cast<float>(glyph.offset_x) - scroll_;
    const float x1 = x0 + static_cast<float>(glyph.source.w);
    // Cut at the box's sides: the part of a glyph outside is not drawn.
    const float cut0 = std::max(x0, 0.f), cut1 = std::min(x1, width_px);
    if (cut1 <= cut0) continue;
    const SDL_Rect& s = glyph.source;
    // The texture is cut by the same amount as the quad: a glyph 10 wide starting at -4 begins 4
    // texels in and shows its last 6.
    const float u0 = (static_cast<float>(s.x) + (cut0 - x0)) * inv;
    const float u1 = (static_cast<float>(s.x) + (cut1 - x0)) * inv;
    const float y0 = top_px + static_cast<float>(glyph.offset_y);
    // The cut edges are relative to the box, so the scroll is added back before to_local subtracts
    // it.
    const Vec2 a = to_local(cut0 + scroll_, y0 + static_cast<float>(s.h));
    const Vec2 b = to_local(cut1 + scroll_, y0);
    if (pages.size() <= static_cast<std::size_t>(glyph.page)) pages.resize(static_cast<std::size_t>(glyph.page) + 1);
    pages[static_cast<std::size_t>(glyph.page)].AddQuad(a, b, {u0, static_cast<float>(s.y) * inv},
                                                        {u1, static_cast<float>(s.y + s.h) * inv});
  }
  const Color ink = placeholder ? Color{placeholder_color_.r, placeholder_color_.g, placeholder_color_.b,
                                        placeholder_color_.a * color.a}
                                : color;
  for (std::size_t p = 0; p < pages.size(); ++p)
    context.Submit(pages[p], context.fonts().page(static_cast<int>(p)), ink);

  Mesh2D& marks = context.scratchMesh();
  marks.Clear();
  const float line_px = static_cast<float>(face->height());
  if (composed_end > caret_at && !placeholder) {
    // The composition underlined, as input methods show what is not yet typed.
    const float from = std::max(pen[caret_at], scroll_), to = std::min(pen[composed_end], scroll_ + width_px);
    // Dividing by upp makes the underline 2 canvas units thick at any scale.
    if (to > from) marks.AddQuad(to_local(from, top_px + line_px), to_local(to, top_px + line_px - 2 / upp), {}, {});
  }
  if (caretShown()) {
    const float x = std::clamp(caret_px, scroll_, scroll_ + width_px);
    // The caret is 4% of the pixel size wide, in whole pixels and at least one: 54 gives 2.
    const float half = std::max(1.f, std::round(0.04f * static_cast<float>(pixel_size))) * 0.5f;
    marks.AddQuad(to_local(x - half, top_px + line_px), to_local(x + half, top_px), {}, {});
  }
  context.Submit(marks, nullptr, color);
}

}  // namespace Platform
