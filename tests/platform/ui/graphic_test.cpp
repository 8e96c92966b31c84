#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

// Scene builders run with Awake deferred; sizing a graphic there must not leave the object
// with a second rectangle once Awake runs.
TEST(GraphicTest, ABuilderCanSizeAGraphicBeforeItWakes) {
  Engine engine;
  Image* image = nullptr;
  Canvas* canvas = nullptr;
  engine.Build([&] {
    canvas = &engine.CreateGameObject("Canvas").AddComponent<Canvas>();
    GameObject& object = engine.CreateGameObject("panel", &canvas->gameObject());
    image = &object.AddComponent<Image>();
    image->rectTransform().SetSize({300, 200});
    image->rectTransform().SetAnchoredPosition({10, 20});
    object.AddComponent<Text>();
  });
  EXPECT_EQ(image->gameObject().GetComponents<UIRect>().size(), 1u);
  EXPECT_EQ(canvas->gameObject().GetComponents<UIRect>().size(), 1u);
  EXPECT_EQ(image->rectTransform().size(), (Vec2{300, 200}));
  EXPECT_EQ(image->rectTransform().anchoredPosition(), (Vec2{10, 20}));
  EXPECT_EQ(image->canvas(), canvas);
}

TEST(GraphicTest, TheStateTintMultipliesTheColour) {
  Engine engine;
  Image& image = engine.CreateGameObject("i").AddComponent<Image>();
  image.SetColor({1, 0.5f, 0.5f, 0.8f});
  image.SetStateTint({0.5f, 0.5f, 1, 0.5f});
  EXPECT_EQ(image.drawColor(), (Color{0.5f, 0.25f, 0.5f, 0.4f}));
}

}  // namespace
}  // namespace Platform
