#pragma once
// Small builders for UI trees in tests: a canvas and rectangles placed in canvas units.
#include <string>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace Platform::Testing {

inline Canvas& MakeCanvas(Engine& engine, const std::string& name = "Canvas") {
  return engine.CreateGameObject(name).AddComponent<Canvas>();
}

// An image centred at `position` (canvas units, relative to the parent's pivot).
inline Image& MakeImage(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                        Color color = Color::White()) {
  GameObject& object = parent.engine().CreateGameObject(name, &parent);
  Image& image = object.AddComponent<Image>();
  image.rectTransform().SetSize(size);
  image.rectTransform().SetAnchoredPosition(position);
  image.SetColor(color);
  return image;
}

}  // namespace Platform::Testing
