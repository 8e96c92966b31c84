// Multicast events: subscription order, removal by token or by object and method, and
// changes made while the event is being raised.
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Event;
using Platform::EventToken;

struct Listener {
  std::vector<std::string>* heard;
  std::string name;
  void On(int value) { heard->push_back(name + ":" + std::to_string(value)); }
  void Other(int value) { heard->push_back(name + " other:" + std::to_string(value)); }
};

TEST(Event, RaisesInSubscriptionOrder) {
  std::vector<std::string> heard;
  Event<int> event;
  Listener a{&heard, "a"}, b{&heard, "b"};
  event.Add(&b, &Listener::On);
  event.Add([&](int v) { heard.push_back("lambda:" + std::to_string(v)); });
  event.Add(&a, &Listener::On);
  event.Raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"b:3", "lambda:3", "a:3"}));
  EXPECT_EQ(event.Count(), 3u);
}

TEST(Event, RemovesByTokenAndByObjectAndMethodTheEarliestMatch) {
  std::vector<std::string> heard;
  Event<int> event;
  Listener a{&heard, "a"};
  event.Add(&a, &Listener::On);
  event.Add(&a, &Listener::Other);
  const EventToken lambda = event.Add([&](int) { heard.push_back("lambda"); });
  event.Add(&a, &Listener::On);  // subscribed twice, as a delegate list allows
  event.Remove(&a, &Listener::On);
  event.Remove(lambda);
  event.Remove(lambda);  // a second removal does nothing
  event.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a other:1", "a:1"}));
  event.RemoveAllOf(&a);
  EXPECT_TRUE(event.Empty());
}

TEST(Event, ChangesDuringARaise) {
  struct Case {
    const char* name;
    // Handler 0 does this to the event; handlers 0..2 record their number.
    std::function<void(Event<>&, std::vector<EventToken>&, std::vector<int>&)> act;
    std::vector<int> first_raise;
    std::vector<int> second_raise;
  };
  const std::vector<Case> cases = {
      {"remove a later handler", [](Event<>& e, std::vector<EventToken>& t, std::vector<int>&) { e.Remove(t[2]); },
       {0, 1}, {0, 1}},
      {"remove itself", [](Event<>& e, std::vector<EventToken>& t, std::vector<int>&) { e.Remove(t[0]); }, {0, 1, 2},
       {1, 2}},
      {"add a handler: it waits for the next raise",
       [](Event<>& e, std::vector<EventToken>&, std::vector<int>& heard) {
         e.Add([&heard] { heard.push_back(9); });
       },
       {0, 1, 2}, {0, 1, 2, 9}},
      {"clear", [](Event<>& e, std::vector<EventToken>&, std::vector<int>&) { e.Clear(); }, {0}, {}},
  };
  for (const Case& c : cases) {
    Event<> event;
    std::vector<EventToken> tokens;
    std::vector<int> heard;
    tokens.push_back(event.Add([&] {
      heard.push_back(0);
      c.act(event, tokens, heard);
    }));
    tokens.push_back(event.Add([&] { heard.push_back(1); }));
    tokens.push_back(event.Add([&] { heard.push_back(2); }));
    event.Raise();
    EXPECT_EQ(heard, c.first_raise) << c.name;
    heard.clear();
    // The handler's action runs again on the second raise; the expectations allow for it.
    event.Raise();
    EXPECT_EQ(heard, c.second_raise) << c.name;
  }
}

// A handler that subscribes many more while it runs (the slot list grows and moves) still
// runs on its own captured state, for lambdas and for objects and methods alike.
TEST(Event, AHandlerThatSubscribesManyMoreKeepsItsOwnState) {
  Event<int> event;
  std::vector<std::string> heard;
  Listener late{&heard, "late"};
  const std::string name = "a handler with a name too long for any small buffer";
  event.Add([&event, &heard, &late, name](int value) {
    for (int i = 0; i < 200; ++i) event.Add(&late, &Listener::On);
    heard.push_back(name + ":" + std::to_string(value));
  });
  struct Grower {
    Event<int>* event;
    Listener* late;
    std::vector<std::string>* heard;
    std::string name;
    void On(int value) {
      for (int i = 0; i < 200; ++i) event->Add([](int) {});
      heard->push_back(name + ":" + std::to_string(value));
    }
  } grower{&event, &late, &heard, "grower"};
  event.Add(&grower, &Grower::On);
  event.Raise(7);
  EXPECT_EQ(heard, (std::vector<std::string>{name + ":7", "grower:7"}));
  EXPECT_EQ(event.Count(), 402u);
  heard.clear();
  event.Remove(&grower, &Grower::On);
  event.RemoveAllOf(&late);
  event.Raise(8);
  EXPECT_EQ(heard, (std::vector<std::string>{name + ":8"}));
}

TEST(Event, ARaiseInsideARaiseSeesTheSameHandlers) {
  Event<int> event;
  std::vector<int> heard;
  event.Add([&](int depth) {
    heard.push_back(depth * 10);
    if (depth == 0) event.Raise(1);
  });
  event.Add([&](int depth) { heard.push_back(depth * 10 + 1); });
  event.Raise(0);
  EXPECT_EQ(heard, (std::vector<int>{0, 10, 11, 1}));
}

}  // namespace
