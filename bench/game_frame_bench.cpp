// One frame of the busiest moment of a game: 300 balls in flight over a field whose upper
// six rows are full of bricks, with everything a frame of play runs (the play-field
// managers, the turn rules handling every contact, the physics, the play page), against a
// bare Box2D step of the same field with the same balls as Box2D bullet bodies.
//
// Balls that land are sent up again between timed frames (from anywhere along the launch
// line), so most of the 300 are in flight at any time; the bricks are too tough to break.
// Variants: continuous collision on, as the "Game" scene has it, and off (it only concerns
// Box2D bodies: the balls are swept circles; the bare world's balls do wedge without it).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

#include "definition/avatar_data.h"
#include "game_bench_world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/swept_circle2d.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_impl.h"
#include "play_field/ball_manager.h"
#include "play_field/ball_object.h"
#include "play_field/brick_manager.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_rule.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"

namespace {

using Client::Object::BallStateType;
using Platform::Vec3;

constexpr int kBalls = 300;
constexpr int kBrickRows = 6;

Client::Object::BallManager& Balls() { return *Client::Object::BallManager::instance; }
Client::Object::Actor& Launcher() { return *Client::Object::ActorManager::instance->focusActor(); }

Vec3 Fan(std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(-70.f, 70.f);
  const float r = angle(rng) * Platform::kDeg2Rad;
  return {std::sin(r), std::cos(r), 0};
}

bool Flying(Client::Object::Ball* ball) {
  const auto* impl = dynamic_cast<Client::Object::BallImpl*>(ball);
  return impl && impl->ballObject() && impl->ballObject()->IsCurrState(BallStateType::Move);
}

class BusyVolley {
 public:
  explicit BusyVolley(bool continuous) {
    Platform::PhysicsWorld::Of(world.engine()).SetContinuousPhysics(continuous);
    world.Frame();
    Client::Scene::Game::GameFSM::instance->SetNextState(Client::Scene::Game::FSMType::Play);
    world.RunUntil([] { return Client::Rule::GameRule::instance->IsCurrState(Client::Rule::GameRuleType::Input); },
                   600);
    // Fill the upper rows.
    auto& bricks = *Client::Object::BrickManager::instance;
    for (int i = bricks.GetCountOfBrick() - 1; i >= 0; --i) bricks.DestroyBrick(bricks.GetBrickByIndex(i)->brickUID());
    for (int y = 1; y <= kBrickRows; ++y)
      for (int x = 1; x <= 7; ++x) {
        Client::Object::Brick* brick = bricks.CreateBrickByBrickID(1);
        brick->SetTilePos({static_cast<float>(x), static_cast<float>(y)});
        brick->SetHp(1000000000);
        brick->Ready();
      }
    const int ball_id = Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance->selectedBallInfo()->ballID();
    while (Balls().GetCountOfBall() < kBalls) Balls().CreateBallByBallID(ball_id);
    // The whole volley leaves within a few frames.
    auto* avatar = dynamic_cast<const Client::Data::Definition::AvatarDataImpl*>(Launcher().avatarData());
    const_cast<Client::Data::Definition::AvatarDataImpl*>(avatar)->SetBallDelay(0);
    world.Frame();

    auto* page = Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(
        Client::UI::PageUIType::Play);
    page->onStartInput.Raise();
    Launcher().SetLaunchDir(Fan(rng_));
    page->onStopInput.Raise();
    for (int i = 0; i < kBalls + 120; ++i) {
      world.Frame();
      Resend();
    }
  }

  // Balls resting at the launch point fly again, from anywhere along the launch line: the
  // way a long volley's balls spread over the field, not all from one spot at once.
  void Resend() {
    std::uniform_real_distribution<float> along(-3.2f, 3.2f);
    for (int i = 0; i < Balls().GetCountOfBall(); ++i) {
      Client::Object::Ball* ball = Balls().GetBallByIndex(i);
      if (!ball->isStopped()) continue;
      ball->Show(true);
      ball->SetSpeed(Launcher().ballSpeed());
      ball->SetPosition(Launcher().launchPos() + Vec3{along(rng_) - Launcher().launchPos().x, 0, 0});
      ball->Move(Fan(rng_));
    }
  }

  int FlyingCount() const {
    int n = 0;
    for (int i = 0; i < Balls().GetCountOfBall(); ++i) n += Flying(Balls().GetBallByIndex(i));
    return n;
  }

  VolleyBench::GameBenchWorld world{3};

 private:
  std::mt19937 rng_{11};
};

// The same bodies as `from` in a world of their own, with the same settings. Which shapes
// meet is our layer matrix; in the copy it becomes Box2D's own category and mask bits.
std::unique_ptr<b2World> CopyWorld(Platform::Engine& engine, b2World& from, bool continuous) {
  const auto& physics = Platform::PhysicsWorld::Of(engine);
  std::map<const b2Fixture*, int> layers;
  for (const Platform::Collider2D* collider : engine.FindObjectsOfType<Platform::Collider2D>())
    for (const b2Fixture* fixture : collider->fixtures()) layers[fixture] = collider->layer();
  auto copy = std::make_unique<b2World>(from.GetGravity());
  copy->SetContinuousPhysics(continuous);
  for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    def.bullet = body->IsBullet();
    def.gravityScale = body->GetGravityScale();
    def.fixedRotation = body->IsFixedRotation();
    def.allowSleep = body->IsSleepingAllowed();
    b2Body* made = copy->CreateBody(&def);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      const int layer = layers.count(f) ? layers[f] : 0;
      fd.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
      fd.filter.maskBits = static_cast<std::uint16_t>(physics.GetLayerCollisionMask(layer) & 0xffffu);
      made->CreateFixture(&fd);
    }
  }
  // The balls are swept circles with no Box2D body: in the copy they are what they were
  // before, dynamic bullet bodies, at their places with their velocities.
  for (int i = 0; i < Balls().GetCountOfBall(); ++i) {
    const auto* impl = dynamic_cast<Client::Object::BallImpl*>(Balls().GetBallByIndex(i));
    const Client::Object::BallObject* object = impl ? impl->ballObject() : nullptr;
    if (!object || !object->gameObject().activeInHierarchy()) continue;
    const Platform::SweptCircle2D* circle = object->body();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(object->position().x, object->position().y);
    def.linearVelocity.Set(circle->velocity().x, circle->velocity().y);
    def.bullet = true;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.gravityScale = circle->gravityScale();
    b2Body* made = copy->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = circle->worldRadius();
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    const int layer = object->gameObject().layer();
    fd.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    fd.filter.maskBits = static_cast<std::uint16_t>(physics.GetLayerCollisionMask(layer) & 0xffffu);
    made->CreateFixture(&fd);
  }
  return copy;
}

void BM_GameFrameBusyVolley(benchmark::State& state) {
  const bool continuous = state.range(0) != 0;
  BusyVolley volley(continuous);
  double flying = 0;
  std::int64_t frames = 0;
  const std::uint64_t steps_before = volley.world.engine().time().physicsStepCount;
  for (auto _ : state) {
    volley.world.Frame();
    state.PauseTiming();
    flying += volley.FlyingCount();
    ++frames;
    volley.Resend();
    state.ResumeTiming();
  }
  state.counters["in_flight"] = frames ? flying / static_cast<double>(frames) : 0;
  state.counters["steps_per_frame"] =
      frames ? static_cast<double>(volley.world.engine().time().physicsStepCount - steps_before) / frames : 0;
  state.counters["bodies"] = Platform::PhysicsWorld::Of(volley.world.engine()).bodyCount();
}

void BM_BareBox2DStepOfTheSameBodies(benchmark::State& state) {
  const bool continuous = state.range(0) != 0;
  BusyVolley volley(continuous);
  auto bare = CopyWorld(volley.world.engine(), Platform::PhysicsWorld::Of(volley.world.engine()).box2d(), continuous);
  int flying = 0;
  for (b2Body* body = bare->GetBodyList(); body; body = body->GetNext()) flying += body->GetType() == b2_dynamicBody;
  for (auto _ : state) bare->Step(VolleyBench::kFrame, 8, 3);
  state.counters["dynamic_bodies"] = flying;
  state.counters["bodies"] = bare->GetBodyCount();
}

// Argument: continuous collision (1) or not (0). Medians of five runs.
BENCHMARK(BM_GameFrameBusyVolley)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareBox2DStepOfTheSameBodies)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
