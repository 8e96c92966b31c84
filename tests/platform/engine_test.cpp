// The object and component life cycle: Awake, OnEnable, Start, Update, OnDisable and
// OnDestroy as the engine calls them, destruction at the end of the frame, weak handles,
// and finding objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

using Platform::Engine;
using Platform::GameObject;

constexpr float kFrame = 1.f / 60.f;

// Writes "<name>.<hook>" for every life-cycle call into a shared journal.
struct Recorder : Platform::Component {
  std::string name;
  // Not owned. While it is null the hooks leave no trace, so it has to be set before Awake for
  // that call to be recorded.
  std::vector<std::string>* journal = nullptr;
  int updates = 0;

  void Note(const char* hook) {
    if (journal) journal->push_back(name + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The setup callback fills in name and journal before Awake runs. Set on the returned reference
// instead, they would come too late for Awake and OnEnable outside a builder.
Recorder& AddRecorder(GameObject& object, std::string name, std::vector<std::string>& journal) {
  return object.AddComponentWith<Recorder>([&](Recorder& r) {
    r.name = std::move(name);
    r.journal = &journal;
  });
}

using Journal = std::vector<std::string>;

TEST(EngineLifecycle, AwakeAndOnEnableRunInsideAddComponentOutsideABuilder) {
  Journal journal;  // outlives the engine: components write to it as they go
  Engine engine;
  AddRecorder(engine.CreateGameObject("a"), "a", journal);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

// Build wakes what was made inside it as one batch: first every Awake in creation order, then
// every OnEnable in the same order. The inner Build does not wake its own object when it returns,
// which is why "nested builder done" comes ahead of root.Awake.
TEST(EngineLifecycle, AwakeIsDeferredUntilTheBuilderReturns) {
  Journal journal;
  Engine engine;
  engine.Build([&] {
    GameObject& root = engine.CreateGameObject("root");
    AddRecorder(root, "root", journal);
    GameObject& child = engine.CreateGameObject("child", &root);
    AddRecorder(child, "child", journal);
    journal.push_back("builder done");
    // Nested builders (a template made inside a scene) wake with the outer batch.
    engine.Build([&] { AddRecorder(engine.CreateGameObject("nested"), "nested", journal); });
    journal.push_back("nested builder done");
  });
  EXPECT_EQ(journal, (Journal{"builder done", "nested builder done", "root.Awake", "child.Awake", "nested.Awake",
                              "root.OnEnable", "child.OnEnable", "nested.OnEnable"}));
}

TEST(EngineLifecycle, AnObjectHiddenByItsBuilderIsAwokenButNotEnabled) {
  Journal journal;
  Engine engine;
  engine.Build([&] {
    GameObject& object = engine.CreateGameObject("hidden");
    AddRecorder(object, "hidden", journal);
    // Hidden before the batch wakes, so Awake still runs but OnEnable is skipped, and with no
    // enable there is no OnDisable to record either.
    object.SetActive(false);
  });
  EXPECT_EQ(journal, (Journal{"hidden.Awake"}));
}

TEST(EngineLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
  Journal journal;
  Engine engine;
  GameObject& object = engine.CreateGameObject("a");
  AddRecorder(object, "a", journal);
  journal.clear();
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  // Hiding and showing between frames calls OnDisable and OnEnable but does not rearm Start: the
  // third frame goes straight to Update.
  object.SetActive(false);
  object.SetActive(true);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                              "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, StartWaitsUntilTheObjectIsFirstActive) {
  Journal journal;
  Engine engine;
  GameObject& object = engine.CreateGameObject("a");
  object.SetActive(false);
  // Added to an object that is already hidden, the component gets Awake but not OnEnable, and the
  // frame that follows neither starts nor updates it. Once the object is shown, the next frame
  // runs Start ahead of Update.
  AddRecorder(object, "a", journal);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  object.SetActive(true);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, AComponentMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  Journal journal;
  Engine engine;
  // Makes one object from inside its first Update. The flag keeps the second frame from making
  // another, which would put extra entries in the journal.
  struct Spawner : Platform::Component {
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      AddRecorder(engine().CreateGameObject("late"), "late", *journal);
    }
  };
  engine.CreateGameObject("spawner").AddComponent<Spawner>().journal = &journal;
  engine.Frame(kFrame);
  // The new component wakes inside the running Update but gets no Start, Update or even LateUpdate
  // in that frame; all three come in the second.
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

// Each case starts from an active parent and child, and its journal holds the calls made by the
// action alone, with no frame run. A hook is due when a component's effective state changes, which
// combines its own enabled flag, its object and the object's parent; the parent is told before the
// child.
TEST(EngineLifecycle, SetActiveNotifiesTheWholeHierarchyOnlyOnChange) {
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child)> act;
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"hide parent", [](GameObject& p, GameObject&) { p.SetActive(false); }, {"parent.OnDisable", "child.OnDisable"}},
      {"hide child", [](GameObject&, GameObject& c) { c.SetActive(false); }, {"child.OnDisable"}},
      {"show an active object", [](GameObject& p, GameObject&) { p.SetActive(true); }, {}},
      {"hide child, then parent",
       [](GameObject& p, GameObject& c) {
         // The child is already inactive, so hiding the parent changes nothing for it and just the
         // parent is told.
         c.SetActive(false);
         p.SetActive(false);
       },
       {"child.OnDisable", "parent.OnDisable"}},
      {"hide parent, show it again",
       [](GameObject& p, GameObject&) {
         p.SetActive(false);
         p.SetActive(true);
       },
       {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
      {"show a child under a hidden parent",
       [](GameObject& p, GameObject& c) {
         // The child's own flag goes off and on again, but under a hidden parent it stays inactive
         // throughout, so neither step calls a hook.
         p.SetActive(false);
         c.SetActive(false);
         c.SetActive(true);
       },
       {"parent.OnDisable", "child.OnDisable"}},
      {"disable the component on a hidden object, show it",
       [](GameObject&, GameObject& c) {
         // Hiding the object has already produced OnDisable. Switching the component off adds no
         // second one, and showing the object calls no OnEnable because the component's own flag
         // is still off.
         c.SetActive(false);
         c.GetComponent<Recorder>()->SetEnabled(false);
         c.SetActive(true);
       },
       {"child.OnDisable"}},
  };
  for (const Case& c : cases) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.CreateGameObject("parent");
    GameObject& child = engine.CreateGameObject("child", &parent);
    AddRecorder(parent, "parent", journal);
    AddRecorder(child, "child", journal);
    journal.clear();
    c.act(parent, child);
    EXPECT_EQ(journal, c.expected) << c.name;
  }
}

TEST(EngineLifecycle, ReparentingUnderAHiddenObjectDisables) {
  Journal journal;
  Engine engine;
  GameObject& hidden = engine.CreateGameObject("hidden");
  hidden.SetActive(false);
  GameObject& object = engine.CreateGameObject("object");
  AddRecorder(object, "object", journal);
  // Moving under a hidden parent acts like hiding, though the object's own flag stays true. That
  // flag lets it come back with OnEnable once it is a root again, without a SetActive call.
  object.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(object.activeInHierarchy());
  EXPECT_TRUE(object.activeSelf());
  object.transform().SetParent(nullptr);
  EXPECT_EQ(journal, (Journal{"object.Awake", "object.OnEnable", "object.OnDisable", "object.OnEnable"}));
}

TEST(EngineDestroy, TakesEffectAtTheEndOfTheFrameAndHandlesReadNoneAfterwards) {
  Journal journal;
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  GameObject& child = engine.CreateGameObject("child", &parent);
  Recorder& parent_part = AddRecorder(parent, "parent", journal);
  AddRecorder(child, "child", journal);
  const Platform::Handle<GameObject> parent_handle(&parent);
  const Platform::Handle<GameObject> child_handle(&child);
  const Platform::Handle<Recorder> part_handle(&parent_part);

  // Requests its target's destruction from Update and looks the target up by name straight away.
  // Clearing the pointer afterwards keeps a later frame from using an object that is gone.
  struct Destroyer : Platform::Component {
    GameObject* target = nullptr;
    bool found_after_request = false;
    void Update() override {
      if (!target) return;
      Platform::Destroy(target);
      found_after_request = engine().Find(target->name()) == target;  // there until the frame ends
      target = nullptr;
    }
  };
  // Made last, so parent and child have had their Update when the request comes; they still get
  // LateUpdate in that frame before going.
  Destroyer& destroyer = engine.CreateGameObject("destroyer").AddComponent<Destroyer>();
  destroyer.target = &parent;
  journal.clear();

  engine.Frame(kFrame);
  // The child goes before its parent, and each component gets OnDisable right before its own
  // OnDestroy.
  EXPECT_EQ(journal, (Journal{"parent.Start", "child.Start", "parent.Update", "child.Update", "parent.LateUpdate",
                              "child.LateUpdate", "child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                              "parent.OnDestroy"}));
  EXPECT_TRUE(destroyer.found_after_request);
  EXPECT_FALSE(parent_handle);
  EXPECT_FALSE(child_handle);
  EXPECT_FALSE(part_handle);
  EXPECT_EQ(engine.Find("parent"), nullptr);
  EXPECT_EQ(engine.Find("child"), nullptr);
  EXPECT_EQ(engine.objectCount(), 1u);
}

TEST(EngineDestroy, AComponentAloneGoesAndItsObjectStays) {
  Journal journal;
  Engine engine;
  GameObject& object = engine.CreateGameObject("object");
  Recorder& first = AddRecorder(object, "first", journal);
  AddRecorder(object, "second", journal);
  Platform::Destroy(&first);
  // The request alone changes nothing yet: until the frame ends, the lookup still gives the first
  // match. Afterwards it moves on to the second recorder.
  EXPECT_EQ(object.GetComponent<Recorder>(), &first);
  engine.Frame(kFrame);
  ASSERT_NE(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object.GetComponent<Recorder>()->name, "second");
  EXPECT_EQ(object.components().size(), 1u);
}

// GetComponent remembers its answers for a few types: a component added or destroyed
// after a question changes the next answer, also when more types are asked than it keeps.
TEST(EngineFind, GetComponentAnswersFollowTheObjectsComponents) {
  Engine engine;
  struct Base : Platform::Component {};
  struct Derived : Base {};
  struct A : Platform::Component {};
  struct B : Platform::Component {};
  struct C : Platform::Component {};
  struct D : Platform::Component {};
  GameObject& object = engine.CreateGameObject("object");
  // Asked while the object is empty, so that an answer of none can be remembered for both types.
  // Adding one Derived must then replace both, since it also counts as a Base.
  EXPECT_EQ(object.GetComponent<Base>(), nullptr);
  EXPECT_EQ(object.GetComponent<Derived>(), nullptr);
  Derived& derived = object.AddComponent<Derived>();
  EXPECT_EQ(object.GetComponent<Base>(), &derived);
  EXPECT_EQ(object.GetComponent<Derived>(), &derived);
  A& a = object.AddComponent<A>();
  B& b = object.AddComponent<B>();
  C& c = object.AddComponent<C>();
  // Five types in turn, three times over: later rounds repeat each question after the others have
  // come between, and D has no component to find yet.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(object.GetComponent<A>(), &a);
    EXPECT_EQ(object.GetComponent<B>(), &b);
    EXPECT_EQ(object.GetComponent<C>(), &c);
    EXPECT_EQ(object.GetComponent<D>(), nullptr);
    EXPECT_EQ(object.GetComponent<Base>(), &derived);
  }
  Platform::Destroy(&b);
  engine.Frame(kFrame);
  EXPECT_EQ(object.GetComponent<B>(), nullptr);
  EXPECT_EQ(object.GetComponent<A>(), &a);
  // D was answered with none in each round above, so this checks that adding a component overturns
  // an earlier none.
  D& d = object.AddComponent<D>();
  EXPECT_EQ(object.GetComponent<D>(), &d);
  // The same type on another object has answers of its own.
  EXPECT_EQ(engine.CreateGameObject("other").GetComponent<A>(), nullptr);
}

TEST(EngineDestroy, AskingTwiceInOneFrameDestroysOnce) {
  Journal journal;
  Engine engine;
  GameObject& object = engine.CreateGameObject("object");
  Recorder& part = AddRecorder(object, "part", journal);
  GameObject& other = engine.CreateGameObject("other");
  AddRecorder(other, "other", journal);
  journal.clear();
  Platform::Destroy(&part);
  Platform::Destroy(&part);
  Platform::Destroy(&other);
  Platform::Destroy(&other);
  engine.Frame(kFrame);
  // Counts the one entry in question, so the test does not depend on which other hooks the frame
  // records.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part.OnDestroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "other.OnDestroy"), 1);
  EXPECT_TRUE(object.components().empty());
}

// The first object's OnDestroy requests the second's destruction while the engine is already
// clearing up, so the frame has to take in requests that arrive during that work instead of
// leaving them for the next one.
TEST(EngineDestroy, ObjectsDestroyedDuringOnDestroyGoInTheSameFrame) {
  Engine engine;
  struct Chain : Platform::Component {
    GameObject* next = nullptr;
    void OnDestroy() override { Platform::Destroy(next); }
  };
  GameObject& first = engine.CreateGameObject("first");
  GameObject& second = engine.CreateGameObject("second");
  first.AddComponent<Chain>().next = &second;
  const Platform::Handle<GameObject> second_handle(&second);
  Platform::Destroy(&first);
  engine.Frame(kFrame);
  EXPECT_FALSE(second_handle);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(EngineFind, ByNameTagAndTypeSeeActiveObjectsUnlessAskedOtherwise) {
  Engine engine;
  struct Marker : Platform::Component {};
  struct Special : Marker {};
  GameObject& visible = engine.CreateGameObject("visible");
  visible.SetTag("Brick_Normal");
  GameObject& parent = engine.CreateGameObject("hidden parent");
  // Stays active itself but sits under a parent that gets hidden, so the plain searches must go by
  // the state of the whole hierarchy and not by the object's own flag.
  GameObject& hidden = engine.CreateGameObject("hidden", &parent);
  hidden.SetTag("Brick_Normal");
  Special& hidden_special = hidden.AddComponent<Special>();
  Marker& visible_marker = visible.AddComponent<Marker>();
  parent.SetActive(false);

  EXPECT_EQ(engine.Find("visible"), &visible);
  EXPECT_EQ(engine.Find("hidden"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Brick_Normal"), &visible);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Brick_Normal"), std::vector<GameObject*>{&visible});
  EXPECT_EQ(engine.FindWithTag("Brick_Coin"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Special>(true), &hidden_special);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), &visible_marker);
  // The list follows the order in which the components were made, not their objects:
  // hidden_special was added first, although the visible object is the older one. A search for
  // Marker also takes the derived Special.
  EXPECT_EQ(engine.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&hidden_special, &visible_marker}));
  // Looking up a child by name through the transform does see a hidden one, unlike the engine's
  // Find.
  EXPECT_EQ(parent.transform().Find("hidden"), &hidden.transform());
  EXPECT_EQ(parent.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(parent.GetComponentInChildren<Marker>(true), &hidden_special);
}

TEST(EngineApplication, PauseAndQuitReachEveryActiveComponent) {
  Engine engine;
  struct Listener : Platform::Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
  };
  Listener& active = engine.CreateGameObject("active").AddComponent<Listener>();
  GameObject& hidden_object = engine.CreateGameObject("hidden");
  Listener& hidden = hidden_object.AddComponent<Listener>();
  hidden_object.SetActive(false);
  // The notifications go out without a frame being run, and the hidden listener hears none of the
  // three.
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  engine.NotifyQuit();
  EXPECT_EQ(active.heard, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(hidden.heard.empty());
}

}  // namespace
