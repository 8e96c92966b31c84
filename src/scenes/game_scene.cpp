/*
 * Assembles the game scene in one engine.Build call, with the camera, play field, rule machine,
 * flow machine and manager all under one root. Later steps lean on earlier ones: Resolution takes
 * the camera just made, the pins read where BuildPlayField put the walls, and GameRule and GameFSM
 * each receive a machine that already holds its states. The physics settings are applied before
 * the first object is created. Loading by name and calling the builder directly give the same
 * objects, but only the direct caller gets the pointers.
 */
#include "scenes/game_scene.h"

#include <initializer_list>

#include "core/anchor.h"
#include "core/mono_state_machine.h"
#include "core/resolution.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera_background.h"
#include "platform/scene.h"
#include "rules/drop_brick_state.h"
#include "rules/game_rule.h"
#include "rules/input_state.h"
#include "rules/launch_ball_state.h"
#include "rules/ready_state.h"
#include "rules/result_state.h"
#include "scene_flow/game/game_continue_state.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/game_manager.h"
#include "scene_flow/game/game_play_state.h"
#include "scene_flow/game/game_result_state.h"
#include "scene_flow/game/lobby_state.h"
#include "scene_flow/game/select_ball_state.h"
#include "scenes/play_field_templates.h"

namespace Client::Scenes {
namespace {

using Platform::GameObject;
using Platform::Vec2;
using Platform::Vec3;

// Each state on its own child: a state's object is shown only while it is current.
template <typename State>
State& AddState(Platform::Engine& engine, GameObject& parent, const char* name, Base::MonoStateMachine& machine) {
  GameObject& object = engine.CreateGameObject(name, &parent);
  State& state = object.AddComponent<State>();
  // States join the machine in the order of the calls. The reference returned lets a caller set a
  // state up further, as is done for the ball selection's reward.
  machine.AddTempState(&state);
  return state;
}

// Pins `object` where it already stands, as an offset from one of the design area's anchor
// points, so that the play field's layout and the screen fitting agree on one place.
void PinToDesignArea(GameObject* object, Base::AnchorAlignment alignment) {
  if (!object) return;
  // Anchor offsets are in design pixels, so the world position is scaled first: a wall centred at
  // x = -4 stands at -384 pixels.
  const Vec3 world = object->transform().position() * kPixelsPerUnit;
  const float half_w = kDesignSize.x / 2, half_h = kDesignSize.y / 2;
  // Relies on the alignment values running row by row from the upper left, three to a row: value 3
  // gives column 0 and row 1, the middle of the left edge. Reordering that enum would pin objects
  // to the wrong points.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // The origin is the middle of the design area and y points up, so row 0 is +640 and row 2 is
  // -640, while the columns are -360, 0 and 360.
  const Vec2 point{column == 0 ? -half_w : (column == 1 ? 0 : half_w), row == 0 ? half_h : (row == 1 ? 0 : -half_h)};
  object->AddComponentWith<Base::Anchor>([&](Base::Anchor& anchor) {
    anchor.SetAnchorType(alignment);
    anchor.SetOffset3D({world.x - point.x, world.y - point.y, world.z});
  });
}

}  // namespace

GameSceneObjects BuildGameScene(Platform::Engine& engine) {
  // Repeated here although RegisterGameScene does it too, so that a caller who builds the scene
  // directly also has the templates.
  RegisterPlayFieldTemplates();
  Platform::PhysicsWorld& physics = Platform::PhysicsWorld::Of(engine);
  // Set before the scene's colliders exist, so they meet the finished collision matrix from the
  // start.
  SetUpPlayFieldPhysics(physics);
  // The balls are swept circles that meet every surface exactly, so continuous collision
  // only concerns Box2D bodies; it stays on for any the scene may gain.
  physics.SetContinuousPhysics(true);
  const PlayFieldLayout layout;

  GameSceneObjects out;
  engine.Build([&] {
    GameObject& root = engine.CreateGameObject("GameScene");
    out.root = &root;

    GameObject& camera_object = engine.CreateGameObject("Main Camera", &root);
    camera_object.SetTag(std::string(Platform::Camera::kMainCameraTag));
    camera_object.transform().SetPosition({0, 0, -10});
    out.camera = &camera_object.AddComponent<Platform::Camera>();
    // The style's deep navy behind everything, so the edges beyond the field match the pages.
    camera_object.AddComponent<Platform::CameraBackground>().SetColor(Platform::Color::FromHex(0x0E1124));
    // Needs out.camera, so the camera component has to be added first.
    out.resolution = &camera_object.AddComponentWith<Base::Resolution>([&](Base::Resolution& resolution) {
      resolution.SetTargetCamera(out.camera);
      resolution.SetResulution(kDesignSize);
      resolution.SetPixelsPerUnit(kPixelsPerUnit);
      resolution.SetAutoScaleType(Base::ScaleType::Visible);
      resolution.SetFollowScreenSize(true);
    });

    // The pins read positions, so they follow the build. With the default layout the side walls at
    // x = -4 and 4 get offsets of -24 and 24 pixels from their edges; the ceiling at y = 5 gets
    // 480 - 640 = -160, and the floor 160.
    const PlayFieldObjects field = BuildPlayField(engine, layout, &root);
    PinToDesignArea(field.left_wall, Base::AnchorAlignment::MiddleLeft);
    PinToDesignArea(field.right_wall, Base::AnchorAlignment::MiddleRight);
    PinToDesignArea(field.ceiling, Base::AnchorAlignment::UpperCenter);
    PinToDesignArea(field.floor, Base::AnchorAlignment::LowerCenter);

    GameObject& rule_object = engine.CreateGameObject("GameRule", &root);
    auto& rule_machine = rule_object.AddComponent<Base::MonoStateMachine>();
    AddState<Rule::ReadyState>(engine, rule_object, "Ready", rule_machine);
    AddState<Rule::InputState>(engine, rule_object, "Input", rule_machine);
    AddState<Rule::LaunchBallState>(engine, rule_object, "LaunchBall", rule_machine);
    AddState<Rule::DropBrickState>(engine, rule_object, "DropBrick", rule_machine);
    AddState<Rule::ResultState>(engine, rule_object, "Result", rule_machine);
    // GameRule is added after its five states, and its machine arrives in the set-up callback.
    // GameFSM below is wired the same way with a machine of its own.
    out.game_rule = &rule_object.AddComponentWith<Rule::GameRule>(
        [&](Rule::GameRule& rule) { rule.SetStateMachine(&rule_machine); });

    GameObject& flow_object = engine.CreateGameObject("GameFSM", &root);
    auto& flow_machine = flow_object.AddComponent<Base::MonoStateMachine>();
    AddState<Scene::Game::LobbyState>(engine, flow_object, "Lobby", flow_machine);
    AddState<Scene::Game::SelectBallState>(engine, flow_object, "SelectBall", flow_machine).SetRewardCoin(30);
    AddState<Scene::Game::GamePlayState>(engine, flow_object, "GamePlay", flow_machine);
    AddState<Scene::Game::GameContinueState>(engine, flow_object, "GameContinue", flow_machine);
    AddState<Scene::Game::GameResultState>(engine, flow_object, "GameResult", flow_machine);
    out.game_fsm = &flow_object.AddComponentWith<Scene::Game::GameFSM>(
        [&](Scene::Game::GameFSM& fsm) { fsm.SetStateMachine(&flow_machine); });

    GameObject& manager_object = engine.CreateGameObject("GameManager", &root);
    out.game_manager = &manager_object.AddComponent<Scene::Game::GameManager>();
  });
  return out;
}

void RegisterGameScene() {
  // Registering the templates here makes them available before the scene is first loaded.
  RegisterPlayFieldTemplates();
  Platform::SceneRegistry::Register(kGameSceneName, [](Platform::Engine& engine) { BuildGameScene(engine); });
}

}  // namespace Client::Scenes
