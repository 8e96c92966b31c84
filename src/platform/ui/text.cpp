#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/render/font_cache.h"
#include "platform/utf8.h"

namespace Platform {

// A label laid out in the face's pixels, relative to the top left of its rectangle (y down).
struct TextLayout {
  std::uint64_t face_serial = 0;
  int requested_pixels = 0;  // the size the label asks for
  int pixels = 0;            // the size it is laid out at (smaller when it had to shrink)
  float block_width = 0;     // the widest line
  float block_height = 0;
  std::size_t lines = 0;
  bool fits = true;
  std::string text;
  float width_px = -1;
  float height_px = -1;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;
  bool ellipsis = false;
  float line_spacing = 1;
  bool shrink_to_fit = false;
  bool line_window = false;
  int first_line = 0;
  int line_count = 0;
  int lines_shown = 0;

  struct Placed {
    char32_t codepoint;
    float x;  // pen position
    float y;  // top of the line
  };
  std::vector<Placed> glyphs;
};

namespace {

struct Line {
  std::size_t begin, end;
  float width;
};

// `window`: only the whole lines that fit the box, from `first_line` on, at its top.
struct LineWindow {
  bool on = false;
  int first_line = 0;
};

void Layout(FontFace& face, const std::vector<char32_t>& cps, float max_width, bool wrap, float line_spacing,
            TextAnchor alignment, float box_width, float box_height, LineWindow window, TextLayout& out) {
  static thread_local std::vector<Line> lines;
  lines.clear();
  const std::size_t n = cps.size();
  std::size_t i = 0;
  for (;;) {
    const std::size_t begin = i;
    float x = 0;
    std::size_t space = SIZE_MAX;
    float width_at_space = 0;
    char32_t previous = 0;
    std::size_t j = i;
    bool wrapped = false;
    for (; j < n && cps[j] != U'\n'; ++j) {
      const float advance = static_cast<float>(face.GlyphFor(cps[j]).advance + face.Kerning(previous, cps[j]));
      if (wrap && cps[j] != U' ' && x + advance > max_width && space != SIZE_MAX) {
        wrapped = true;
        break;
      }
      if (cps[j] == U' ') {
        space = j;
        width_at_space = x;
      }
      x += advance;
      previous = cps[j];
    }
    if (wrapped) {
      lines.push_back({begin, space, width_at_space});
      i = space + 1;
      continue;
    }
    lines.push_back({begin, j, x});
    if (j >= n) break;
    i = j + 1;
  }

  const int column = static_cast<int>(alignment) % 3;
  const int row = window.on ? 0 : static_cast<int>(alignment) / 3;
  const float line_height = static_cast<float>(face.lineSkip()) * line_spacing;
  std::size_t first = 0, last = lines.size();
  if (window.on) {
    // Lines that fit: the first is one face high, each further one a line skip more.
    const float room = box_height - static_cast<float>(face.height());
    const std::size_t fit = room < 0 || line_height <= 0 ? 0 : static_cast<std::size_t>(room / line_height) + 1;
    first = std::min(static_cast<std::size_t>(window.first_line), lines.size());
    last = std::min(lines.size(), first + fit);
  }
  out.line_count = static_cast<int>(lines.size());
  out.lines_shown = static_cast<int>(last - first);
  const float block_height = static_cast<float>(face.height()) + line_height * static_cast<float>(lines.size() - 1);
  float top = 0;
  if (row == 1) top = (box_height - block_height) * 0.5f;
  if (row == 2) top = box_height - block_height;
  top = std::round(top);
  out.lines = lines.size();
  out.block_height = block_height;
  out.block_width = 0;
  for (const Line& line : lines) out.block_width = std::max(out.block_width, line.width);

  out.glyphs.clear();
  for (std::size_t l = first; l < last; ++l) {
    const Line& line = lines[l];
    float x = 0;
    if (column == 1) x = (box_width - line.width) * 0.5f;
    if (column == 2) x = box_width - line.width;
    x = std::round(x);
    const float y = top + std::round(line_height * static_cast<float>(l - first));
    char32_t previous = 0;
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const Glyph& glyph = face.GlyphFor(cps[k]);
      x += static_cast<float>(face.Kerning(previous, cps[k]));
      if (glyph.page >= 0) out.glyphs.push_back({cps[k], x, y});
      x += static_cast<float>(glyph.advance);
      previous = cps[k];
    }
  }
}

void AddGlyphs(FontFace& face, const TextLayout& layout, Vec2 top_left, float units_per_pixel,
               std::vector<Mesh2D>& pages) {
  // The meshes are cleared, not removed, so pages left from an earlier call stay in the list
  // empty.
  for (Mesh2D& page : pages) page.Clear();
  const float inv = 1.f / FontCache::kPageSize;
  for (const TextLayout::Placed& placed : layout.glyphs) {
    const Glyph& glyph = face.GlyphFor(placed.codepoint);
    if (glyph.page < 0) continue;
    if (pages.size() <= static_cast<std::size_t>(glyph.page)) pages.resize(static_cast<std::size_t>(glyph.page) + 1);
    const float left = top_left.x + (placed.x + static_cast<float>(glyph.offset_x)) * units_per_pixel;
    // Layout y grows downward and canvas y upward, hence the subtraction.
    const float top = top_left.y - (placed.y + static_cast<float>(glyph.offset_y)) * units_per_pixel;
    const float right = left + static_cast<float>(glyph.source.w) * units_per_pixel;
    const float bottom = top - static_cast<float>(glyph.source.h) * units_per_pixel;
    const SDL_Rect& s = glyph.source;
    pages[static_cast<std::size_t>(glyph.page)].AddQuad({left, bottom}, {right, top}, {s.x * inv, s.y * inv},
                                                         {(s.x + s.w) * inv, (s.y + s.h) * inv});
  }
}

// Cuts each line of `cps` that is wider than `max_width` and ends it in "…".
void CutWithEllipsis(FontFace& face, std::vector<char32_t>& cps, float max_width) {
  static thread_local std::vector<char32_t> out;
  out.clear();
  const float dots = static_cast<float>(face.GlyphFor(U'\u2026').advance);
  for (std::size_t i = 0; i < cps.size();) {
    std::size_t end = i;
    while (end < cps.size() && cps[end] != U'\n') ++end;
    float width = 0;
    std::size_t fits = i;  // the characters before `fits` leave room for the dots
    char32_t previous = 0;
    for (std::size_t k = i; k < end; ++k) {
      width += static_cast<float>(face.GlyphFor(cps[k]).advance + face.Kerning(previous, cps[k]));
      if (width + dots <= max_width) fits = k + 1;
      previous = cps[k];
    }
    const auto at = [&](std::size_t k) { return cps.begin() + static_cast<std::ptrdiff_t>(k); };
    const bool cut = width > max_width;
    out.insert(out.end(), at(i), at(cut ? fits : end));
    if (cut) out.push_back(U'\u2026');
    if (end < cps.size()) out.push_back(U'\n');
    i = end + 1;
  }
  cps.swap(out);
}

// Moves the map by less than a pixel so the label's corner lands on a whole output pixel when
// the label is drawn unrotated at its rasterised size: glyphs then sample the atlas 1:1.
Affine2D SnapToPixels(const Affine2D& m, Vec2 corner, float units_per_pixel) {
  const bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
  // The vertical scale is negated because an unscaled label is expected to have a negative d, its
  // y axis flipped on the way to the output.
  const bool unscaled = std::fabs(m.a * units_per_pixel - 1) < 0.02f && std::fabs(-m.d * units_per_pixel - 1) < 0.02f;
  if (!upright || !unscaled) return m;
  const Vec2 at = m.Apply(corner);
  Affine2D snapped = m;
  snapped.tx += std::round(at.x) - at.x;
  snapped.ty += std::round(at.y) - at.y;
  return snapped;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

int Text::lineCount() const { return layout_ ? layout_->line_count : 0; }
int Text::linesShown() const { return layout_ ? layout_->lines_shown : 0; }
bool Text::fits() const { return !layout_ || layout_->fits; }
int Text::drawnPixelSize() const { return layout_ ? layout_->pixels : 0; }

void Text::Draw(DrawContext& context) const {
  const Color color = drawColor();
  if (text_.empty() || color.a <= 0) return;
  const int pixel_size = std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size_) * context.pixelsPerUnit())));
  const float units_per_pixel = static_cast<float>(font_size_) / static_cast<float>(pixel_size);
  const Rect r = rectTransform().rect();
  const float width_px = r.width / units_per_pixel, height_px = r.height / units_per_pixel;

  if (!layout_) layout_ = std::make_unique<TextLayout>();
  TextLayout& layout = *layout_;
  FontFace* face = nullptr;
  bool stale = layout.requested_pixels != pixel_size || layout.text != text_ || layout.width_px != width_px ||
               layout.height_px != height_px || layout.alignment != alignment_ || layout.wrap != wrap_ ||
               layout.ellipsis != ellipsis_ || layout.line_spacing != line_spacing_ ||
               layout.line_window != line_window_ || layout.first_line != first_line_ ||
               layout.shrink_to_fit != shrink_to_fit_;
  if (!stale) {
    face = context.fonts().Face(font_, layout.pixels, 0);
    stale = !face || layout.face_serial != face->serial();
  }
  if (stale) {
    static thread_local std::vector<char32_t> decoded;
    static thread_local std::vector<char32_t> codepoints;
    DecodeUtf8(text_, decoded);
    // A text too long for its box (a long word, a translation longer than the English) is
    // set smaller when the label allows it, down to half its size, rather than running over
    // the box's edge. Each try aims at the size the overflow asks for, so a label takes one
    // or two more faces, not a face per step. A line window scrolls its lines instead: only
    // its width counts.
    const int smallest = std::max(1, pixel_size / 2);
    for (int size = pixel_size, tries = 0;; ++tries) {
      face = context.fonts().Face(font_, size, 0);
      if (!face) return;
      codepoints = decoded;
      if (ellipsis_ && !wrap_) CutWithEllipsis(*face, codepoints, width_px);
      Layout(*face, codepoints, width_px, wrap_, line_spacing_, alignment_, width_px, height_px,
             {line_window_, first_line_}, layout);
      // One line always counts as fitting the height: a label's box is often just its line.
      const bool too_tall = !line_window_ && layout.lines > 1 && layout.block_height > height_px + 0.5f;
      layout.fits = layout.block_width <= width_px + 0.5f && !too_tall;
      layout.pixels = size;
      if (layout.fits || !shrink_to_fit_ || size <= smallest || tries == 4) break;
      float ratio = layout.block_width > width_px ? width_px / layout.block_width : 1.f;
      // Wrapped lines shrink in both directions: the height goes with the square of the size.
      if (too_tall) ratio = std::min(ratio, std::sqrt(height_px / layout.block_height));
      const int next = static_cast<int>(static_cast<float>(size) * std::min(ratio, 0.95f));
      size = std::max(smallest, std::min(size - 1, next));
    }
    layout.face_serial = face->serial();
    layout.requested_pixels = pixel_size;
    layout.text = text_;
    layout.width_px = width_px;
    layout.height_px = height_px;
    layout.alignment = alignment_;
    layout.wrap = wrap_;
    layout.ellipsis = ellipsis_;
    layout.line_spacing = line_spacing_;
    layout.shrink_to_fit = shrink_to_fit_;
    layout.line_window = line_window_;
    layout.first_line = first_line_;
  }
  if (layout.glyphs.empty()) return;

  const Vec2 top_left{r.x, r.y + r.height};
  const Affine2D to_output = SnapToPixels(context.transform(), top_left, units_per_pixel);
  std::vector<Mesh2D>& pages = context.scratchPages();
  FontCache& fonts = context.fonts();
  if (outline_) {
    const int outline_px = std::max(1, static_cast<int>(std::lround(outline_width_ * context.pixelsPerUnit())));
    if (FontFace* outlined = fonts.Face(font_, layout.pixels, outline_px)) {
      const Color edge{outline_color_.r, outline_color_.g, outline_color_.b, outline_color_.a * color.a};
      AddGlyphs(*outlined, layout, top_left, units_per_pixel, pages);
      for (std::size_t p = 0; p < pages.size(); ++p)
        context.Submit(pages[p], fonts.page(static_cast<int>(p)), edge, to_output);
    }
  }
  AddGlyphs(*face, layout, top_left, units_per_pixel, pages);
  for (std::size_t p = 0; p < pages.size(); ++p) context.Submit(pages[p], fonts.page(static_cast<int>(p)), color, to_output);
}

}  // namespace Platform
