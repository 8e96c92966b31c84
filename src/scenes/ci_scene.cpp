/*
 * Builds the splash sub scene in one engine batch: a canvas with the picture, the splash machine
 * with its two states, and the manager that drives them. CIManager::Init selects Ready, which asks
 * for Play at once, so both states have to be in the machine before the manager is initialised.
 * The pointers returned are for callers that build the scene directly.
 */
#include "scenes/ci_scene.h"

#include "core/mono_state_machine.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scene_flow/splash/ci_fsm.h"
#include "scene_flow/splash/ci_manager.h"
#include "scene_flow/splash/play_state.h"
#include "scene_flow/splash/splash_ready_state.h"
#include "screens/ui_kit.h"
#include "screens/ui_style.h"

namespace Client::Scenes {
namespace {

// Above the screens' canvas, so that the splash covers the title page loading under it.
constexpr int kSplashSortingOrder = 100;

void BuildSplashPicture(Platform::Engine& engine) {
  Platform::GameObject& root = engine.CreateGameObject("SplashCanvas");
  root.AddComponentWith<Platform::Canvas>([](Platform::Canvas& canvas) {
    canvas.SetReferenceResolution(Platform::Canvas::kDesignResolution);
    canvas.SetScaleMode(Platform::CanvasScaleMode::Expand);
    canvas.SetSortingOrder(kSplashSortingOrder);
  });
  Platform::UIRect& screen = UI::Kit::FullScreen(root, "Splash");
  // The zero size and position are placeholders, as Stretch sets the rectangle afterwards.
  UI::Kit::Picture(screen.gameObject(), "Background", UI::Style::kWhitePixel, {0, 0}, {0, 0}, UI::Style::kBackground)
      .gameObject()
      .GetComponent<Platform::UIRect>()
      ->Stretch();
  UI::Kit::Label(screen.gameObject(), "Title", "VOLLEY", UI::Style::kTitle, {680, 140}, {0, 60});
  UI::Kit::Picture(screen.gameObject(), "Ball", "Sprites/Balls/ball_01", {96, 96}, {0, -80});
}

}  // namespace

CISceneObjects BuildCIScene(Platform::Engine& engine) {
  CISceneObjects out;
  engine.Build([&] {
    BuildSplashPicture(engine);
    Platform::GameObject& fsm_object = engine.CreateGameObject("CIFSM");
    auto& machine = fsm_object.AddComponent<Base::MonoStateMachine>();
    machine.AddTempState(&engine.CreateGameObject("Ready", &fsm_object).AddComponent<Scene::CI::FSM::ReadyState>());
    machine.AddTempState(&engine.CreateGameObject("Play", &fsm_object).AddComponent<Scene::CI::PlayState>());
    // The owner receives a machine that already holds both states; CIManager later reaches it
    // through CIFSM::instance, which Awake sets.
    out.fsm = &fsm_object.AddComponentWith<Scene::CI::CIFSM>(
        [&](Scene::CI::CIFSM& fsm) { fsm.SetStateMachine(&machine); });
    out.manager = &engine.CreateGameObject("CIManager").AddComponent<Scene::CI::CIManager>();
  });
  return out;
}

void RegisterCIScene() {
  // The lambda drops the returned pointers; the manager and the machine's owner stay reachable
  // through their static instances.
  Platform::SceneRegistry::Register(kCISceneName, [](Platform::Engine& engine) { BuildCIScene(engine); });
}

}  // namespace Client::Scenes
