/*
 * Exercises a state machine through states that write every call they receive into a shared
 * journal, so a test can compare the exact order of calls. The fixture builds a machine with three
 * child states, A, B and C, and hands it their list; nothing is registered until Init runs.
 * Requests then reach the machine either as immediate switches or as a pending one that MoveFrame
 * carries out, and the tests check the previous, current and next slots afterwards. The last tests
 * use no fixture and cover the per-class instance slot of the templated state base.
 */
#include "core/mono_state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace {

using Client::Base::MonoState;
using Client::Base::MonoStateMachine;
using Platform::Engine;
using Journal = std::vector<std::string>;

// kUnknown is never given to a state, so a request for it reaches the machine's not-found path.
enum Type { kA = 0, kB = 1, kC = 2, kUnknown = 7 };

// Writes every call of the machine, and its object being shown and hidden, into a journal.
class RecordingState : public MonoState<> {
 public:
  std::string name;
  int type = 0;
  // With no journal set, Note does nothing, which lets a test run thousands of switches without
  // recording them.
  Journal* journal = nullptr;
  // Each hook runs after its own call has been noted, so entries caused by a request made inside
  // the hook follow that note.
  std::function<void()> on_enter, on_leave;

  int Type() const override { return type; }
  void Init() override { Note("Init"); }
  void StateActive() override { Note("StateActive"); }
  void StateEnter() override {
    Note("StateEnter");
    if (on_enter) on_enter();
  }
  void StateLeave() override {
    Note("StateLeave");
    if (on_leave) on_leave();
  }
  void StateMoveFrame() override { Note("StateMoveFrame"); }
  void OnEnable() override { Note("shown"); }
  void OnDisable() override { Note("hidden"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(name + "." + what);
  }
};

// Adds no behaviour; it exists as a distinct class so that the typed GetState can tell B from A
// and C.
class OtherState : public RecordingState {};

class MachineTest : public ::testing::Test {
 protected:
  // The machine has to exist first, because AddState parents each state's object to the machine's
  // object. The list order A, B, C is the order in which Init registers them.
  void SetUp() override {
    machine = &engine.CreateGameObject("machine").AddComponent<MonoStateMachine>();
    a = &AddState<RecordingState>("A", kA);
    b = &AddState<OtherState>("B", kB);
    c = &AddState<RecordingState>("C", kC);
    machine->SetTempStateList({a, b, c});
  }

  template <typename T>
  T& AddState(const char* name, int type) {
    T& state = engine.CreateGameObject(name, &machine->gameObject()).template AddComponent<T>();
    state.name = name;
    state.type = type;
    state.journal = &journal;
    return state;
  }

  // Init alone writes nine entries; dropping them leaves a test with only the calls its own
  // requests cause.
  void InitQuietly() {
    machine->Init();
    journal.clear();
  }

  // The states hold this vector's address. Members are destroyed in reverse order, so being
  // declared before the engine keeps it alive while the engine is torn down.
  Journal journal;
  Engine engine;
  MonoStateMachine* machine = nullptr;
  RecordingState* a = nullptr;
  OtherState* b = nullptr;
  RecordingState* c = nullptr;
};

TEST_F(MachineTest, InitRegistersInListOrderThenActivatesAllAndEntersNone) {
  machine->Init();
  // Registration is one pass, in which each state is initialised and then hidden before the next
  // one is touched. StateActive comes in a second pass, so by then every state in the list is
  // already registered.
  EXPECT_EQ(journal, (Journal{"A.Init", "A.hidden", "B.Init", "B.hidden", "C.Init", "C.hidden", "A.StateActive",
                              "B.StateActive", "C.StateActive"}));
  EXPECT_EQ(machine->currState(), nullptr);
  EXPECT_EQ(machine->prevState(), nullptr);
  EXPECT_EQ(machine->nextState(), nullptr);
  EXPECT_EQ(machine->stateCount(), 3u);
  EXPECT_EQ(machine->GetState(kB), b);
}

TEST_F(MachineTest, ALaterDeferredRequestReplacesAnEarlierOne) {
  InitQuietly();
  machine->SetNextState(kA, true);
  // There is a single pending slot: B is written into it and then overwritten by C. B therefore
  // never shows up in the journal below.
  machine->SetNextState(kB, false);
  machine->SetNextState(kC, false);
  EXPECT_TRUE(machine->IsNextStateType(kC));
  journal.clear();
  machine->MoveFrame();
  // The old state is left and hidden before the new one is shown and entered, and the new state is
  // stepped within the same MoveFrame.
  EXPECT_EQ(journal, (Journal{"A.StateLeave", "A.hidden", "C.shown", "C.StateEnter", "C.StateMoveFrame"}));
  EXPECT_EQ(machine->prevState(), a);
  EXPECT_EQ(machine->currState(), c);
  EXPECT_EQ(machine->nextState(), nullptr);
}

TEST_F(MachineTest, AnImmediateRequestFromStateEnterSwitchesAgainBeforeTheOuterCallReturns) {
  InitQuietly();
  // The nested request for B runs while the request for A is still inside A's StateEnter. The
  // slots must therefore be settled before StateEnter is called: if the outer call wrote them
  // afterwards, A would end up as current again.
  a->on_enter = [this] { machine->SetNextState(kB, true); };
  machine->SetNextState(kA, true);
  EXPECT_EQ(journal, (Journal{"A.shown", "A.StateEnter", "A.StateLeave", "A.hidden", "B.shown", "B.StateEnter"}));
  EXPECT_EQ(machine->prevState(), a);
  EXPECT_EQ(machine->currState(), b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(MachineTest, ARequestMadeWhileLeavingDecidesTheNewState) {
  InitQuietly();
  machine->SetNextState(kA, true);
  // A's leave hook overwrites the pending B with C during the switch. The machine ends in C, so
  // the target is taken from the slot only after StateLeave has returned, and B is never shown.
  a->on_leave = [this] { machine->SetNextState(kC, false); };
  machine->SetNextState(kB, false);
  machine->MoveFrame();
  EXPECT_EQ(machine->currState(), c);
  EXPECT_EQ(machine->prevState(), a);
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(MachineTest, AnUnknownTypeIsIgnoredWithAWarningAndKeepsThePendingRequest) {
  InitQuietly();
  machine->SetNextState(kA, true);
  machine->SetNextState(kB, false);
  journal.clear();
  Platform::LogCapture log;
  // Both forms of request are tried, hence two warnings. Neither touches the slots: A stays
  // current and the earlier request for B is still pending.
  for (const bool immediate : {false, true}) machine->SetNextState(kUnknown, immediate);
  EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Not found state 7"), 2u);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine->currState(), a);
  EXPECT_EQ(machine->nextState(), b);
}

TEST_F(MachineTest, MoveFrameWithNoCurrentStateEntersAndStepsTheRequestedOne) {
  InitQuietly();
  machine->SetNextState(kB, false);
  EXPECT_TRUE(journal.empty());
  // With nothing to leave, the switch starts directly at showing B, and the previous slot stays
  // empty.
  machine->MoveFrame();
  EXPECT_EQ(journal, (Journal{"B.shown", "B.StateEnter", "B.StateMoveFrame"}));
  EXPECT_EQ(machine->prevState(), nullptr);
  journal.clear();
  // The first MoveFrame used up the request, so this one only steps B.
  machine->MoveFrame();
  EXPECT_EQ(journal, Journal{"B.StateMoveFrame"});
}

TEST_F(MachineTest, RequestingTheCurrentTypeLeavesAndEntersAgain) {
  InitQuietly();
  machine->SetNextState(kA, true);
  journal.clear();
  // A request for the current type is not skipped. A goes through a full leave and enter, and
  // afterwards fills both the previous and the current slot.
  machine->SetNextState(kA, true);
  EXPECT_EQ(journal, (Journal{"A.StateLeave", "A.hidden", "A.shown", "A.StateEnter"}));
  EXPECT_EQ(machine->prevState(), a);
  EXPECT_EQ(machine->currState(), a);
}

TEST_F(MachineTest, UnInitThenInitRegistersAgainAndAPendingRequestSurvives) {
  InitQuietly();
  machine->SetNextState(kA, true);
  machine->SetNextState(kC, false);
  journal.clear();
  // UnInit leaves the current state and empties the registry, but the pending slot still points to
  // C.
  machine->UnInit();
  EXPECT_EQ(journal, (Journal{"A.StateLeave", "A.hidden"}));
  EXPECT_EQ(machine->currState(), nullptr);
  EXPECT_EQ(machine->stateCount(), 0u);
  EXPECT_EQ(machine->GetState(kA), nullptr);
  EXPECT_EQ(machine->nextState(), c);
  Platform::LogCapture log;
  machine->SetNextState(kB, false);  // nothing registered now
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Not found state 1"));

  // The list is not set again here, yet three states come back, so the temporary list survives
  // UnInit as well.
  machine->Init();
  EXPECT_EQ(machine->stateCount(), 3u);
  journal.clear();
  machine->MoveFrame();
  EXPECT_EQ(journal, (Journal{"C.shown", "C.StateEnter", "C.StateMoveFrame"}));
}

TEST_F(MachineTest, ResetLeavesTheCurrentStateAndForgetsAllThreeButKeepsTheRegistry) {
  InitQuietly();
  machine->SetNextState(kA, true);
  machine->SetNextState(kB, true);
  machine->SetNextState(kC, false);
  journal.clear();
  // Before this call the slots hold A, B and C. Only B is the current state, so only B is left and
  // hidden; C was merely requested and gets no call.
  machine->Reset();
  EXPECT_EQ(journal, (Journal{"B.StateLeave", "B.hidden"}));
  EXPECT_EQ(machine->prevState(), nullptr);
  EXPECT_EQ(machine->currState(), nullptr);
  EXPECT_EQ(machine->nextState(), nullptr);
  EXPECT_EQ(machine->GetState(kC), c);
  journal.clear();
  // With neither a current nor a pending state, a step has nothing to do.
  machine->MoveFrame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(MachineTest, StateTypeQueriesAndTypedLookUp) {
  InitQuietly();
  machine->SetNextState(kA, true);
  machine->SetNextState(kB, true);
  machine->SetNextState(kC, false);
  struct Case {
    int type;
    bool prev, curr, next;
  };
  const Case cases[] = {{kA, true, false, false}, {kB, false, true, false}, {kC, false, false, true},
                        {kUnknown, false, false, false}};
  for (const Case& q : cases) {
    EXPECT_EQ(machine->IsPrevStateType(q.type), q.prev) << q.type;
    EXPECT_EQ(machine->IsCurrStateType(q.type), q.curr) << q.type;
    EXPECT_EQ(machine->IsNextStateType(q.type), q.next) << q.type;
  }
  machine->Reset();
  // kA is 0, so this also checks that an empty slot is not mistaken for a state of type 0.
  for (const int type : {kA, kB, kC}) {
    EXPECT_FALSE(machine->IsPrevStateType(type));
    EXPECT_FALSE(machine->IsCurrStateType(type));
    EXPECT_FALSE(machine->IsNextStateType(type));
  }
  EXPECT_EQ(machine->GetState<OtherState>(kB), b);
  EXPECT_EQ(machine->GetState<OtherState>(kA), nullptr);  // registered, but not that class
  // A lookup through a base class succeeds too: B is an OtherState, which is a RecordingState.
  EXPECT_EQ(machine->GetState<RecordingState>(kB), b);
  EXPECT_EQ(machine->GetState<RecordingState>(kUnknown), nullptr);
}

TEST_F(MachineTest, EndlessImmediateHandOverIsReportedAtTheThousandthNestedRequest) {
  InitQuietly();
  struct Limit {
    int nested_requests;
    std::size_t warnings;
  };
  // The count includes the outermost request, so 1000 means that one plus 999 nested ones. 1001
  // gives two warnings, which shows that the warning does not stop the switching: the 1000th
  // request still enters its state, and that state makes the 1001st.
  const Limit cases[] = {{999, 0}, {1000, 1}, {1001, 2}};
  for (const Limit& limit : cases) {
    int requests = 0;
    // A and B hand over to each other at once until the count is reached.
    auto hand_over = [&](int to) {
      if (requests < limit.nested_requests) {
        ++requests;
        machine->SetNextState(to, true);
      }
    };
    a->on_enter = [&] { hand_over(kB); };
    b->on_enter = [&] { hand_over(kA); };
    a->journal = b->journal = nullptr;
    Platform::LogCapture log;
    // Counts the outermost request made on the next line; hand_over counts the nested ones.
    ++requests;
    machine->SetNextState(kA, true);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Unlimit loop"), limit.warnings) << limit.nested_requests;
    // The count starts again with the next request.
    log.Clear();
    // The hooks capture this iteration's locals by reference, so they are removed before those
    // locals go out of scope.
    a->on_enter = b->on_enter = nullptr;
    machine->SetNextState(kC, true);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Unlimit loop"), 0u);
  }
}

TEST_F(MachineTest, AStateTypeListedTwiceKeepsTheFirstAndHidesTheSecond) {
  RecordingState& twin = AddState<RecordingState>("A2", kA);
  // The twin is appended behind A, B and C, so A has already taken type 0 when the twin's turn
  // comes. The twin is hidden but its Init is never called.
  machine->AddTempState(&twin);
  Platform::LogCapture log;
  machine->Init();
  EXPECT_EQ(machine->GetState(kA), a);
  EXPECT_FALSE(twin.activeSelf());
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Duplicate state 0"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A2.Init"), 0);
}

TEST_F(MachineTest, SelfSteppingOnlyWhenAskedTo) {
  InitQuietly();
  machine->SetNextState(kA, false);
  // The request is pending, but a frame of the engine does not step the machine until
  // SetUseMonoUpdate turns that on.
  engine.Frame(1.f / 60);
  EXPECT_EQ(machine->currState(), nullptr);
  machine->SetUseMonoUpdate(true);
  engine.Frame(1.f / 60);
  EXPECT_EQ(machine->currState(), a);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.StateMoveFrame"), 1);
}

TEST_F(MachineTest, ADestroyedStateReadsAsNone) {
  InitQuietly();
  machine->SetNextState(kA, true);
  machine->SetNextState(kB, false);
  // One destroyed state is pending and the other is current, so both slots are checked for reading
  // as null once the frame has run.
  Platform::Destroy(&b->gameObject());
  Platform::Destroy(&a->gameObject());
  engine.Frame(1.f / 60);
  EXPECT_EQ(machine->currState(), nullptr);
  EXPECT_EQ(machine->nextState(), nullptr);
  machine->MoveFrame();  // nothing to leave or enter
  Platform::LogCapture log;
  // The registry entry for a destroyed state counts as missing too, so the request is refused like
  // one for an unknown type.
  machine->SetNextState(kA, true);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Not found state 0"));
}

// ---- MonoState<T>: one instance, reachable through its class

class LobbyState : public MonoState<LobbyState> {
 public:
  int Type() const override { return 0; }
  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

// A second class with a slot of its own, to show that filling LobbyState's slot leaves this one
// empty.
class ResultState : public MonoState<ResultState> {
 public:
  int Type() const override { return 1; }
  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

// A search that finds nothing is not remembered: the next Instance call searches again and finds
// the lobby even though its object is inactive. Once found, it is kept, so two calls log only one
// search. IsValid merely looks at the slot and never starts a search.
TEST(MonoStateOfT, InstanceSearchesOnceIncludingInactiveObjects) {
  Engine engine;
  Platform::LogCapture log;
  EXPECT_FALSE(LobbyState::IsValid());
  EXPECT_EQ(LobbyState::Instance(), nullptr);  // none loaded: logged, and still empty
  EXPECT_EQ(log.Count(Platform::LogLevel::Information, "FindObjectOfType T"), 1u);
  EXPECT_FALSE(LobbyState::IsValid());

  Platform::GameObject& object = engine.CreateGameObject("lobby");
  LobbyState& lobby = object.AddComponent<LobbyState>();
  object.SetActive(false);
  log.Clear();
  EXPECT_EQ(LobbyState::Instance(), &lobby);
  EXPECT_EQ(LobbyState::Instance(), &lobby);
  EXPECT_EQ(log.Count(Platform::LogLevel::Information, "FindObjectOfType T"), 1u);
  EXPECT_TRUE(LobbyState::IsValid());
  EXPECT_EQ(ResultState::Instance(), nullptr);  // one slot per class

  Platform::Destroy(&object);
  engine.Frame(1.f / 60);
  EXPECT_FALSE(LobbyState::IsValid());
}

TEST(MonoStateOfT, RegistrationFillsTheSlotWithoutASearch) {
  Engine engine;
  MonoStateMachine& machine = engine.CreateGameObject("machine").AddComponent<MonoStateMachine>();
  ResultState& result = engine.CreateGameObject("result").AddComponent<ResultState>();
  machine.SetTempStateList({&result});
  Platform::LogCapture log;
  machine.Init();
  EXPECT_TRUE(ResultState::IsValid());
  EXPECT_EQ(ResultState::Instance(), &result);
  // An empty log means that Instance did not search, since a search would have left an information
  // entry.
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
