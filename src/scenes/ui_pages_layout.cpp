/*
 * Places controls from design-frame points and builds the pieces the pages have in common.
 */
#include "scenes/ui_pages_layout.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Client::Scenes::PageLayout {

using Platform::GameObject;
using Platform::Vec2;

// The anchor's own design point is worked out first, because design y runs down and anchored y
// runs up. For the top right, {596, 96} gives a reference of {720, 0} and a position of {-124,
// -96}.
void Pin(Platform::UIRect& rect, Vec2 anchor, Vec2 at) {
  rect.SetAnchors(anchor, anchor);
  const Vec2 reference{anchor.x * kDesign.x, (1 - anchor.y) * kDesign.y};
  rect.SetAnchoredPosition({at.x - reference.x, reference.y - at.y});
}
void Pin(GameObject& object, Vec2 anchor, Vec2 at) { Pin(*object.GetComponent<Platform::UIRect>(), anchor, at); }

// Zero size and centred anchors: a child's offset is then counted from the middle of the page.
GameObject& CanvasSpace(GameObject& page, const char* name) {
  Platform::UIRect& rect = Kit::Node(page, name, {0, 0}, {0, 0});
  rect.SetAnchors(kCentre, kCentre);
  return rect.gameObject();
}

CoinCounter MakeCoinCounter(GameObject& page) {
  CoinCounter out;
  Platform::Image& pill = Kit::Sliced(page, "Coins", Style::kPill, Style::kPillBorder, {216, 64}, {}, Style::kCell);
  Pin(pill.rectTransform(), kTopRight, {596, 96});
  out.root = &pill.gameObject();
  out.icon = &Kit::Picture(pill.gameObject(), "Coin", Style::kCoinIcon, {48, 48}, {-74, 0}).rectTransform();
  out.text = &Kit::Label(pill.gameObject(), "Value", "0", Style::kCounter, {140, 64}, {26, 0});
  return out;
}

void FullBackdrop(GameObject& page, Platform::Color color) {
  Platform::Image& back = Kit::Picture(page, "Backdrop", Style::kWhitePixel, {0, 0}, {}, color);
  // Stretching to the parent gives the real size; the {0, 0} above is only a start.
  back.rectTransform().Stretch();
  // Nothing under a page takes a touch while it shows.
  back.SetRaycastTarget(true);
}

}  // namespace Client::Scenes::PageLayout
