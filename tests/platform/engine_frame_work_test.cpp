// The frame visits only components whose class has a Start, Update or LateUpdate, and visits
// them in the order a pass over every component would: creation order, a component woken
// ahead of the pass in the same frame, one woken behind it in the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace {

using Platform::Component;
using Platform::Engine;
using Platform::FrameHooksOf;
using Platform::GameObject;
using Journal = std::vector<std::string>;

constexpr float kFrame = 1.f / 60.f;

// ---- which hooks a class has, found at compile time

struct NoHooks : Component {
  void Awake() override {}
};
struct OwnUpdate : Component {
  void Update() override {}
};
struct ProtectedHooks : Component {
 protected:
  void Start() override {}
  void LateUpdate() override {}
};
struct InheritsUpdate : OwnUpdate {};
struct FinalLate final : Component {
  void LateUpdate() override {}
};

static_assert(FrameHooksOf<NoHooks>() == 0);
static_assert(FrameHooksOf<OwnUpdate>() == Component::kUpdateHook);
static_assert(FrameHooksOf<ProtectedHooks>() == (Component::kStartHook | Component::kLateUpdateHook));
static_assert(FrameHooksOf<InheritsUpdate>() == Component::kUpdateHook);
static_assert(FrameHooksOf<FinalLate>() == Component::kLateUpdateHook);

// ---- the order of the visits

// Notes its Start, Update and LateUpdate; its Update may run an action once.
struct Noter : Component {
  std::string name;
  Journal* journal = nullptr;
  std::function<void()> on_update;

  void Start() override { journal->push_back(name + ".Start"); }
  void Update() override {
    journal->push_back(name + ".Update");
    if (auto action = std::exchange(on_update, nullptr)) action();
  }
  void LateUpdate() override { journal->push_back(name + ".Late"); }
  using Component::SetUpdateWanted;
};

Noter& AddNoter(GameObject& object, std::string name, Journal& journal) {
  return object.AddComponentWith<Noter>([&](Noter& n) {
    n.name = std::move(name);
    n.journal = &journal;
  });
}

TEST(EngineFrameWork, ComponentsWithoutHooksAreLeftOutAndTheRestKeepCreationOrder) {
  Journal journal;
  Engine engine;
  // Interleaved with components that have nothing to do each frame.
  for (const char* name : {"a", "b", "c"}) {
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<NoHooks>();
    AddNoter(object, name, journal);
    object.AddComponent<NoHooks>();
  }
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.Late",
                              "b.Late", "c.Late"}));
}

// What an Update that shows a hidden object does to that object's components in the same
// frame depends on where they stand in creation order, as with a pass over every component.
TEST(EngineFrameWork, AnObjectShownDuringUpdateIsUpdatedInTheSameFrameOnlyWhenItComesLater) {
  struct Case {
    const char* what;
    bool hidden_first;  // the hidden object made before the one that shows it
    Journal second_frame;
  };
  const Case cases[] = {
      // Made later: its Update runs in the frame it was shown (it had started before).
      {"later", false, {"shower.Update", "hidden.Update", "shower.Late", "hidden.Late"}},
      // Made earlier: the pass has gone by it; it is updated from the next frame on.
      {"earlier", true, {"shower.Update", "hidden.Late", "shower.Late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    Engine engine;
    GameObject* hidden_object = nullptr;
    Noter* shower = nullptr;
    const auto make_hidden = [&] {
      hidden_object = &engine.CreateGameObject("hidden");
      AddNoter(*hidden_object, "hidden", journal);
    };
    if (c.hidden_first) make_hidden();
    shower = &AddNoter(engine.CreateGameObject("shower"), "shower", journal);
    if (!c.hidden_first) make_hidden();
    engine.Frame(kFrame);  // both start
    hidden_object->SetActive(false);
    shower->on_update = [&] { hidden_object->SetActive(true); };
    journal.clear();
    engine.Frame(kFrame);
    EXPECT_EQ(journal, c.second_frame);
  }
}

TEST(EngineFrameWork, AnUpdateNotWantedIsNotCalledUntilWantedAgainInItsPlace) {
  Journal journal;
  Engine engine;
  Noter& a = AddNoter(engine.CreateGameObject("a"), "a", journal);
  Noter& b = AddNoter(engine.CreateGameObject("b"), "b", journal);
  Noter& c = AddNoter(engine.CreateGameObject("c"), "c", journal);
  engine.Frame(kFrame);
  b.SetUpdateWanted(false);
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
  // Wanted again from an Update ahead of it: it runs in the same pass, between a and c.
  a.on_update = [&] { b.SetUpdateWanted(true); };
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "c.Update", "a.Late", "b.Late", "c.Late"}));
  // Wanted again from an Update behind it: from the next frame.
  b.SetUpdateWanted(false);
  c.on_update = [&] { b.SetUpdateWanted(true); };
  journal.clear();
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Update", "c.Update", "a.Late", "b.Late", "c.Late", "a.Update", "b.Update",
                              "c.Update", "a.Late", "b.Late", "c.Late"}));
}

TEST(EngineFrameWork, AComponentWhoseUpdateIsNotWantedFromTheStartStartsWhenItIsWanted) {
  Journal journal;
  Engine engine;
  Noter& quiet = engine.CreateGameObject("quiet").AddComponentWith<Noter>([&](Noter& n) {
    n.name = "quiet";
    n.journal = &journal;
    n.SetUpdateWanted(false);
  });
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"quiet.Start", "quiet.Late"}));  // it has a Start and a LateUpdate
  quiet.SetUpdateWanted(true);
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"quiet.Update", "quiet.Late"}));
}

// Many components going leave holes in the list, which is packed at a frame's end; those
// that stay keep their order, and new ones still come last.
TEST(EngineFrameWork, OrderHoldsWhileManyComponentsComeAndGo) {
  Journal journal;
  Engine engine;
  std::vector<GameObject*> doomed;
  AddNoter(engine.CreateGameObject("first"), "first", journal);
  for (int i = 0; i < 300; ++i) {
    doomed.push_back(&engine.CreateGameObject("doomed"));
    AddNoter(*doomed.back(), "doomed", journal);
  }
  AddNoter(engine.CreateGameObject("last"), "last", journal);
  engine.Frame(kFrame);
  for (GameObject* object : doomed) Platform::Destroy(object);
  engine.Frame(kFrame);
  AddNoter(engine.CreateGameObject("new"), "new", journal);
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"new.Start", "first.Update", "last.Update", "new.Update", "first.Late", "last.Late",
                              "new.Late"}));
}

TEST(EngineFrameWork, AComponentHiddenDuringTheFrameIsNotVisitedAfterwards) {
  Journal journal;
  Engine engine;
  Noter& a = AddNoter(engine.CreateGameObject("a"), "a", journal);
  GameObject& b = engine.CreateGameObject("b");
  AddNoter(b, "b", journal);
  engine.Frame(kFrame);
  a.on_update = [&] { b.SetActive(false); };
  journal.clear();
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a.Update", "a.Late"}));
}

}  // namespace
