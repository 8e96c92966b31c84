// One physics step of a busy volley: 300 bullet balls in flight through a field of
// 7 x 9 = 63 box bricks inside four walls. Our PhysicsWorld (transform syncs, contact
// queue and delivery to components) against a bare b2World::Step of the same bodies.
//
// Box2D is included here only to build the bare reference world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace {

using namespace Platform;

constexpr int kBalls = 300;
constexpr int kColumns = 7, kRows = 9;
constexpr float kTile = 1.f, kBrick = 0.9f, kBallRadius = 0.1f, kSpeed = 20.f, kStep = 1.f / 60.f;
constexpr float kFieldWidth = kColumns * kTile, kFieldHeight = 14.f;  // bricks fill the upper rows
constexpr float kGravity = -9.81f, kGravityScale = 0.005f;

struct BallStart {
  Vec2 position, velocity;
};

// Balls spread over the open lower part of the field, heading up at assorted angles, the
// way a volley fans out once the first balls have bounced.
std::vector<BallStart> BallStarts() {
  std::vector<BallStart> starts;
  for (int i = 0; i < kBalls; ++i) {
    const float x = -kFieldWidth / 2 + 0.3f + std::fmod(0.37f * i, kFieldWidth - 0.6f);
    const float y = -kFieldHeight / 2 + 0.3f + std::fmod(0.11f * i, 4.f);
    const float a = (15.f + std::fmod(7.3f * i, 150.f)) * kDeg2Rad;
    starts.push_back({{x, y}, Vec2{std::cos(a), std::sin(a)} * kSpeed});
  }
  return starts;
}

struct BoxShape {
  Vec2 centre, size;
  bool trigger;
  const char* layer;
};

std::vector<BoxShape> Boxes(int trigger_bricks) {
  std::vector<BoxShape> boxes;
  const float hw = kFieldWidth / 2, hh = kFieldHeight / 2, t = 1.f;
  boxes.push_back({{0, -hh - t / 2}, {kFieldWidth + 2 * t, t}, false, "Floor"});
  boxes.push_back({{0, hh + t / 2}, {kFieldWidth + 2 * t, t}, false, "Boundary"});
  boxes.push_back({{-hw - t / 2, 0}, {t, kFieldHeight + 2 * t}, false, "Boundary"});
  boxes.push_back({{hw + t / 2, 0}, {t, kFieldHeight + 2 * t}, false, "Boundary"});
  int made = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c, ++made)
      boxes.push_back({{-hw + kTile * (c + 0.5f), hh - kTile * (r + 1.5f)}, {kBrick, kBrick}, made < trigger_bricks,
                       "Brick"});
  return boxes;
}

// What the game's ball object does with a report: look at the other object and count.
class BallReports final : public Component {
 public:
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D& c) override { hits += c.gameObject->CompareTag("Brick_Normal") ? 1 : 0; }
  void OnTriggerEnter2D(Collider2D& other) override { hits += other.gameObject().CompareTag("Brick_Coin") ? 1 : 0; }
};

struct OurField {
  Engine engine{1};
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>(Vec2{0, kGravity});

  explicit OurField(int trigger_bricks) {
    const int ball_layer = PhysicsLayers::NameToLayer("Ball");
    world.IgnoreLayerCollision(ball_layer, ball_layer);
    GameObject& root = engine.CreateGameObject("GameRoot");
    for (const BoxShape& b : Boxes(trigger_bricks)) {
      GameObject& o = engine.CreateGameObject(b.layer, &root);
      o.SetLayer(PhysicsLayers::NameToLayer(b.layer));
      o.SetTag(b.trigger ? "Brick_Coin" : "Brick_Normal");
      o.transform().SetPosition(b.centre);
      o.AddComponentWith<BoxCollider2D>([&](BoxCollider2D& c) {
        c.SetSize(b.size);
        c.SetIsTrigger(b.trigger);
      });
    }
    for (const BallStart& s : BallStarts()) {
      GameObject& o = engine.CreateGameObject("Ball", &root);
      o.SetLayer(ball_layer);
      o.transform().SetPosition(s.position);
      engine.Build([&] {
        o.AddComponentWith<Rigidbody2D>([&](Rigidbody2D& rb) {
          rb.SetBullet(true);
          rb.SetFreezeRotation(true);
          rb.SetGravityScale(kGravityScale);
          rb.SetVelocity(s.velocity);
        });
        o.AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
          c.SetRadius(kBallRadius);
          c.SetSharedMaterial({0, 1, 0});
        });
        o.AddComponent<BallReports>();
      });
    }
  }
};

struct BareField {
  b2World world{b2Vec2(0, kGravity)};

  explicit BareField(int trigger_bricks) {
    for (const BoxShape& b : Boxes(trigger_bricks)) {
      b2BodyDef def;
      def.position.Set(b.centre.x, b.centre.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(b.size.x / 2, b.size.y / 2);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.restitutionThreshold = 0;
      fd.isSensor = b.trigger;
      body->CreateFixture(&fd);
    }
    for (const BallStart& s : BallStarts()) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(s.position.x, s.position.y);
      def.linearVelocity.Set(s.velocity.x, s.velocity.y);
      def.bullet = true;
      def.allowSleep = false;
      def.fixedRotation = true;
      def.gravityScale = kGravityScale;
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = kBallRadius;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.density = 1;
      fd.friction = 0;
      fd.restitution = 1;
      fd.restitutionThreshold = 0;
      fd.filter.groupIndex = -1;  // balls never meet each other
      body->CreateFixture(&fd);
    }
  }
};

void WarmUp(PhysicsWorld& world) {
  for (int i = 0; i < 120; ++i) world.FixedStep(kStep);
}

void BM_PhysicsWorldStep(benchmark::State& state) {
  OurField field(static_cast<int>(state.range(0)));
  WarmUp(field.world);
  for (auto _ : state) field.world.FixedStep(kStep);
  state.counters["contacts"] = field.world.contactCount();
}

void BM_BareBox2DStep(benchmark::State& state) {
  BareField field(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) field.world.Step(kStep, 8, 3);
  for (auto _ : state) field.world.Step(kStep, 8, 3);
  state.counters["contacts"] = field.world.GetContactCount();
}

// Argument: how many of the 63 bricks are triggers (coin and ball bricks).
BENCHMARK(BM_PhysicsWorldStep)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
