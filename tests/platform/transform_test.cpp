// World positions and rotations follow every change above an object, also after they have
// been read once (the transform keeps them until something above it changes): each case
// reads a grandchild, changes the chain, and compares with a new chain built with the
// changed values, read for the first time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

using Platform::Engine;
using Platform::GameObject;
using Platform::Transform;
using Platform::Vec3;

struct Chain {
  Transform* top;
  Transform* middle;
  Transform* bottom;
};

Chain MakeChain(Engine& engine) {
  GameObject& top = engine.CreateGameObject("top");
  GameObject& middle = engine.CreateGameObject("middle", &top);
  GameObject& bottom = engine.CreateGameObject("bottom", &middle);
  top.transform().SetLocalPosition({1.5f, -2, 0});
  top.transform().SetLocalRotation(30);
  middle.transform().SetLocalPosition({0.25f, 3, 1});
  middle.transform().SetLocalScale({2, 0.5f, 1});
  bottom.transform().SetLocalPosition({-1, 0.75f, 0});
  bottom.transform().SetLocalRotation(-10);
  return {&top.transform(), &middle.transform(), &bottom.transform()};
}

// The same locals in a new chain.
Chain CopyChain(Engine& engine, const Chain& from) {
  Chain copy = MakeChain(engine);
  const Transform* sources[] = {from.top, from.middle, from.bottom};
  Transform* targets[] = {copy.top, copy.middle, copy.bottom};
  for (int i = 0; i < 3; ++i) {
    targets[i]->SetLocalPosition(sources[i]->localPosition());
    targets[i]->SetLocalRotation(sources[i]->localRotation());
    targets[i]->SetLocalScale(sources[i]->localScale());
  }
  return copy;
}

TEST(TransformWorld, FollowsEveryChangeAboveAfterBeingRead) {
  struct Case {
    std::string name;
    std::function<void(Chain&)> change;
  };
  const std::vector<Case> cases = {
      {"top moved", [](Chain& c) { c.top->SetLocalPosition({-4, 7.5f, 2}); }},
      {"top turned", [](Chain& c) { c.top->SetLocalRotation(-75); }},
      {"top scaled", [](Chain& c) { c.top->SetLocalScale({3, 3, 1}); }},
      {"middle moved in world terms", [](Chain& c) { c.middle->SetPosition({10, -3, 0}); }},
      {"middle turned in world terms", [](Chain& c) { c.middle->SetRotation(45); }},
      {"bottom itself moved", [](Chain& c) { c.bottom->SetLocalPosition({2, 2, 2}); }},
  };
  for (const Case& c : cases) {
    Engine engine;
    Chain chain = MakeChain(engine);
    const Vec3 before = chain.bottom->position();
    (void)chain.middle->rotation();
    c.change(chain);
    Chain fresh = CopyChain(engine, chain);
    const Vec3 now = chain.bottom->position(), expected = fresh.bottom->position();
    EXPECT_EQ(now.x, expected.x) << c.name;
    EXPECT_EQ(now.y, expected.y) << c.name;
    EXPECT_EQ(now.z, expected.z) << c.name;
    EXPECT_EQ(chain.bottom->rotation(), fresh.bottom->rotation()) << c.name;
    EXPECT_FALSE(now.x == before.x && now.y == before.y) << c.name << ": the change moves the bottom object";
  }
}

TEST(TransformWorld, FollowsANewParentAndLeavingOne) {
  Engine engine;
  Chain chain = MakeChain(engine);
  GameObject& other = engine.CreateGameObject("other");
  other.transform().SetLocalPosition({100, 0, 0});
  const Vec3 local = chain.bottom->localPosition();
  const Vec3 under_chain = chain.bottom->position();
  chain.bottom->SetParent(&other.transform());
  EXPECT_EQ(chain.bottom->position().x, 100 + local.x);
  EXPECT_EQ(chain.bottom->position().y, local.y);
  chain.bottom->SetParent(chain.middle);
  EXPECT_EQ(chain.bottom->position().x, under_chain.x);
  EXPECT_EQ(chain.bottom->position().y, under_chain.y);
  chain.bottom->SetParent(nullptr);
  EXPECT_EQ(chain.bottom->position().x, local.x);
  EXPECT_EQ(chain.bottom->rotation(), chain.bottom->localRotation());
}

// A parent at the origin, unturned and unscaled, maps points to the very bits the sums give:
// the offset's addition turns a negative zero into zero (unless the offset is a negative
// zero itself), and the way back keeps it (less a negative zero, it is zero again).
TEST(TransformWorld, AParentAtTheOriginGivesTheBitsOfTheSums) {
  struct Case {
    const char* name;
    Vec3 parent_position;
    bool scaled_and_back;
    bool world_x_negative;  // of a child at local x = -0
    bool local_x_negative;  // of a child put at world x = -0
  };
  const Case cases[] = {
      {"at the origin", {0, 0, 0}, false, false, true},
      {"at a negative zero", {-0.f, 0, 0}, false, true, false},
      {"scaled and scaled back", {0, 0, 0}, true, false, true},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent);
    parent.transform().SetLocalPosition({3, 0, 0});
    parent.transform().SetLocalPosition(c.parent_position);
    if (c.scaled_and_back) {
      parent.transform().SetLocalScale({2, 2, 1});
      (void)child.transform().position();
      parent.transform().SetLocalScale(Vec3::one());
    }
    child.transform().SetLocalPosition({-0.f, 2.5f, -1});
    const Vec3 world = child.transform().position();
    EXPECT_EQ(std::signbit(world.x), c.world_x_negative) << c.name;
    EXPECT_EQ(world.y, 2.5f) << c.name;
    child.transform().SetPosition({-0.f, 4, 0});
    EXPECT_EQ(std::signbit(child.transform().localPosition().x), c.local_x_negative) << c.name << ": the way back";
    EXPECT_EQ(child.transform().localPosition().y, 4.f) << c.name;
  }
}

}  // namespace
