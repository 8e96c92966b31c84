/*
 * Checks MonoCache, the component base that forwards to its object's transform and active state
 * and caches lookups of other components. Probe derives from it to count enable and disable
 * callbacks and to expose CachedPart through one handle. The tests cover when SetActive acts, what
 * the two ways of reparenting do to the local values, how pointing an axis becomes a rotation, and
 * how a cached part is looked up again after it is destroyed.
 */
#include "core/mono_cache.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/physics/physics.h"

namespace {

using Client::Base::MonoCache;
using Platform::Engine;
using Platform::Vec3;

struct Part : Platform::Component {};

struct Probe : MonoCache {
  int enables = 0, disables = 0;
  // The handle is the cache that CachedPart reads and fills. It stops resolving once the part is
  // destroyed, where a plain pointer would dangle.
  Platform::Handle<Part> part_cache;
  Part* part() { return CachedPart(part_cache); }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The parts of the flat engine that do not exist read as none, whatever the object holds.
static_assert(std::is_same_v<decltype(std::declval<MonoCache&>().animation()), std::nullptr_t>);
static_assert(std::is_same_v<decltype(std::declval<MonoCache&>().collider()), std::nullptr_t>);
static_assert(std::is_same_v<decltype(std::declval<MonoCache&>().rigidbody()), std::nullptr_t>);

// The flag compared is the object's own, not whether it is active in the hierarchy. Under a hidden
// parent an object whose flag is set therefore gets no callback from SetActive(true) and stays
// hidden.
TEST(MonoCache, SetActiveActsOnlyWhenTheOwnFlagDiffers) {
  struct Case {
    const char* name;
    bool parent_active, self_active, requested;
    int enables, disables;
    bool active_self, active_in_hierarchy;
  };
  const Case cases[] = {
      {"show an active object", true, true, true, 0, 0, true, true},
      {"hide an active object", true, true, false, 0, 1, false, false},
      {"hide a hidden object", true, false, false, 0, 0, false, false},
      {"show a hidden object", true, false, true, 1, 0, true, true},
      // Its own flag is already set: nothing happens, and the object stays hidden by its parent.
      {"show an object under a hidden parent", false, true, true, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Platform::GameObject& parent = engine.CreateGameObject("parent");
    Probe& probe = engine.CreateGameObject("child", &parent).AddComponent<Probe>();
    probe.gameObject().SetActive(c.self_active);
    parent.SetActive(c.parent_active);
    // The set-up calls above may already have fired callbacks, so the counters restart here and
    // record SetActive alone.
    probe.enables = probe.disables = 0;
    probe.SetActive(c.requested);
    EXPECT_EQ(probe.enables, c.enables) << c.name;
    EXPECT_EQ(probe.disables, c.disables) << c.name;
    EXPECT_EQ(probe.activeSelf(), c.active_self) << c.name;
    EXPECT_EQ(probe.activeInHierarchy(), c.active_in_hierarchy) << c.name;
  }
}

TEST(MonoCache, SetParentPutsTheObjectAtTheParentsOriginUnrotatedAtScaleOne) {
  Engine engine;
  Platform::GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetPosition({3, 4, 0});
  parent.transform().SetRotation(30);
  Probe& probe = engine.CreateGameObject("child").AddComponent<Probe>();
  // All three values differ from the defaults, so the checks below show that SetParent resets them
  // rather than finding them unset.
  probe.SetPosition({10, 10, 1});
  probe.SetRotation(45);
  probe.SetLocalScale({2, 3, 1});
  probe.SetParent(&parent.transform());
  EXPECT_EQ(probe.parent(), &parent.transform());
  EXPECT_EQ(probe.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(probe.localRotation(), 0.f);
  EXPECT_EQ(probe.localScale(), Vec3::one());
  EXPECT_EQ(probe.position(), (Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(probe.rotation(), 30);

  // The plain reparenting keeps the local values.
  probe.SetLocalPosition({1, 0, 0});
  // With no parent the local position becomes the world position, so the object jumps from its
  // place in the turned parent to (1, 0, 0).
  probe.SetParentRaw(nullptr);
  EXPECT_EQ(probe.localPosition(), (Vec3{1, 0, 0}));
}

TEST(MonoCache, PointingAnAxisTurnsTheObjectAboutZ) {
  // Rotation is in degrees, counter-clockwise. For right it is the direction's own angle; for up
  // it is that angle less 90, so (1, 1, 0) gives 45 - 90 = -45. That direction has length 1.41,
  // showing that the input need not be normalized.
  struct Case {
    Vec3 direction;
    bool up;  // else right
    float degrees;
  };
  const Case cases[] = {
      {{0, 1, 0}, true, 0},   {{-1, 0, 0}, true, 90}, {{1, 1, 0}, true, -45},
      {{1, 0, 0}, false, 0},  {{0, 1, 0}, false, 90}, {{-1, 0, 0}, false, 180},
  };
  Engine engine;
  // One probe serves all cases, so each call must replace the previous rotation and not add to it.
  Probe& probe = engine.CreateGameObject("probe").AddComponent<Probe>();
  for (const Case& c : cases) {
    if (c.up)
      probe.SetUp(c.direction);
    else
      probe.SetRight(c.direction);
    EXPECT_NEAR(probe.rotation(), c.degrees, 1e-4) << c.direction.x << "," << c.direction.y;
    const Vec3 axis = c.up ? probe.up() : probe.right();
    const Vec3 want = c.direction.Normalized();
    EXPECT_NEAR(axis.x, want.x, 1e-5);
    EXPECT_NEAR(axis.y, want.y, 1e-5);
  }
}

TEST(MonoCache, CachedPartsAreLookedUpAgainOnceDestroyed) {
  Engine engine;
  Probe& probe = engine.CreateGameObject("probe").AddComponent<Probe>();
  EXPECT_EQ(probe.part(), nullptr);  // no such part yet: none, and nothing cached
  Part& first = probe.gameObject().AddComponent<Part>();
  EXPECT_EQ(probe.part(), &first);
  Platform::Destroy(&first);
  // The destruction is complete after this frame. The handle is then dead and the new lookup finds
  // nothing, but that answer is not cached, so the second part is found as soon as it is added.
  engine.Frame(1.f / 60);
  EXPECT_EQ(probe.part(), nullptr);
  Part& second = probe.gameObject().AddComponent<Part>();
  EXPECT_EQ(probe.part(), &second);
  EXPECT_EQ(&probe.gameObject(), &probe.transform().gameObject());
}

TEST(MonoCache, PhysicsPartsAreFoundOnTheObjectAndCached) {
  Engine engine;
  // The physics world is added before any body or collider is created.
  engine.AddSystem<Platform::PhysicsWorld>();
  Probe& probe = engine.CreateGameObject("ball").AddComponent<Probe>();
  EXPECT_EQ(probe.collider2D(), nullptr);
  EXPECT_EQ(probe.rigidbody2D(), nullptr);
  auto& body = probe.gameObject().AddComponent<Platform::Rigidbody2D>();
  auto& circle = probe.gameObject().AddComponent<Platform::CircleCollider2D>();
  EXPECT_EQ(probe.collider2D(), &circle);  // any kind of collider answers
  EXPECT_EQ(probe.rigidbody2D(), &body);
  // Destroying the circle empties the cache, and the next lookup accepts a box: the collider is
  // cached by its general kind, not as a circle.
  Platform::Destroy(&circle);
  engine.Frame(1.f / 60);
  EXPECT_EQ(probe.collider2D(), nullptr);
  auto& box = probe.gameObject().AddComponent<Platform::BoxCollider2D>();
  EXPECT_EQ(probe.collider2D(), &box);
}

}  // namespace
