#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/render_test_support.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

using Testing::Rgba;

// Starts inside out, so the first pixel added sets all four edges. Edges are inclusive, hence the
// + 1: columns 30 to 32 are 3 wide. Check empty() before trusting width() or height(), which are
// large negative numbers on an empty box.
struct Box {
  int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1;
  bool empty() const { return max_x < 0; }
  int width() const { return max_x - min_x + 1; }
  int height() const { return max_y - min_y + 1; }
};

// A 360 x 640 screen: the canvas at half scale, so a 72-unit font is rasterised at 36 pixels.
class TextTest : public ::testing::Test {
 protected:
  TextTest() : target(360, 640), draw(target.Attach(engine)) {
    canvas = &Testing::MakeCanvas(engine);
  }
  Text& MakeLabel(const std::string& text, Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text& label = engine.CreateGameObject("label", &canvas->gameObject()).AddComponent<Text>();
    label.rectTransform().SetSize(size);
    label.SetFontSize(72);
    label.SetAlignment(alignment);
    label.SetText(text);
    return label;
  }
  // Pixels that are not the black background, in window pixels.
  Box Ink(Rgba colour = {255, 255, 255}, int threshold = 96) const {
    Box box;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 360; ++x) {
        const Rgba p = target.Pixel(x, y);
        // Sums the three channel differences. Against white, a grey of 230 is 75 away and counts,
        // while a grey of 200 is 165 away and does not, so faint antialiased edges are left out.
        const int distance = std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b);
        if (distance < threshold) {
          box.min_x = std::min(box.min_x, x);
          box.max_x = std::max(box.max_x, x);
          box.min_y = std::min(box.min_y, y);
          box.max_y = std::max(box.max_y, y);
        }
      }
    return box;
  }

  // Members are built in this order: draw is bound by attaching target to engine, so both must be
  // declared before it. Destruction runs in reverse, which ends the engine while the target and
  // the assets still exist.
  Testing::TempAssets assets;
  Testing::SoftwareTarget target;
  Engine engine;
  DrawSystem& draw;
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, DrawsInsideItsRectangleWhereItsAlignmentSays) {
  Text& label = MakeLabel("88", {600, 200});  // window pixels 30..330 x 270..370
  engine.Frame(1 / 60.f);
  Box box = Ink();
  ASSERT_FALSE(box.empty());
  std::printf("centred: x %d..%d y %d..%d\n", box.min_x, box.max_x, box.min_y, box.max_y);
  EXPECT_NEAR((box.min_x + box.max_x) / 2.0, 180, 2);
  EXPECT_NEAR((box.min_y + box.max_y) / 2.0, 320, 6);
  EXPECT_GT(box.height(), 20);  // digits of a 36-pixel font
  EXPECT_LT(box.height(), 36);

  label.SetAlignment(TextAnchor::UpperLeft);
  engine.Frame(1 / 60.f);
  box = Ink();
  EXPECT_NEAR(box.min_x, 30, 4);
  // Window rows count downwards, so the upper edge is the smaller y.
  EXPECT_NEAR(box.min_y, 270, 10);

  label.SetAlignment(TextAnchor::LowerRight);
  engine.Frame(1 / 60.f);
  box = Ink();
  EXPECT_NEAR(box.max_x, 330, 4);
  EXPECT_NEAR(box.max_y, 370, 12);
}

TEST_F(TextTest, WrapsAtSpacesToFitTheWidth) {
  Text& label = MakeLabel("one two three", {300, 600});
  engine.Frame(1 / 60.f);
  const Box wrapped = Ink();
  label.SetWrap(false);
  engine.Frame(1 / 60.f);
  const Box single = Ink();
  std::printf("wrapped %dx%d, single line %dx%d\n", wrapped.width(), wrapped.height(), single.width(), single.height());
  // The 300-unit width is 150 pixels on this target; 2 pixels are allowed for glyph edges.
  EXPECT_LE(wrapped.width(), 150 + 2);
  EXPECT_GT(wrapped.height(), 36 + 28);  // "one two" over "three": two lines
  EXPECT_GT(single.width(), 150);
  EXPECT_LT(single.height(), 40);
}

TEST_F(TextTest, ALineWindowShowsTheWholeLinesThatFitFromItsFirstLine) {
  // Five lines in a box two lines high (window pixels 270..370): 36-pixel glyphs, lines about
  // 42 pixels apart.
  Text& label = MakeLabel("11\n22\n33\n44\n55", {600, 200}, TextAnchor::UpperLeft);
  label.SetLineWindow(true);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(label.lineCount(), 5);
  EXPECT_EQ(label.linesShown(), 2);
  const Box top = Ink();
  ASSERT_FALSE(top.empty());
  EXPECT_GE(top.min_y, 270);
  EXPECT_LE(top.max_y, 370);
  EXPECT_GT(top.height(), 40);  // two lines, not one

  // Scrolled to the last line: it alone, at the top of the box.
  label.SetFirstLine(4);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(label.linesShown(), 1);
  const Box last = Ink();
  EXPECT_NEAR(last.min_y, top.min_y, 2);
  EXPECT_LT(last.height(), 36);

  // Without the window the same label runs out of its box.
  label.SetLineWindow(false);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(label.linesShown(), 5);
  const Box whole = Ink();
  EXPECT_TRUE(whole.min_y < 270 || whole.max_y > 370) << whole.min_y << ".." << whole.max_y;
}

TEST_F(TextTest, ALineTooWideEndsInAnEllipsisInsideItsRectangle) {
  // 300 units wide: window pixels 105..255; the name is wider than that at 36 pixels.
  Text& label = MakeLabel("WWWWWWWWWWWWWWWW", {300, 100}, TextAnchor::MiddleLeft);
  label.SetWrap(false);
  engine.Frame(1 / 60.f);
  const Box running = Ink();
  label.SetEllipsis(true);
  engine.Frame(1 / 60.f);
  const Box cut = Ink();
  std::printf("running x %d..%d, cut x %d..%d\n", running.min_x, running.max_x, cut.min_x, cut.max_x);
  EXPECT_GT(running.max_x, 255 + 20) << "without the ellipsis the name runs past its rectangle";
  EXPECT_NEAR(cut.min_x, 105, 3);
  EXPECT_LE(cut.max_x, 255);
  EXPECT_GT(cut.max_x, 255 - 30) << "as much of the name as fits, then the dots";
  // A text that fits is not touched.
  label.SetText("WW");
  engine.Frame(1 / 60.f);
  const Box whole = Ink();
  label.SetEllipsis(false);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(Ink().max_x, whole.max_x);
}

TEST_F(TextTest, TheSameTextIsRasterisedOnce) {
  Text& score = MakeLabel("Score 120", {600, 100});
  engine.Frame(1 / 60.f);
  // A running total, not a per-frame figure, so later steps compare against this first value plus
  // the glyphs they expect to add.
  const auto first = draw.stats().glyphsRasterised;
  EXPECT_EQ(first, 8u);  // S c o r e 1 2 0; the space has no picture

  engine.Frame(1 / 60.f);
  MakeLabel("Score 120", {600, 100}).rectTransform().SetAnchoredPosition({0, 200});
  score.SetColor({1, 0, 0, 1});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(draw.stats().glyphsRasterised, first);  // unchanged, repeated and recoloured text

  score.SetText("Score 102");
  engine.Frame(1 / 60.f);
  EXPECT_EQ(draw.stats().glyphsRasterised, first);  // its digits are known
  score.SetText("Score 123");
  engine.Frame(1 / 60.f);
  EXPECT_EQ(draw.stats().glyphsRasterised, first + 1);  // only the 3 is new
  score.SetFontSize(36);
  engine.Frame(1 / 60.f);
  // "Score 123" has eight different visible characters, and at the new size none of them can be
  // reused from the larger face.
  EXPECT_EQ(draw.stats().glyphsRasterised, first + 1 + 8);  // another size is another face
}

TEST_F(TextTest, TintsAndOutlines) {
  Text& label = MakeLabel("W", {300, 200});
  label.SetColor(Color{0, 1, 0, 1});
  label.SetOutline(true);
  label.SetOutlineColor(Color{1, 0, 0, 1});
  label.SetOutlineWidth(6);  // 3 pixels
  engine.Frame(1 / 60.f);
  // Pure green and pure red are 510 apart by Ink's measure, so with a threshold of 96 no pixel can
  // count for both boxes.
  const Box green = Ink({0, 255, 0});
  const Box red = Ink({255, 0, 0});
  ASSERT_FALSE(green.empty());
  ASSERT_FALSE(red.empty());
  // The outline must stick out past the fill on all four sides, not merely be present somewhere.
  EXPECT_LT(red.min_x, green.min_x);
  EXPECT_GT(red.max_x, green.max_x);
  EXPECT_LT(red.min_y, green.min_y);
  EXPECT_GT(red.max_y, green.max_y);
}

TEST_F(TextTest, AMissingFontIsReportedOnce) {
  LogCapture log;
  Text& label = MakeLabel("12", {300, 200});
  label.SetFont("Fonts/Nowhere");
  // Several frames are needed here: a lookup that failed and logged again on each draw would leave
  // three entries instead of one.
  for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.f);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.ContainsText("Fonts/Nowhere.ttf"));
  EXPECT_TRUE(Ink().empty());
}

TEST_F(TextTest, ReadsUtf8AndSurvivesBrokenBytes) {
  Text& label = MakeLabel("\xC3\xA9t\xC3\xA9", {600, 200});  // "été"
  engine.Frame(1 / 60.f);
  // Two glyphs for three characters: each two-byte sequence decodes to one character, and the
  // repeated one is shared.
  EXPECT_EQ(draw.stats().glyphsRasterised, 2u);
  // The length 3 covers x and the first two bytes of a three-byte sequence. The x is still
  // drawable, so ink must appear despite the bad bytes after it.
  label.SetText(std::string("x\xE2\x82", 3) + "\xFF");  // cut short, then not UTF-8 at all
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(Ink().empty());
}

// A window dragged through many sizes asks for a face per size; the cache stays bounded and
// labels keep drawing.
TEST_F(TextTest, ManyRasterSizesKeepTheGlyphCacheBounded) {
  Text& label = MakeLabel("0123456789", {700, 600});
  std::size_t most_faces = 0, most_pages = 0;
  for (int size = 8; size <= 400; size += 2) {
    label.SetFontSize(size);
    engine.Frame(1 / 60.f);
    // The peak is taken after every frame because a cache that drops entries could look small at
    // the end and still have grown too far on the way.
    most_faces = std::max(most_faces, draw.stats().fontFaces);
    most_pages = std::max(most_pages, draw.stats().atlasPages);
  }
  std::printf("at most %zu faces and %zu atlas pages over 197 sizes\n", most_faces, most_pages);
  // One face kept per size would reach 197, so this bound holds only if old faces are dropped.
  EXPECT_LE(most_faces, 33u);
  EXPECT_LE(most_pages, 5u);
  // Returns to a size already used on the way up, whose face may have been dropped since, and
  // expects it to draw again.
  label.SetFontSize(72);
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(Ink().empty());
}

}  // namespace
}  // namespace Platform
