/*
 * Supplies the play field in three parts: the templates for tiles, bricks, balls and the launcher,
 * the table of which physics layers meet, and the field itself with its walls, floor, roots and
 * managers. Template builders fill the root object they are handed, and have to be registered
 * before a manager asks for one by its key. The field's edges are worked out once from the layout
 * and then shared by the walls, the balls' bounds and the check on saved games. Colliders and the
 * layer table both look layers up by name, so the names must be set first.
 */
#include "scenes/play_field_templates.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "core/mono_state_machine.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/swept_circle2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/ball_object.h"
#include "play_field/ball_states/ball_drop_state.h"
#include "play_field/ball_states/ball_idle_state.h"
#include "play_field/ball_states/ball_move_state.h"
#include "play_field/ball_states/ball_revert_state.h"
#include "play_field/brick_manager.h"
#include "play_field/brick_object.h"
#include "play_field/brick_states/brick_damage_state.h"
#include "play_field/brick_states/brick_destroy_state.h"
#include "play_field/brick_states/brick_idle_state.h"
#include "play_field/brick_states/brick_move_state.h"
#include "play_field/game_result_manager.h"
#include "records/game_info_manager.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "play_field/tile_object.h"

namespace Client::Scenes {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vec2;
using Platform::Vec3;

// Drawing order, back to front.
constexpr int kOrderTile = -10;
constexpr int kOrderWall = -5;
constexpr int kOrderBrick = 10;
constexpr int kOrderLauncherMarker = 15;
// The launcher draws its own ball one step higher, at 21, so it stays in front of balls at the
// same spot.
constexpr int kOrderBall = 20;

constexpr Color kWallColor = Color::FromHex(0x3B4A8C);
constexpr Color kFloorColor = Color::FromHex(0x7C8CFF);

// Finds a physics layer by name. An unknown name is logged and becomes layer 0, so building goes
// on under that layer's collision rules, and the result can still be used as a shift count in
// SetUpPlayFieldPhysics.
int Layer(std::string_view name) {
  const int layer = Platform::PhysicsLayers::NameToLayer(name);
  if (layer < 0) Platform::Log::Error(Platform::Format("[PlayField] the physics layer '{0}' is not named", name));
  return layer < 0 ? 0 : layer;
}

// The size is in world units, where a tile is 1 x 1. The reference returned lets a builder hand
// the sprite to the object that controls it.
Platform::SpriteRenderer& AddSprite(GameObject& object, std::string_view path, Vec2 size, int order,
                                    Color color = Color::White()) {
  auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
  sprite.SetSprite(path);
  sprite.SetSize(size);
  sprite.SetSortingOrder(order);
  sprite.SetColor(color);
  return sprite;
}

// Frictionless. With a bounciness of 1 (the balls) a bounce keeps the launch speed, slow
// bounces included; 0 for what does not bounce.
Platform::PhysicsMaterial2D FrictionlessMaterial(float bounciness) {
  Platform::PhysicsMaterial2D material;
  material.friction = 0;
  material.bounciness = bounciness;
  material.restitutionThreshold = 0;
  return material;
}

// Each state on a child of "States"; the machine lives on the template's root, which stays
// active while every state but the current one is hidden.
template <typename State, typename Owner>
void AddState(GameObject& states, const char* name, Owner& owner, Base::MonoStateMachine& machine) {
  GameObject& child = Platform::Engine::Current().CreateGameObject(name, &states);
  auto& state = child.AddComponent<State>();
  // The owner is set before the machine learns of the state, so the machine is never handed a
  // state without one.
  state.SetOwner(&owner);
  machine.AddTempState(&state);
}

// A tile has no collider, so balls fly over it without contact.
void BuildTile(GameObject& root) {
  root.AddComponent<Object::TileObject>();
  AddSprite(root, "Sprites/tile", {1, 1}, kOrderTile);
}

// Shared by the three brick templates, which differ in tag, picture, trigger flag and colour
// bands. The bands come by value because the brick keeps its own list, moved in below.
void BuildBrick(GameObject& root, std::string_view tag, std::string_view sprite_path, bool trigger,
                std::vector<Color> bands) {
  root.SetTag(std::string(tag));
  root.SetLayer(Layer("Brick"));
  auto& collider = root.AddComponent<Platform::BoxCollider2D>();
  // The collider takes kBrickSize while the picture below is a full tile, so a change to either
  // has to consider the other, or bounces will not match the drawn edge.
  collider.SetSize({kBrickSize, kBrickSize});
  collider.SetIsTrigger(trigger);
  collider.SetSharedMaterial(FrictionlessMaterial(0));

  // With the picture on a child, it can be moved or scaled without the collider on the root
  // following.
  GameObject& picture = Platform::Engine::Current().CreateGameObject("Renderer", &root);
  auto& sprite = AddSprite(picture, sprite_path, {1, 1}, kOrderBrick);

  auto& brick = root.AddComponent<Object::BrickObject>();
  brick.SetSpriteRenderer(&sprite);
  brick.SetColorList(std::move(bands));
  auto& machine = root.AddComponent<Base::MonoStateMachine>();
  GameObject& states = Platform::Engine::Current().CreateGameObject("States", &root);
  AddState<Object::BrickIdleState>(states, "Idle", brick, machine);
  AddState<Object::BrickMoveState>(states, "Move", brick, machine);
  AddState<Object::BrickDamageState>(states, "Damage", brick, machine);
  AddState<Object::BrickDestroyState>(states, "Destroy", brick, machine);
  // Comes after the AddState calls, so the brick receives a machine that already holds its four
  // states.
  brick.SetStateMachine(&machine);
}

void BuildBall(GameObject& root) {
  root.SetTag("Ball");
  root.SetLayer(Layer("Ball"));
  // Swept rather than simulated: exact, elastic, frictionless bounces, and a thousand balls
  // cost each other nothing.
  auto& body = root.AddComponent<Platform::SweptCircle2D>();
  body.SetRadius(kBallRadius);
  body.SetBounciness(1);
  body.SetGravityScale(0);  // only a flying ball feels gravity
  // Drawn at the diameter, twice the body's radius, so the picture covers the same extent as the
  // circle that bounces.
  auto& sprite = AddSprite(root, "Sprites/ball", {2 * kBallRadius, 2 * kBallRadius}, kOrderBall);

  auto& ball = root.AddComponent<Object::BallObject>();
  ball.SetSpriteRenderer(&sprite);
  auto& machine = root.AddComponent<Base::MonoStateMachine>();
  GameObject& states = Platform::Engine::Current().CreateGameObject("States", &root);
  AddState<Object::BallIdleState>(states, "Idle", ball, machine);
  AddState<Object::BallMoveState>(states, "Move", ball, machine);
  AddState<Object::BallDropState>(states, "Drop", ball, machine);
  AddState<Object::BallRevertState>(states, "Revert", ball, machine);
  ball.SetStateMachine(&machine);
}

// The launcher consists of pictures only: a marker and a resting ball, with no collider for flying
// balls to hit. ActorObject is given just the ball's renderer, so the marker is not under its
// control through this call.
void BuildLauncher(GameObject& root) {
  Platform::Engine& engine = Platform::Engine::Current();
  GameObject& marker = engine.CreateGameObject("Marker", &root);
  // The glow sits on the floor line, under the ball.
  marker.transform().SetLocalPosition({0, -kBallRadius, 0});
  // One tile wide and a third of a tile high, which is 96 x 32 design pixels.
  AddSprite(marker, "Sprites/launcher_marker", {1, 1.f / 3.f}, kOrderLauncherMarker);
  GameObject& ball = engine.CreateGameObject("Ball", &root);
  auto& sprite = AddSprite(ball, "Sprites/ball", {2 * kBallRadius, 2 * kBallRadius}, kOrderBall + 1);
  root.AddComponent<Object::ActorObject>().SetBallRenderer(&sprite);
}

// Adds a box collider without a picture, placed by its centre in the parent's space. The tag
// doubles as the layer name, so it must also be a named physics layer, as "Boundary" and "Floor"
// are meant to be.
GameObject& AddSolid(Platform::Engine& engine, GameObject& parent, const char* name, std::string_view tag, Vec3 centre,
                     Vec2 size) {
  GameObject& object = engine.CreateGameObject(name, &parent);
  object.SetTag(std::string(tag));
  object.SetLayer(Layer(tag));
  object.transform().SetLocalPosition(centre);
  auto& collider = object.AddComponent<Platform::BoxCollider2D>();
  collider.SetSize(size);
  collider.SetSharedMaterial(FrictionlessMaterial(0));
  return object;
}

}  // namespace

// The list is built on the first call and shared by reference from then on. Building a normal
// brick copies it, so a brick's own list can change without touching this one.
const std::vector<Color>& BrickHpColorBands() {
  static const std::vector<Color> bands = {
      Color::FromHex(0x7CF29C),  // mint
      Color::FromHex(0x3EE6C1),  // aqua
      Color::FromHex(0x34D3F5),  // cyan
      Color::FromHex(0x4AA8FF),  // sky
      Color::FromHex(0x6B8CFF),  // cornflower
      Color::FromHex(0x8F7BFF),  // periwinkle
      Color::FromHex(0xB56CFF),  // purple
      Color::FromHex(0xE062F0),  // magenta
      Color::FromHex(0xFF5FB8),  // pink
      Color::FromHex(0xFF5C7A),  // rose
      Color::FromHex(0xFF6F4A),  // vermilion
      Color::FromHex(0xFF9436),  // orange
      Color::FromHex(0xFFBE2E),  // amber
      Color::FromHex(0xFFE45C),  // yellow
  };
  return bands;
}

// BuildMainScene preloads these and stops the start-up at the first failure. A picture newly used
// by a template or a strip has to be added here as well, or a missing file goes unnoticed at that
// check. The views point at string literals and so stay valid.
std::vector<std::string_view> PlayFieldPictures() {
  return {"Sprites/tile",    "Sprites/ball",       "Sprites/launcher_marker", "Sprites/brick",
          "Sprites/brick_coin", "Sprites/brick_ball", "Sprites/wall_strip",      "Sprites/floor_strip"};
}

void RegisterPlayFieldTemplates() {
  Platform::Templates::Register(kTileTemplate, BuildTile);
  // The one solid brick: its collider is no trigger, and it alone gets the hit-point colours.
  Platform::Templates::Register(kBrickNormalTemplate, [](GameObject& root) {
    BuildBrick(root, "Brick_Normal", "Sprites/brick", false, BrickHpColorBands());
  });
  // Coin and ball bricks keep their own colours: hit points never tint them.
  Platform::Templates::Register(kBrickCoinTemplate, [](GameObject& root) {
    BuildBrick(root, "Brick_Coin", "Sprites/brick_coin", true, {});
  });
  Platform::Templates::Register(kBrickBallTemplate, [](GameObject& root) {
    BuildBrick(root, "Brick_Ball", "Sprites/brick_ball", true, {});
  });
  Platform::Templates::Register(kBallTemplate, BuildBall);
  Platform::Templates::Register(kLauncherTemplate, BuildLauncher);
}

void SetUpPlayFieldPhysics(Platform::PhysicsWorld& world) {
  world.SetGravity(kWorldGravity);
  // "Ball_Drop" meets only the floor, so a ball on that layer passes through walls, bricks and
  // other balls on its way down.
  const int ball = Layer("Ball"), drop = Layer("Ball_Drop"), boundary = Layer("Boundary"), floor = Layer("Floor"),
            brick = Layer("Brick");
  // Turns a layer number into its mask bit: layer 3 gives 8.
  const auto bit = [](int layer) { return Platform::LayerMask{1} << layer; };
  // Each of the play field's layers meets exactly these; nothing else.
  const struct {
    int layer;
    Platform::LayerMask meets;
  } rows[] = {
      {ball, bit(boundary) | bit(floor) | bit(brick)},
      {drop, bit(floor)},
      {boundary, bit(ball)},
      {floor, bit(ball) | bit(drop)},
      {brick, bit(ball)},
  };
  // Goes through every layer for each row, switching listed pairs on and the rest off, balls
  // against balls included. A pair of two listed layers is written from both rows, so the masks
  // must agree: ball names floor and floor names ball. A new contact needs an entry in both.
  for (const auto& row : rows)
    for (int other = 0; other < Platform::kLayerCount; ++other)
      world.IgnoreLayerCollision(row.layer, other, (row.meets & bit(other)) == 0);
}

// Returns plain pointers to objects that belong to the engine. Edges are computed in the parent's
// space but also go to the managers as field bounds, so a parent should sit unscaled at the origin
// for the two to agree.
PlayFieldObjects BuildPlayField(Platform::Engine& engine, const PlayFieldLayout& layout, GameObject* parent) {
  PlayFieldObjects out;
  engine.Build([&] {
    GameObject& root = engine.CreateGameObject("PlayField", parent);
    out.root = &root;

    GameObject& tile_root = engine.CreateGameObject("TileRoot", &root);
    tile_root.transform().SetLocalPosition(layout.tile_root_position);
    out.tile_root = &tile_root;

    // The tile root is the centre of the grid. For 7 x 9 tiles of one unit around the origin,
    // half_w is 3.5 and half_h 4.5, so the edges are -3.5 and 3.5 across, -4.5 and 4.5 up.
    const float half_w = layout.map_size.x * layout.tile_size.x * 0.5f;
    const float half_h = layout.map_size.y * layout.tile_size.y * 0.5f;
    const Vec3 c = layout.tile_root_position;
    const float t = layout.wall_thickness;
    const float bottom = c.y - half_h, top = c.y + half_h, left = c.x - half_w, right = c.x + half_w;

    // Walls reach from below the floor to above the ceiling, so no corner has a gap.
    const float wall_h = 2 * half_h + 4 * t;
    // Each solid is moved outwards by half its thickness, which puts its inner face exactly on the
    // field's edge. With t = 1 and a left edge of -3.5, this wall is centred at -4 and spans -4.5
    // to -3.5.
    out.left_wall = &AddSolid(engine, root, "LeftWall", "Boundary", {left - t / 2, c.y, 0}, {t, wall_h});
    out.right_wall = &AddSolid(engine, root, "RightWall", "Boundary", {right + t / 2, c.y, 0}, {t, wall_h});
    // The extra 2 * t carries the ceiling and the floor across to the outer faces of the side
    // walls, closing the corners.
    out.ceiling = &AddSolid(engine, root, "Ceiling", "Boundary", {c.x, top + t / 2, 0}, {2 * half_w + 2 * t, t});
    out.floor = &AddSolid(engine, root, "Floor", "Floor", {c.x, bottom - t / 2, 0}, {2 * half_w + 2 * t, t});

    // The strips drawn along the inner faces (16 design pixels).
    constexpr float kStrip = 16.f / 96.f;
    // Strips are pictures without colliders; the solids above do the blocking. They too lie just
    // outside the edge, so a ball turns back where the strip begins.
    const auto strip = [&](const char* name, Vec3 at, Vec2 size, const char* sprite, Color color) {
      GameObject& object = engine.CreateGameObject(name, &root);
      object.transform().SetLocalPosition(at);
      AddSprite(object, sprite, size, kOrderWall, color);
    };
    strip("LeftWallStrip", {left - kStrip / 2, c.y, 0}, {kStrip, 2 * half_h}, "Sprites/wall_strip", kWallColor);
    strip("RightWallStrip", {right + kStrip / 2, c.y, 0}, {kStrip, 2 * half_h}, "Sprites/wall_strip", kWallColor);
    // Wider than the field by a strip on either side, to fill the corners beyond the side strips:
    // 7 + 2/6 units for a field 7 wide.
    strip("CeilingStrip", {c.x, top + kStrip / 2, 0}, {2 * half_w + 2 * kStrip, kStrip}, "Sprites/floor_strip",
          kWallColor);
    strip("FloorStrip", {c.x, bottom - kStrip / 2, 0}, {2 * half_w + 2 * kStrip, kStrip}, "Sprites/floor_strip",
          kFloorColor);

    GameObject& game_root = engine.CreateGameObject("GameRoot", &root);
    game_root.SetTag("GameRoot");
    out.game_root = &game_root;

    // The launcher's local x is a world x: the player root sits at world x = 0, unscaled.
    out.launch_line_y = bottom + kBallRadius + layout.launch_gap;
    GameObject& player_root = engine.CreateGameObject("PlayerRoot", &root);
    player_root.SetTag("PlayerRoot");
    // This height is that of a ball's centre: its lowest point rests launch_gap above the floor's
    // upper face.
    player_root.transform().SetLocalPosition({0, out.launch_line_y, 0});
    out.player_root = &player_root;

    // Leaves only the lambda: the roots, walls and launch line set so far are still returned, and
    // the manager pointers keep their initial values.
    if (!layout.with_managers) return;
    GameObject& managers = engine.CreateGameObject("PlayFieldManagers", &root);
    out.actor_manager = &managers.AddComponentWith<Object::ActorManager>(
        [](Object::ActorManager& m) { m.SetTemplatePath(kLauncherTemplate); });
    // Gets the same map and tile size that the edges were computed from, so the grid and the walls
    // match.
    out.tile_manager = &managers.AddComponentWith<Object::TileManager>([&](Object::TileManager& m) {
      m.SetTemplatePath(kTileTemplate);
      m.SetTileRoot(&tile_root);
      m.SetMapSize(layout.map_size);
      m.SetTileSize(layout.tile_size);
    });
    // A saved game must fit this field to be resumed. None when the field is built on its own
    // (its tests), without the records.
    if (auto* games = Info::GameInfoManager::instance)
      games->SetField({static_cast<int>(layout.map_size.x), static_cast<int>(layout.map_size.y), left, right});
    // The bounds are the lower left and upper right corners, on the inner faces of the solids.
    out.ball_manager = &managers.AddComponentWith<Object::BallManager>([&](Object::BallManager& m) {
      m.SetTemplatePath(kBallTemplate);
      m.SetFieldBounds({{left, bottom}, {right, top}});
    });
    out.brick_manager = &managers.AddComponent<Object::BrickManager>();
    out.stage_manager = &managers.AddComponent<Object::StageManager>();
    out.game_result_manager = &managers.AddComponent<Object::GameResultManager>();
  });
  return out;
}

}  // namespace Client::Scenes
