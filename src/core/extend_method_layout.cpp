// ExtendMethod's helpers of objects and layout: layers of an object tree, the rows and
// columns of text anchors, screen orientations.
#include "core/extend_method.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace Client {

void ExtendMethod::SetChildLayerAll(Platform::GameObject* object, int layer) {
  if (object == nullptr) {
    Platform::Log::Error(Platform::Format("SetChildLayerAll {0}", "the object is none"));
    return;
  }
  for (Platform::Transform* child : object->transform().children()) {
    if (child == nullptr) continue;
    Platform::GameObject& child_object = child->gameObject();
    child_object.SetLayer(layer);
    SetChildLayerAll(&child_object, layer);
  }
}

namespace {
// Row and column of an anchor; none for a number outside the nine.
bool InColumn(TextAnchor anchor, int column) {
  const int v = static_cast<int>(anchor);
  return v >= 0 && v <= 8 && v % 3 == column;
}
bool InRow(TextAnchor anchor, int row) {
  const int v = static_cast<int>(anchor);
  return v >= 0 && v <= 8 && v / 3 == row;
}
}  // namespace

bool ExtendMethod::IsLeft(TextAnchor anchor) { return InColumn(anchor, 0); }
bool ExtendMethod::IsCenter(TextAnchor anchor) { return InColumn(anchor, 1); }
bool ExtendMethod::IsRight(TextAnchor anchor) { return InColumn(anchor, 2); }
bool ExtendMethod::IsUpper(TextAnchor anchor) { return InRow(anchor, 0); }
bool ExtendMethod::IsMiddle(TextAnchor anchor) { return InRow(anchor, 1); }
bool ExtendMethod::IsLower(TextAnchor anchor) { return InRow(anchor, 2); }

ScreenOrientation ExtendMethod::Normalize(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::LandscapeLeft:
    case ScreenOrientation::LandscapeRight:
      return ScreenOrientation::LandscapeLeft;
    default:
      return ScreenOrientation::Portrait;
  }
}

}  // namespace Client
