// Scenes and templates: asynchronous loads that complete at a later frame, single and
// additive modes, the loader's notifications, and objects built from templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"

namespace {

using Platform::Engine;
using Platform::GameObject;
using Platform::LoadSceneMode;
using Platform::SceneHandle;

// No assertion here depends on elapsed time; what counts is how many times Frame is called.
constexpr float kFrame = 1.f / 60.f;
using Journal = std::vector<std::string>;

// Tells when its object wakes and goes.
struct Probe : Platform::Component {
  // Null keeps the probe silent. It is set after AddComponent returns, so Awake can only be noted
  // because it runs later than that call.
  Journal* journal = nullptr;
  void Awake() override { Note("Awake"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Entries take the object's name, so a Probe on the root "A" writes "A.Awake".
  void Note(const char* what) {
    if (journal) journal->push_back(gameObject().name() + "." + what);
  }
};

// Scenes named "SceneTest.<x>": one root object "<x>" with a Probe and a child.
Journal* scene_journal = nullptr;

// The registry keeps the builder after this call returns, so the name is captured by value. The
// journal pointer is read when the scene is built, not when it is registered.
void RegisterTestScene(const std::string& short_name) {
  Platform::SceneRegistry::Register("SceneTest." + short_name, [short_name](Engine& engine) {
    GameObject& root = engine.CreateGameObject(short_name);
    root.AddComponent<Probe>().journal = scene_journal;
    engine.CreateGameObject(short_name + "/child", &root);
    // This is the builder's last act, so an "A.Awake" entry after "A built" proves that waking
    // waited for the whole scene, child included.
    if (scene_journal) scene_journal->push_back(short_name + " built");
  });
}

class SceneTest : public ::testing::Test {
 protected:
  // Runs before each test, so tests sharing a process register the same four names again and the
  // registry has to accept that.
  void SetUp() override {
    scene_journal = &journal;
    for (const char* name : {"A", "B", "C", "D"}) RegisterTestScene(name);
    engine.scenes().sceneLoaded.Add([this](SceneHandle scene, LoadSceneMode mode) {
      journal.push_back("loaded " + scene.name + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    engine.scenes().sceneUnloaded.Add([this](SceneHandle scene) { journal.push_back("unloaded " + scene.name); });
    engine.scenes().activeSceneChanged.Add([this](SceneHandle previous, SceneHandle next) {
      // The previous handle is invalid when no scene was active, which gives "active none ->
      // SceneTest.A" for a first load.
      journal.push_back("active " + (previous.valid() ? previous.name : "none") + " -> " + next.name);
    });
  }
  // The registered builders outlive the fixture, so the global must not keep pointing at its
  // journal.
  void TearDown() override { scene_journal = nullptr; }

  // Names come in index order, which the tests compare directly with the order of loading.
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < engine.scenes().sceneCount(); ++i) names.push_back(engine.scenes().GetSceneAt(i).name);
    return names;
  }

  // Declared before the engine so that it is destroyed after it: probes and handlers may still
  // write here while the engine is taken down.
  Journal journal;
  Engine engine;
};

TEST_F(SceneTest, AnAsynchronousLoadCompletesAtTheNextFrameNeverInsideTheRequest) {
  // The request only queues the load. Until the next Frame there are no objects, no journal
  // entries and no counted scene.
  const auto operation = engine.scenes().LoadSceneAsync("SceneTest.A", LoadSceneMode::Additive);
  ASSERT_NE(operation, nullptr);
  EXPECT_FALSE(operation->isDone);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(engine.scenes().sceneCount(), 0);
  engine.Frame(kFrame);
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(operation->progress, 1.f);
  // Awake runs once the whole scene is built, then the scene is made active and reported.
  EXPECT_EQ(journal, (Journal{"A built", "A.Awake", "active none -> SceneTest.A", "loaded SceneTest.A additive"}));
  EXPECT_NE(engine.Find("A"), nullptr);
}

TEST_F(SceneTest, ARequestMadeDuringAFrameCompletesAtTheFollowingOne) {
  struct Requester : Platform::Component {
    std::shared_ptr<Platform::AsyncOperation> operation;
    void Update() override {
      // The check limits this to one request. Without it the second frame would replace the
      // operation with a fresh, unfinished one and the test would look at the wrong load.
      if (!operation) operation = engine().scenes().LoadSceneAsync("SceneTest.B", LoadSceneMode::Additive);
    }
  };
  Requester& requester = engine.CreateGameObject("requester").AddComponent<Requester>();
  engine.Frame(kFrame);
  ASSERT_NE(requester.operation, nullptr);
  // Update ran inside the first frame, after which the load is still pending; the second frame
  // completes it.
  EXPECT_FALSE(requester.operation->isDone);
  engine.Frame(kFrame);
  EXPECT_TRUE(requester.operation->isDone);
}

TEST_F(SceneTest, AdditiveKeepsTheLoadedScenesAndSingleReplacesThemAll) {
  // LoadSceneNow finishes inside the call, so A is already loaded and active when the two requests
  // are queued. Both then complete in one frame, in request order.
  engine.scenes().LoadSceneNow("SceneTest.A", LoadSceneMode::Single);
  engine.scenes().LoadSceneAsync("SceneTest.B", LoadSceneMode::Additive);
  engine.scenes().LoadSceneAsync("SceneTest.C", LoadSceneMode::Additive);
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"SceneTest.A", "SceneTest.B", "SceneTest.C"}));
  // An additive load takes the active place only when nothing holds it, so A stays active here.
  EXPECT_EQ(engine.scenes().GetActiveScene().name, "SceneTest.A");
  journal.clear();

  // All three old scenes go in loading order before D's builder runs, and each one's objects die
  // before its own unload is reported.
  engine.scenes().LoadSceneAsync("SceneTest.D", LoadSceneMode::Single);
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"SceneTest.D"});
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_EQ(engine.Find("B"), nullptr);
  // The scenes on their way out are not made active one after another: one change, old to new.
  EXPECT_EQ(journal, (Journal{"A.OnDestroy", "unloaded SceneTest.A", "B.OnDestroy", "unloaded SceneTest.B",
                              "C.OnDestroy", "unloaded SceneTest.C", "D built", "D.Awake",
                              "active SceneTest.A -> SceneTest.D", "loaded SceneTest.D single"}));
}

TEST_F(SceneTest, UnloadingDestroysTheScenesObjectsAndMovesTheActiveScene) {
  engine.scenes().LoadSceneNow("SceneTest.A", LoadSceneMode::Single);
  engine.scenes().LoadSceneNow("SceneTest.B", LoadSceneMode::Additive);
  // A handle turns false when its object dies, whereas a plain pointer kept across the unload
  // would dangle.
  const Platform::Handle<GameObject> child(engine.Find("A/child"));
  ASSERT_TRUE(child);
  journal.clear();
  const auto operation = engine.scenes().UnloadSceneAsync("SceneTest.A");
  ASSERT_NE(operation, nullptr);
  EXPECT_TRUE(journal.empty());
  engine.Frame(kFrame);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FALSE(child);
  // With B still loaded, the active place moves before the unload is reported, so a sceneUnloaded
  // handler already sees B as active. In a Single replacement the unload reports come first.
  EXPECT_EQ(journal, (Journal{"A.OnDestroy", "active SceneTest.A -> SceneTest.B", "unloaded SceneTest.A"}));
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"SceneTest.B"});
}

TEST_F(SceneTest, ObjectsMadeOutsideABuilderJoinTheActiveScene) {
  engine.scenes().LoadSceneNow("SceneTest.A", LoadSceneMode::Single);
  engine.scenes().LoadSceneNow("SceneTest.B", LoadSceneMode::Additive);
  GameObject& loose = engine.CreateGameObject("loose");
  // The parent's scene wins over the active one: A is active, yet this object belongs to B.
  GameObject& under_b = engine.CreateGameObject("under b", engine.Find("B"));
  EXPECT_EQ(loose.scene()->name, "SceneTest.A");
  EXPECT_EQ(under_b.scene()->name, "SceneTest.B");
  engine.scenes().SetActiveScene(engine.scenes().GetSceneByName("SceneTest.B"));
  EXPECT_EQ(engine.CreateGameObject("later").scene()->name, "SceneTest.B");
}

TEST_F(SceneTest, UnknownNamesAnswerNoneAndAreLogged) {
  Platform::LogCapture log;
  EXPECT_EQ(engine.scenes().LoadSceneAsync("SceneTest.Missing", LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(engine.scenes().UnloadSceneAsync("SceneTest.A"), nullptr);  // registered, not loaded
  EXPECT_FALSE(engine.scenes().LoadSceneNow("SceneTest.Missing", LoadSceneMode::Single));
  // One error for each of the three refused calls above.
  EXPECT_EQ(log.entries().size(), 3u);
  for (const auto& entry : log.entries()) EXPECT_EQ(entry.level, Platform::LogLevel::Error) << entry.text;
  EXPECT_FALSE(engine.scenes().GetSceneByName("SceneTest.Missing").valid());
  // Nothing is loaded, so index 0 is out of range and answers with an invalid handle.
  EXPECT_FALSE(engine.scenes().GetSceneAt(0).valid());
}

TEST_F(SceneTest, AHandlerMayLoadOrUnloadFromANotification) {
  int loads = 0;
  engine.scenes().sceneLoaded.Add([this, &loads](SceneHandle, LoadSceneMode) {
    // Only the first notification makes a request. Otherwise B's own load would ask for B again,
    // and so on at each frame.
    if (loads++ == 0) engine.scenes().LoadSceneAsync("SceneTest.B", LoadSceneMode::Additive);
  });
  engine.scenes().LoadSceneAsync("SceneTest.A", LoadSceneMode::Additive);
  engine.Frame(kFrame);
  // The request was made while this frame's loads were being completed, so it waits for the next
  // frame instead of joining the current batch.
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"SceneTest.A"});
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"SceneTest.A", "SceneTest.B"}));
}

TEST_F(SceneTest, ReplacingTheSceneOfTheRunningComponentLeavesItsMemoryUntilTheFrameEnds) {
  // A component of scene A loads D at once from its Update: A's objects die inside that
  // call, the running component included. It must still be safe to finish the Update.
  struct Switcher : Platform::Component {
    // Written after the load, so finishing Update needs this component's own memory.
    int after = 0;
    void Update() override {
      engine().scenes().LoadSceneNow("SceneTest.D", LoadSceneMode::Single);
      ++after;  // this object is dead now, but not yet freed
    }
  };
  Platform::SceneRegistry::Register("SceneTest.Switching", [](Engine& e) {
    // The fillers place a hundred objects before and after the switcher, so the running component
    // dies amid many others. Their probes have no journal and stay silent.
    for (int i = 0; i < 100; ++i) e.CreateGameObject("filler").AddComponent<Probe>();
    e.CreateGameObject("switcher").AddComponent<Switcher>();
    for (int i = 0; i < 100; ++i) e.CreateGameObject("filler").AddComponent<Probe>();
  });
  engine.scenes().LoadSceneNow("SceneTest.Switching", LoadSceneMode::Single);
  const Platform::Handle<Switcher> switcher(engine.FindObjectOfType<Switcher>());
  engine.Frame(kFrame);
  // The handle reports the component's death, which is separate from when its memory is released.
  EXPECT_FALSE(switcher);
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"SceneTest.D"});
  // All 201 objects of the old scene are gone.
  EXPECT_EQ(engine.objectCount(), 2u);  // D's root and child
  // One more frame checks that nothing still refers to the destroyed components.
  engine.Frame(kFrame);
}

TEST(Templates, InstantiateBuildsUnderTheParentAndWakesAfterTheBuilder) {
  Journal journal;
  Engine engine;
  // The builder holds this test's journal by reference, so the template may be instantiated only
  // while the test runs.
  Platform::Templates::Register("Prefabs/TemplateTest_Brick", [&journal](GameObject& root) {
    root.SetTag("Brick_Normal");
    root.transform().SetLocalPosition({1, 2, 0});
    root.AddComponent<Probe>().journal = &journal;
    // Created from inside the builder, the label wakes after its root, once the builder has
    // returned.
    GameObject& label = root.engine().CreateGameObject("label", &root);
    label.AddComponent<Probe>().journal = &journal;
    journal.push_back("template built");
  });
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject* brick = Platform::Templates::Instantiate("Prefabs/TemplateTest_Brick", &parent);
  ASSERT_NE(brick, nullptr);
  // The root is named after the last part of the template path.
  EXPECT_EQ(brick->name(), "TemplateTest_Brick");
  EXPECT_EQ(brick->tag(), "Brick_Normal");
  EXPECT_EQ(brick->transform().parent(), &parent.transform());
  // The local offset {1, 2, 0} is added to the parent's {10, 0, 0}, giving {11, 2, 0} in world
  // space.
  EXPECT_EQ(brick->transform().position(), (Platform::Vec3{11, 2, 0}));
  EXPECT_EQ(journal, (Journal{"template built", "TemplateTest_Brick.Awake", "label.Awake"}));
  // Each instance is its own tree.
  GameObject* second = Platform::Templates::Instantiate("Prefabs/TemplateTest_Brick", &parent);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, brick);
  EXPECT_EQ(parent.transform().childCount(), 2);
}

TEST(Templates, AnUnknownPathAnswersNoneAndIsLogged) {
  Engine engine;
  Platform::LogCapture log;
  EXPECT_EQ(Platform::Templates::Instantiate("Prefabs/TemplateTest_Missing"), nullptr);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "The template 'Prefabs/TemplateTest_Missing' does not exist"));
  // A failed lookup leaves no empty root behind.
  EXPECT_EQ(engine.objectCount(), 0u);
}

}  // namespace
