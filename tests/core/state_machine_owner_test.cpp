/*
 * Checks how an owner passes state requests on to its machine: the StateRequest template argument
 * decides whether the switch happens inside SetNextState or waits for MoveFrame. The fixture
 * builds a machine with one state per Step inside its own engine, and a test hands that machine to
 * an owner with SetStateMachine before calling Init. The second test destroys the machine under a
 * running owner and expects the owner to carry on quietly.
 */
#include "core/state_machine_owner.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using Client::Base::MonoState;
using Client::Base::MonoStateMachine;
using Client::Base::StateMachineOwner;
using Client::Base::StateRequest;

enum class Step { First = 0, Second = 1 };

class NumberedState : public MonoState<> {
 public:
  // Returned by Type(), so one class can stand in for either Step once NewMachine has set the
  // number.
  int type = 0;
  int Type() const override { return type; }
  void StateActive() override {}
  void StateEnter() override {}
  void StateLeave() override {}
  void StateMoveFrame() override {}
};

template <StateRequest kRequest>
class Owner : public StateMachineOwner<Step, kRequest> {};

class OwnerTest : public ::testing::Test {
 protected:
  MonoStateMachine& NewMachine() {
    auto& machine = engine.CreateGameObject("machine").AddComponent<MonoStateMachine>();
    for (const Step step : {Step::First, Step::Second}) {
      auto& state = engine.CreateGameObject("state", &machine.gameObject()).AddComponent<NumberedState>();
      state.type = static_cast<int>(step);
      machine.AddTempState(&state);
    }
    return machine;
  }
  Platform::Engine engine;
};

TEST_F(OwnerTest, AnImmediateOwnerSwitchesInsideTheRequestADeferredOneAtTheNextStep) {
  Owner<StateRequest::Immediate> immediate;
  Owner<StateRequest::Deferred> deferred;
  immediate.SetStateMachine(&NewMachine());
  deferred.SetStateMachine(&NewMachine());
  immediate.Init();
  deferred.Init();

  immediate.SetNextState(Step::Second);
  deferred.SetNextState(Step::Second);
  EXPECT_TRUE(immediate.IsCurrState(Step::Second));
  // The request is still pending here, so this check has to come before the MoveFrame call that
  // carries it out.
  EXPECT_FALSE(deferred.IsCurrState(Step::Second));
  deferred.MoveFrame();
  EXPECT_TRUE(deferred.IsCurrState(Step::Second));

  EXPECT_EQ(immediate.GetState<NumberedState>(Step::First)->type, 0);
  EXPECT_EQ(immediate.GetState(Step::Second), immediate.stateMachine()->currState());
  immediate.UnInit();
  EXPECT_FALSE(immediate.IsCurrState(Step::Second));
}

TEST_F(OwnerTest, DoesNothingOnceItsMachineIsGone) {
  Owner<StateRequest::Immediate> owner;
  MonoStateMachine& machine = NewMachine();
  owner.SetStateMachine(&machine);
  owner.Init();
  owner.SetNextState(Step::First);
  engine.Destroy(&machine.gameObject());
  // A frame runs after Destroy before the owner is asked about its machine.
  engine.Frame(1.f / 60);
  EXPECT_EQ(owner.stateMachine(), nullptr);
  owner.SetNextState(Step::Second);
  owner.MoveFrame();
  owner.UnInit();
  EXPECT_FALSE(owner.IsCurrState(Step::First));
  EXPECT_EQ(owner.GetState(Step::First), nullptr);
}

}  // namespace
