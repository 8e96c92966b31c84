// What an engine owns goes with it: which engine is current when engines end in any order,
// the scene builders, templates and per-engine lists it was given, and log captures that end
// in any order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scenes/ui_scene.h"

namespace {

using Platform::Engine;

// Every case lists each index once, and together the cases cover all six orders of three engines.
struct EndOrder {
  const char* what;
  std::vector<int> order;  // indices of the three engines, in the order they end
};

TEST(EngineOwnership, TheCurrentEngineIsTheNewestAliveWhateverOrderEnginesEndIn) {
  const EndOrder cases[] = {
      {"newest first", {2, 1, 0}},
      {"oldest first", {0, 1, 2}},
      {"middle first, then newest", {1, 2, 0}},
      {"middle first, then oldest", {1, 0, 2}},
      {"oldest, then newest", {0, 2, 1}},
      {"newest, then oldest", {2, 0, 1}},
  };
  for (const EndOrder& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Engine> engines[3];
    // Engines are made in index order, so a higher index is a newer engine; the search for the
    // newest below rests on that.
    for (auto& engine : engines) engine = std::make_unique<Engine>();
    for (const int index : c.order) {
      engines[index].reset();
      // The last slot still filled is the newest engine alive. For the order {1, 2, 0} this
      // expects engine 2, then engine 0, then null once none is left.
      Engine* newest = nullptr;
      for (const auto& engine : engines)
        if (engine) newest = engine.get();
      EXPECT_EQ(Engine::CurrentOrNull(), newest);
    }
  }
}

TEST(EngineOwnership, AnEnginesRegistrationsDoNotReachTheNextEngine) {
  {
    Engine first;
    // These registration calls name no engine, so they go to the current one, which is first until
    // this block ends.
    Platform::SceneRegistry::Register("EngineOwnership.Scene", [](Engine&) {});
    Platform::Templates::Register("EngineOwnership/Template", [](Platform::GameObject&) {});
    Client::Scenes::AddUiPage([](Platform::GameObject&) -> Client::UI::PageUI* { return nullptr; });
    // Without these checks the negative ones further down would also pass if registering had done
    // nothing at all.
    ASSERT_TRUE(Platform::SceneRegistry::Contains("EngineOwnership.Scene"));
    ASSERT_TRUE(Platform::Templates::Contains("EngineOwnership/Template"));
    ASSERT_EQ(first.Owned<std::vector<int>>().size(), 0u);
    // The first request for a type gives an empty list, and later requests give the same one, so
    // the 7 is there when asked for again.
    first.Owned<std::vector<int>>().push_back(7);
    EXPECT_EQ(first.Owned<std::vector<int>>(), std::vector<int>{7});
  }
  Engine second;
  EXPECT_FALSE(Platform::SceneRegistry::Contains("EngineOwnership.Scene"));
  EXPECT_FALSE(Platform::Templates::Contains("EngineOwnership/Template"));
  EXPECT_TRUE(second.Owned<std::vector<int>>().empty());
  Platform::LogCapture log;
  EXPECT_FALSE(second.scenes().LoadSceneNow("EngineOwnership.Scene", Platform::LoadSceneMode::Single));
  EXPECT_EQ(Platform::Templates::Instantiate("EngineOwnership/Template"), nullptr);
}

TEST(EngineOwnership, ATemplateIsBuiltByTheEngineOfItsParent) {
  Engine outer;
  Platform::Templates::Register("EngineOwnership/Outer", [](Platform::GameObject& root) {
    // The builder takes the engine from its root and not from the current one, so the child lands
    // beside its parent.
    root.engine().CreateGameObject("child", &root);
  });
  Platform::GameObject& parent = outer.CreateGameObject("parent");
  Engine inner;  // now current, and without the template
  ASSERT_FALSE(Platform::Templates::Contains("EngineOwnership/Outer"));
  // The parent decides where the template is looked up and built; by name alone the search would
  // go to inner, which does not have it.
  Platform::GameObject* made = Platform::Templates::Instantiate("EngineOwnership/Outer", &parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&made->engine(), &outer);
  EXPECT_EQ(made->transform().childCount(), 1);
  EXPECT_EQ(inner.objectCount(), 0u);
}

TEST(LogCaptureOrder, TheNewestCaptureTakesTheLinesAndCapturesMayEndInAnyOrder) {
  std::vector<std::string> sunk;
  // SetSink hands back the previous sink. It is put back at the end because this one holds a
  // reference to the local list.
  Platform::Log::Sink old = Platform::Log::SetSink(
      [&sunk](Platform::LogLevel, std::string_view text) { sunk.emplace_back(text); });
  {
    auto first = std::make_unique<Platform::LogCapture>();
    auto second = std::make_unique<Platform::LogCapture>();
    Platform::Log::Warning("to the second");
    // Simply restoring the sink saved when first began would cut off second here, while it is
    // still alive.
    first.reset();  // the older one ends first
    Platform::Log::Warning("still the second");
    EXPECT_EQ(second->entries().size(), 2u);
    EXPECT_TRUE(second->Contains(Platform::LogLevel::Warning, "still the second"));
    second.reset();
    Platform::Log::Warning("to the sink");
  }
  Platform::Log::SetSink(std::move(old));
  EXPECT_EQ(sunk, std::vector<std::string>{"to the sink"});
}

}  // namespace
