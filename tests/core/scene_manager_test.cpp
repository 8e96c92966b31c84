/*
 * Drives a scene manager through loading, unloading, locking and switching scenes, against small
 * scenes registered for the purpose. The fixture loads a main scene whose builder creates the
 * manager, subscribes to the manager's events and journals each one with its frame number.
 * Requests only start work, which completes in later frames, so the tests alternate calls with
 * Frames and check the pending lists in between. A batch is reported once, when its last pending
 * name is done, and a change of scenes waits for its unloads before it starts loading.
 */
#include "core/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace {

using Client::Base::SceneManager;
using Platform::Engine;
using Platform::LoadSceneMode;
using Journal = std::vector<std::string>;
using Names = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;

// Test scenes under names of their own, so that the game's real "UI" and "Game" builders
// stay untouched. "SceneManagerTest.Main" and ".Other" are main scenes with a manager.
const std::string kMain = "SceneManagerTest.Main";
const std::string kOther = "SceneManagerTest.Other";
const std::string kUI = "SceneManagerTest.UI";
const std::string kGame = "SceneManagerTest.Game";
const std::string kCI = "SceneManagerTest.CI";

void RegisterScenes() {
  // The builders run later, when a scene is loaded, so each captures its name by value rather than
  // referring to the loop variable.
  for (const std::string& name : {kMain, kOther})
    Platform::SceneRegistry::Register(name, [name](Engine& engine) {
      engine.CreateGameObject(name + " manager").AddComponent<SceneManager>();
    });
  // Sub scenes get a plain root object and no manager, so loading one cannot bring in a second
  // manager.
  for (const std::string& name : {kUI, kGame, kCI})
    Platform::SceneRegistry::Register(name, [name](Engine& engine) { engine.CreateGameObject(name + " root"); });
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterScenes();
    // This load finishes inside the call, so the manager can be fetched on the next line without
    // running a frame.
    engine.scenes().LoadSceneNow(kMain, LoadSceneMode::Single);
    manager = SceneManager::instance();
    ASSERT_NE(manager, nullptr);
    Subscribe(*manager);
  }

  // The handlers belong to this one manager. After a change of main scene a new manager is in
  // charge, and its events do not reach the journal.
  void Subscribe(SceneManager& m) {
    m.onChangedMainScene.Add([this](const std::string& n) { Note("main " + n); });
    m.onLoadedSubScene.Add([this](const std::string& n) { Note("loaded " + n); });
    m.onUnloadedSubScene.Add([this](const std::string& n) { Note("unloaded " + n); });
    m.onChangedActiveScene.Add([this](const std::string& n) { Note("active " + n); });
  }
  // The frame number shows which events fall together and which must wait. An entry ending in @2
  // was raised during the second frame since the engine started.
  void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(engine.time().frameCount)); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  Names SubScenes() const {
    Names names;
    for (int i = 0; i < manager->GetCountOfSubScene(); ++i) names.push_back(manager->GetSubSceneNameByIndex(i));
    return names;
  }
  // Loads sub scenes and lets the batch complete, then forgets what it reported.
  void Preload(const Names& names) {
    // Uses up exactly one frame, so in tests that preload, the next frame is number 2.
    manager->LoadSubScene(names);
    Frames(1);
    ASSERT_TRUE(manager->loadingSubScenes().empty());
    journal.clear();
  }

  // The event handlers write into these journals, so they are declared before the engine and
  // outlive it.
  Journal journal;
  Journal loaded_main, unloaded;  // what the platform's loader itself reports
  Engine engine;
  SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, TracksTheMainSceneItWasLoadedWith) {
  EXPECT_EQ(manager->currMainSceneName(), kMain);
  EXPECT_EQ(manager->activedSceneName(), kMain);
  EXPECT_EQ(manager->prevMainSceneName(), "");
  EXPECT_EQ(manager->GetCountOfSubScene(), 0);
}

TEST_F(SceneManagerTest, ChangeSubSceneWithNothingLoadedStartsBothLoadsAndReportsTheBatchOnce) {
  Platform::LogCapture log;
  manager->ChangeSubScene({kUI, kGame});
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, "[Scene] Sub scene is empty"));
  // Both loads were asked for inside the call: they complete together at the next frame.
  EXPECT_EQ(manager->loadingSubScenes(), (Names{kUI, kGame}));
  EXPECT_TRUE(journal.empty());
  Frames(3);
  // Two scenes were loaded, but there is one report, carrying the name that completed last. The
  // further frames show that it is not repeated.
  EXPECT_EQ(journal, Journal{"loaded " + kGame + " @1"});
  EXPECT_EQ(SubScenes(), (Names{kUI, kGame}));
  EXPECT_TRUE(manager->IsLoadedSubSceneByName(kUI));
  EXPECT_TRUE(manager->loadingSubScenes().empty());
  // An unload request with an empty list logs this error, so its absence shows that no such
  // request was made when there was nothing to unload.
  EXPECT_EQ(log.Count(Platform::LogLevel::Error, "[Scene] Failed scene name is less than 0"), 0u);
}

TEST_F(SceneManagerTest, ChangeSubSceneKeepsLockedScenesAndReloadsAfterTheUnloadIsReported) {
  Preload({kUI, kGame});
  manager->LockSubSceneByName(kUI);
  manager->ChangeSubScene({kGame});
  // The locked UI scene is left out of the unload, so only the game scene is pending.
  EXPECT_EQ(manager->unloadingSubScenes(), Names{kGame});
  EXPECT_TRUE(manager->loadingSubScenes().empty());  // waits for the unload first
  Frames(1);
  EXPECT_EQ(SubScenes(), Names{kUI});
  EXPECT_EQ(manager->loadingSubScenes(), Names{kGame});  // asked for in the frame the unload was seen
  Frames(2);
  // The reload costs one more frame than a plain load: the unload is seen in frame 2, which starts
  // the load, and that completes in frame 3.
  EXPECT_EQ(journal, (Journal{"unloaded " + kGame + " @2", "loaded " + kGame + " @3"}));
  EXPECT_EQ(SubScenes(), (Names{kUI, kGame}));
  EXPECT_NE(engine.Find(kUI + " root"), nullptr);
}

TEST_F(SceneManagerTest, ChangeSubSceneWithEverySubSceneLockedLoadsAtOnce) {
  Preload({kUI});
  manager->LockSubSceneByName(kUI);
  // The only loaded scene is locked, so there is no unload to wait for and the load is requested
  // within this call.
  manager->ChangeSubScene({kCI});
  EXPECT_TRUE(manager->unloadingSubScenes().empty());
  EXPECT_EQ(manager->loadingSubScenes(), Names{kCI});
  Frames(1);
  EXPECT_EQ(SubScenes(), (Names{kUI, kCI}));
  EXPECT_EQ(journal, Journal{"loaded " + kCI + " @2"});
}

TEST_F(SceneManagerTest, LocksHoldEachNameOnce) {
  // Neither scene is loaded here: a lock is only a name on a list and does not need its scene.
  manager->LockSubSceneByName(kUI);
  manager->LockSubSceneByName(kUI);
  EXPECT_EQ(manager->lockedSubScenes(), Names{kUI});
  EXPECT_TRUE(manager->IsLockSubScene(kUI));
  EXPECT_FALSE(manager->IsLockSubScene(kGame));
  manager->UnlockSubSceneByName(kUI);
  EXPECT_FALSE(manager->IsLockSubScene(kUI));
  EXPECT_TRUE(manager->lockedSubScenes().empty());
  manager->LockSubSceneByName(kUI);
  manager->LockSubSceneByName(kGame);
  manager->ClearLockSubScene();
  EXPECT_TRUE(manager->lockedSubScenes().empty());
}

TEST_F(SceneManagerTest, SubSceneNamesByIndex) {
  Preload({kUI, kGame});
  const struct {
    // Both ends are covered: 2 is one past the last scene and -1 lies before the first, and each
    // gives an empty name.
    int index;
    std::string name;
  } cases[] = {{0, kUI}, {1, kGame}, {2, ""}, {100, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(manager->GetSubSceneNameByIndex(c.index), c.name) << c.index;
  EXPECT_EQ(manager->GetCountOfSubScene(), 2);
}

TEST_F(SceneManagerTest, EmptyRequestsAreReportedAndChangeNothing) {
  Preload({kUI});
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {"ChangeSubScene", [this] { manager->ChangeSubScene({}); }, "[Scene] Failed scene name is less than 0"},
      {"LoadSubScene", [this] { manager->LoadSubScene({}); }, "[Scene] Failed scene name is less than 0"},
      {"UnloadSubScene", [this] { manager->UnloadSubScene({}); }, "[Scene] Failed scene name is less than 0"},
      {"ChangeMainScene", [this] { manager->ChangeMainScene(""); }, "[Scene] Failed name is null or empty"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps one case's error from satisfying the next.
    Platform::LogCapture log;
    c.call();
    // Scene work completes in later frames, so two of them are run to let a wrongly started load
    // or unload show itself.
    Frames(2);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.error)) << c.name;
    EXPECT_EQ(SubScenes(), Names{kUI}) << c.name;
    EXPECT_TRUE(manager->loadingSubScenes().empty()) << c.name;
    EXPECT_TRUE(manager->unloadingSubScenes().empty()) << c.name;
    EXPECT_EQ(manager->currMainSceneName(), kMain) << c.name;
    EXPECT_EQ(manager->prevMainSceneName(), "") << c.name;
    EXPECT_TRUE(journal.empty()) << c.name;
  }
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLeftToTheLoaderAndKeepsTheBatchOpen) {
  Platform::LogCapture log;
  manager->LoadSubScene({kUI, "SceneManagerTest.Missing"});
  Frames(3);
  EXPECT_TRUE(log.ContainsText("SceneManagerTest.Missing"));
  EXPECT_EQ(SubScenes(), Names{kUI});
  // The missing scene never completes, so its name stays pending. The batch is therefore never
  // finished, and UI gets no report although it did load.
  EXPECT_EQ(manager->loadingSubScenes(), Names{"SceneManagerTest.Missing"});
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedLeavesItsNamePending) {
  Preload({kUI});
  Platform::LogCapture log;
  manager->UnloadSubScene({kUI, kGame});
  Frames(2);
  EXPECT_TRUE(log.ContainsText(kGame));
  EXPECT_TRUE(SubScenes().empty());
  // Unloading works the same way: UI is gone, but the name that cannot complete holds back the
  // report for the whole batch.
  EXPECT_EQ(manager->unloadingSubScenes(), Names{kGame});
  EXPECT_TRUE(journal.empty());
}

TEST_F(SceneManagerTest, ANewBatchReplacesThePendingOneAndOnlyItsCompletionIsReported) {
  manager->LoadSubScene({kUI});
  // This replaces the pending list but does not cancel the load already under way. UI completes
  // while the list still holds the game scene, so it is not reported; the game scene empties the
  // list and is.
  manager->LoadSubScene({kGame});
  Frames(1);
  EXPECT_EQ(SubScenes(), (Names{kUI, kGame}));  // the first batch's load still completed
  EXPECT_EQ(journal, Journal{"loaded " + kGame + " @1"});
}

TEST_F(SceneManagerTest, ASubSceneLoadedOutsideABatchIsReportedToo) {
  // The request goes straight to the platform's loader. The manager still hears of the completion,
  // and as no batch is pending it reports the scene at once.
  engine.scenes().LoadSceneAsync(kCI, LoadSceneMode::Additive);
  Frames(1);
  EXPECT_EQ(journal, Journal{"loaded " + kCI + " @1"});
  EXPECT_TRUE(manager->IsLoadedSubSceneByName(kCI));
}

TEST_F(SceneManagerTest, UnloadSubSceneAllWithNothingLoadedKeepsThePendingUnloads) {
  Preload({kUI});
  Platform::LogCapture log;
  // After the next frame UI is gone and only the unloadable name is left, so there are no sub
  // scenes when UnloadSubSceneAll is called.
  manager->UnloadSubScene({kUI, kGame});  // kGame is not loaded: it stays pending
  Frames(1);
  // With no sub scene loaded the call logs and stops, without replacing the pending list.
  manager->UnloadSubSceneAll();
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Information, "[Scene] Sub scene is empty"));
  EXPECT_EQ(manager->unloadingSubScenes(), Names{kGame});
}

TEST_F(SceneManagerTest, ChangeMainSceneUnlocksAndUnloadsEverySubSceneBeforeTheLoad) {
  Preload({kUI, kGame});
  manager->LockSubSceneByName(kUI);
  // These handlers sit on the engine's scene events, not on the manager's, so they keep recording
  // after the old manager has gone.
  engine.scenes().sceneLoaded.Add([&](Platform::SceneHandle scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single)
      loaded_main.push_back(scene.name + " with " + std::to_string(engine.scenes().sceneCount()) + " scenes");
  });
  engine.scenes().sceneUnloaded.Add([&](Platform::SceneHandle scene) {
    unloaded.push_back(scene.name + " @" + std::to_string(engine.time().frameCount));
  });

  // The locks are cleared first, which is why the locked UI scene is in the unload list too.
  manager->ChangeMainScene(kOther);
  EXPECT_EQ(manager->prevMainSceneName(), kMain);
  EXPECT_TRUE(manager->lockedSubScenes().empty());
  EXPECT_EQ(manager->unloadingSubScenes(), (Names{kUI, kGame}));
  // Taken before the frames run, because the raw pointer cannot tell whether its object still
  // exists; the handle reads as empty once the manager is destroyed. From then on the new manager
  // is reached through instance().
  const Platform::Handle<SceneManager> old_manager(manager);
  Frames(1);
  EXPECT_EQ(unloaded, (Names{kUI + " @2", kGame + " @2"}));
  EXPECT_EQ(journal, Journal{"unloaded " + kGame + " @2"});
  EXPECT_TRUE(loaded_main.empty());  // asked for once the unloads were seen
  Frames(1);
  // A count of one shows that both sub scenes and the old main scene were gone when the new one
  // was reported.
  EXPECT_EQ(loaded_main, Names{kOther + " with 1 scenes"});
  // The old manager went with its main scene; the new scene's manager took over.
  EXPECT_FALSE(old_manager);
  ASSERT_NE(SceneManager::instance(), nullptr);
  EXPECT_EQ(SceneManager::instance()->currMainSceneName(), kOther);
  EXPECT_EQ(SceneManager::instance()->activedSceneName(), kOther);
}

TEST_F(SceneManagerTest, ChangeMainSceneWithNoSubScenesLoadsAtTheNextFrame) {
  // With no sub scenes to unload, one frame is enough instead of the two needed above.
  manager->ChangeMainScene(kOther);
  Frames(1);
  EXPECT_EQ(engine.scenes().GetActiveScene().name, kOther);
}

TEST_F(SceneManagerTest, ActiveSceneByNamePrefersTheMainSceneThenTheFirstSubScene) {
  Preload({kUI, kGame});
  Platform::LogCapture log;
  EXPECT_TRUE(manager->ActiveSceneByName(kGame));
  EXPECT_EQ(manager->activedSceneName(), kGame);
  EXPECT_EQ(engine.scenes().GetActiveScene().name, kGame);
  EXPECT_TRUE(manager->ActiveSceneByName(kMain));
  EXPECT_EQ(manager->activedSceneName(), kMain);
  // A name that is not loaded also returns true. Only the warning tells the cases apart: the main
  // scene stays active and no third event is raised.
  EXPECT_TRUE(manager->ActiveSceneByName("SceneManagerTest.Nowhere"));
  EXPECT_EQ(manager->activedSceneName(), kMain);
  EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "[Scene] No loaded scene named SceneManagerTest.Nowhere"), 1u);
  EXPECT_EQ(journal, (Journal{"active " + kGame + " @1", "active " + kMain + " @1"}));
}

TEST_F(SceneManagerTest, AnUnloadedActiveSubSceneHandsTheActiveSceneBack) {
  Preload({kUI});
  manager->ActiveSceneByName(kUI);
  // Drops the event raised by making UI active, so only the effects of the unload remain.
  journal.clear();
  manager->UnloadSubScene({kUI});
  Frames(1);
  EXPECT_EQ(manager->activedSceneName(), kMain);
  // The active scene is handed back before the unload is reported, both in the same frame, so a
  // handler of the unload report already sees the main scene as active.
  EXPECT_EQ(journal, (Journal{"active " + kMain + " @2", "unloaded " + kUI + " @2"}));
}

}  // namespace
