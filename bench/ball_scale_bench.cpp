// The cost of balls at scale, and what a frame allocates. `make bench-scale` runs it.
//
// ball-scale: the busiest moment of a long game, N balls over a field whose upper six rows
// are full of bricks too tough to break, the whole game running (play-field managers, turn
// rules handling every contact, physics, play page), headless. Balls that come home are
// sent up again between timed frames from anywhere along the launch line, so a steady
// share is in flight. frame_ms is the median CPU time of one frame (the lowest of three
// rounds' medians); bare_ms the same of one step of a bare Box2D world holding the same
// field and, as ordinary dynamic bullet bodies filtered by our layer matrix, the balls the
// game simulates at that moment (those flying or dropping; balls gliding home or at rest
// meet nothing), the way balls were simulated before they were swept.
//
// ball-floor: the same simulated balls over the same field, moved by the plain loop of
// ball_floor.h (the same Box2D query per ball, a bounce off the first face); the least a
// frame of these balls can cost. hits_per_frame says how busy its field is.
//
// `ball_scale_bench 1000 3000` measures only those counts; `ball_scale_bench --allocations`
// only the allocations (a minute or two, against several for the scale runs).
//
// allocations-per-frame: C++ allocations (every operator new of this program) per frame of
// the real game in a window (SDL's offscreen driver, no display needed), averaged over the
// title page at rest, the play page waiting for an aim, and a whole 1000-ball volley (from
// the first launch until the last ball is home; not the frame that begins the next turn).
#include <SDL.h>
#include <box2d/box2d.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "ball_floor.h"
#include "support/allocation_counter.h"
#include "thread_cpu.h"
#include "window_game.h"
#include "definition/avatar_data.h"
#include "game_bench_world.h"
#include "platform/application.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_layers.h"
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
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scenes/play_field_templates.h"
#include "scenes/scene_registration.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"

namespace {

using Client::Object::BallStateType;
using Platform::Vec3;

constexpr int kBrickRows = 6;

using VolleyBench::Median;

double CpuMs() { return VolleyBench::ThreadCpuMs(); }

Client::Object::BallManager& Balls() { return *Client::Object::BallManager::instance; }
Client::Object::Actor& Launcher() { return *Client::Object::ActorManager::instance->focusActor(); }

Client::Object::BallObject* ObjectOf(Client::Object::Ball* ball) {
  auto* impl = dynamic_cast<Client::Object::BallImpl*>(ball);
  return impl ? impl->ballObject() : nullptr;
}

Vec3 Fan(std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(-70.f, 70.f);
  const float r = angle(rng) * Platform::kDeg2Rad;
  return {std::sin(r), std::cos(r), 0};
}

void SetBallDelay(float seconds) {
  auto* avatar = dynamic_cast<const Client::Data::Definition::AvatarDataImpl*>(Launcher().avatarData());
  if (avatar) const_cast<Client::Data::Definition::AvatarDataImpl*>(avatar)->SetBallDelay(seconds);
}

// The whole game, N balls, the upper rows full.
class BusyField {
 public:
  explicit BusyField(int balls) {
    world.Frame();
    Client::Scene::Game::GameFSM::instance->SetNextState(Client::Scene::Game::FSMType::Play);
    world.RunUntil([] { return Client::Rule::GameRule::instance->IsCurrState(Client::Rule::GameRuleType::Input); },
                   600);
    auto& bricks = *Client::Object::BrickManager::instance;
    for (int i = bricks.GetCountOfBrick() - 1; i >= 0; --i) bricks.DestroyBrick(bricks.GetBrickByIndex(i)->brickUID());
    for (int y = 1; y <= kBrickRows; ++y)
      for (int x = 1; x <= 7; ++x) {
        Client::Object::Brick* brick = bricks.CreateBrickByBrickID(1);
        brick->SetTilePos({static_cast<float>(x), static_cast<float>(y)});
        brick->SetHp(1000000000);
        brick->Ready();
      }
    const int ball_id =
        Client::Info::UserInfo<Client::Info::User::BallInfoManager>::instance->selectedBallInfo()->ballID();
    while (Balls().GetCountOfBall() < balls) Balls().CreateBallByBallID(ball_id);
    SetBallDelay(0);  // the whole volley leaves within a few frames
    world.Frame();

    auto* page = Client::UI::PageUIManager::instance->GetPageUIByType<Client::UI::GamePlayPageUI>(
        Client::UI::PageUIType::Play);
    page->onStartInput.Raise();
    Launcher().SetLaunchDir(Fan(rng_));
    page->onStopInput.Raise();
    // Long enough for the flights and returns to spread out.
    for (int i = 0; i < 600; ++i) {
      world.Frame();
      Resend();
    }
  }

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

  int CountIn(BallStateType type) const {
    int n = 0;
    for (int i = 0; i < Balls().GetCountOfBall(); ++i) {
      const Client::Object::BallObject* object = ObjectOf(Balls().GetBallByIndex(i));
      n += object && object->IsCurrState(type);
    }
    return n;
  }

  VolleyBench::GameBenchWorld world{3};

 private:
  std::mt19937 rng_{11};
};

// The filter of a layer: our layer matrix as Box2D's category and mask bits.
b2Filter FilterOf(const Platform::PhysicsWorld& physics, int layer) {
  b2Filter filter;
  filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
  filter.maskBits = static_cast<std::uint16_t>(physics.GetLayerCollisionMask(layer) & 0xffffu);
  return filter;
}

// The field's colliders as static shapes of a world of their own.
std::unique_ptr<b2World> FieldWorld(Platform::Engine& engine) {
  const auto& physics = Platform::PhysicsWorld::Of(engine);
  auto bare = std::make_unique<b2World>(physics.gravity().x == 0 && physics.gravity().y == 0
                                            ? b2Vec2(0, 0)
                                            : b2Vec2(physics.gravity().x, physics.gravity().y));
  bare->SetContinuousPhysics(true);
  for (const Platform::Collider2D* collider : engine.FindObjectsOfType<Platform::Collider2D>()) {
    for (const b2Fixture* fixture : collider->fixtures()) {
      const b2Body* from = fixture->GetBody();
      b2BodyDef def;
      def.position = from->GetPosition();
      def.angle = from->GetAngle();
      b2Body* body = bare->CreateBody(&def);
      b2FixtureDef fd;
      fd.shape = fixture->GetShape();
      fd.friction = fixture->GetFriction();
      fd.restitution = fixture->GetRestitution();
      fd.restitutionThreshold = fixture->GetRestitutionThreshold();
      fd.isSensor = fixture->IsSensor();
      fd.filter = FilterOf(physics, collider->layer());
      body->CreateFixture(&fd);
    }
  }
  return bare;
}

// The balls the game simulates now: flying or dropping (those gliding home or at rest
// meet nothing and cost the physics nothing).
std::vector<VolleyBench::FloorBall> SimulatedBalls(Platform::Engine& engine) {
  const auto& physics = Platform::PhysicsWorld::Of(engine);
  std::vector<VolleyBench::FloorBall> out;
  for (int i = 0; i < Balls().GetCountOfBall(); ++i) {
    Client::Object::BallObject* object = ObjectOf(Balls().GetBallByIndex(i));
    const Platform::SweptCircle2D* circle = object ? object->body() : nullptr;
    if (!circle || !circle->isSimulating()) continue;
    out.push_back({b2Vec2(object->position().x, object->position().y),
                   b2Vec2(circle->velocity().x, circle->velocity().y), circle->worldRadius(), circle->gravityScale(),
                   FilterOf(physics, object->gameObject().layer()).categoryBits,
                   FilterOf(physics, object->gameObject().layer()).maskBits});
  }
  return out;
}

// The field and the simulated balls as dynamic bullet bodies.
std::unique_ptr<b2World> BareWorld(Platform::Engine& engine) {
  std::unique_ptr<b2World> bare = FieldWorld(engine);
  for (const VolleyBench::FloorBall& ball : SimulatedBalls(engine)) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ball.p;
    def.linearVelocity = ball.v;
    def.bullet = true;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.gravityScale = ball.gravity_scale;
    b2Body* body = bare->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = ball.radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    fd.filter.maskBits = ball.mask;
    fd.filter.categoryBits = ball.category;
    body->CreateFixture(&fd);
  }
  return bare;
}

// On a shared machine other processes take turns with ours; of three rounds, the quietest
// round's median is the figure (for the frame and the bare step alike).
void MeasureScale(int balls) {
  constexpr int kRounds = 3, kFrames = 300;
  BusyField field(balls);
  double frame_ms = 1e300, bare_ms = 1e300, floor_ms = 1e300, flying = 0, simulated = 0, hits = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
      const double start = CpuMs();
      field.world.Frame();
      times.push_back(CpuMs() - start);
      flying += field.CountIn(BallStateType::Move);
      field.Resend();
    }
    frame_ms = std::min(frame_ms, Median(times));

    std::unique_ptr<b2World> bare = BareWorld(field.world.engine());
    simulated += bare->GetBodyCount();
    for (int i = 0; i < 30; ++i) bare->Step(VolleyBench::kFrame, 8, 3);
    times.clear();
    for (int i = 0; i < kFrames; ++i) {
      const double start = CpuMs();
      bare->Step(VolleyBench::kFrame, 8, 3);
      times.push_back(CpuMs() - start);
    }
    bare_ms = std::min(bare_ms, Median(times));

    std::unique_ptr<b2World> shapes = FieldWorld(field.world.engine());
    VolleyBench::BallFloor floor(*shapes, SimulatedBalls(field.world.engine()));
    times.clear();
    for (int i = 0; i < kFrames; ++i) {
      const double start = CpuMs();
      hits += floor.Step(VolleyBench::kFrame);
      times.push_back(CpuMs() - start);
    }
    floor_ms = std::min(floor_ms, Median(times));
  }
  const int field_bodies = static_cast<int>(FieldWorld(field.world.engine())->GetBodyCount());
  std::printf("ball-scale balls=%d in_flight=%d simulated=%d frame_ms=%.3f bare_ms=%.3f\n", balls,
              static_cast<int>(std::lround(flying / (kRounds * kFrames))),
              static_cast<int>(std::lround(simulated / kRounds)) - field_bodies, frame_ms, bare_ms);
  std::printf("ball-floor balls=%d frame_ms=%.3f hits_per_frame=%.1f\n", balls, floor_ms,
              hits / (kRounds * kFrames));
  std::fflush(stdout);
}

// ---- allocations in a window

class AllocationWatch {
 public:
  enum class Phase { Title, TitleCount, StartPlay, PlayIdle, PlayIdleCount, Volley, Done };

  bool AfterFrame(Platform::Engine&) {
    const std::uint64_t now = AllocationsSoFar();
    const std::uint64_t during = now - last_;
    ++frames_in_phase_;
    if (++frame_ > kGiveUpFrames) {
      std::fprintf(stderr, "ball_scale_bench: the game never reached the %s phase\n", PhaseName());
      failed_ = true;
      return false;
    }
    Step(during);
    last_ = AllocationsSoFar();  // what Step allocated is not a frame's
    return phase_ != Phase::Done;
  }
  bool failed() const { return failed_; }

 private:
  static constexpr int kSettleFrames = 90;
  static constexpr int kCountFrames = 180;
  static constexpr int kVolleyBalls = 1000;
  static constexpr std::uint64_t kGiveUpFrames = 20000;

  const char* PhaseName() const {
    switch (phase_) {
      case Phase::Title:
      case Phase::TitleCount: return "title";
      case Phase::StartPlay:
      case Phase::PlayIdle:
      case Phase::PlayIdleCount: return "play";
      case Phase::Volley: return "volley";
      case Phase::Done: break;
    }
    return "last";
  }

  void Enter(Phase phase) {
    phase_ = phase;
    frames_in_phase_ = 0;
    counted_ = 0;
    counted_frames_ = 0;
  }
  void Report(const char* what) const {
    std::printf("allocations-per-frame %s=%g\n", what,
                counted_frames_ ? std::round(100.0 * static_cast<double>(counted_) / counted_frames_) / 100.0 : 0.0);
    std::fflush(stdout);
  }
  void Step(std::uint64_t during) {
    using Client::Scene::Game::FSMType;
    auto* fsm = Client::Scene::Game::GameFSM::instance;
    auto* pages = Client::UI::PageUIManager::instance;
    switch (phase_) {
      case Phase::Title:
        if (fsm && fsm->IsCurrState(FSMType::Lobby) && pages && pages->IsShowPageByType(Client::UI::PageUIType::Title) &&
            frames_in_phase_ >= kSettleFrames)
          Enter(Phase::TitleCount);
        break;
      case Phase::TitleCount:
        counted_ += during;
        if (++counted_frames_ == kCountFrames) {
          Report("title");
          fsm->SetNextState(FSMType::Play);
          Enter(Phase::StartPlay);
        }
        break;
      case Phase::StartPlay:
        if (VolleyBench::InRule(Client::Rule::GameRuleType::Input)) Enter(Phase::PlayIdle);
        break;
      case Phase::PlayIdle:
        if (frames_in_phase_ >= kSettleFrames) Enter(Phase::PlayIdleCount);
        break;
      case Phase::PlayIdleCount:
        counted_ += during;
        if (++counted_frames_ == kCountFrames) {
          Report("play-idle");
          VolleyBench::ThrowVolley(kVolleyBalls);
          Enter(Phase::Volley);
        }
        break;
      case Phase::Volley:
        // From the first launch until every ball is home. The frame in which the rules move
        // on begins the next turn (a new row of bricks is made then): it is not the volley's.
        if (counted_frames_ > 10 && !VolleyBench::InRule(Client::Rule::GameRuleType::LaunchBall)) {
          Report("volley-1000");
          std::printf("allocations next-turn=%llu\n", static_cast<unsigned long long>(during));
          Enter(Phase::Done);
          break;
        }
        counted_ += during;
        ++counted_frames_;
        break;
      case Phase::Done: break;
    }
  }

  Phase phase_ = Phase::Title;
  std::uint64_t frame_ = 0;
  std::uint64_t frames_in_phase_ = 0;
  std::uint64_t last_ = 0;
  std::uint64_t counted_ = 0;
  std::uint64_t counted_frames_ = 0;
  bool failed_ = false;
};

bool MeasureAllocations() {
  AllocationWatch watch;
  const int status = VolleyBench::RunGameInWindow("ball_scale_bench", VolleyBench::Renderer::Default,
                                                  [&](Platform::Engine& engine) { return watch.AfterFrame(engine); });
  return status == 0 && !watch.failed();
}

}  // namespace

// With numbers as arguments only those ball counts are measured (then the allocations);
// with --allocations, only the allocations.
int main(int argc, char** argv) {
  std::vector<int> counts;
  bool scale = true;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--allocations") {
      scale = false;
      continue;
    }
    const int balls = std::atoi(argv[i]);
    if (balls <= 0) {
      std::fprintf(stderr, "usage: ball_scale_bench [--allocations | BALLS...]\n");
      return 2;
    }
    counts.push_back(balls);
  }
  if (!scale) counts.clear();
  else if (counts.empty()) counts = {100, 300, 1000, 3000, 10000};
  for (const int balls : counts) MeasureScale(balls);
  return MeasureAllocations() ? 0 : 1;
}
