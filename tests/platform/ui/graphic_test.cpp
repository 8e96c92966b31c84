#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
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

// The fader covers the screen with an image and fades it; bricks fade their sprite.
TEST(GraphicTest, FadeTweensDriveTheAlpha) {
  Engine engine;
  engine.AddSystem<TweenSystem>(engine);
  Image& cover = engine.CreateGameObject("cover").AddComponent<Image>();
  SpriteRenderer& brick = engine.CreateGameObject("brick").AddComponent<SpriteRenderer>();
  cover.SetColor({0.1f, 0.2f, 0.3f, 0});
  Tweens::Fade(cover, 1, 0.5f);
  Tweens::Fade(brick, 0, 0.5f);
  for (int i = 0; i < 40; ++i) engine.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(cover.color().a, 1);
  EXPECT_FLOAT_EQ(cover.color().r, 0.1f);
  EXPECT_FLOAT_EQ(brick.color().a, 0);
}

}  // namespace
}  // namespace Platform
