/*
 * Checks the order in which states are entered, activated, deactivated and left, also when a hook
 * interferes. Each Step notes its hook and then runs the reaction kept under that note in a
 * component on the same entity. A test can thus start another transition, or destroy the entity,
 * while the first transition is still under way.
 */
#include "entity_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;

/// Lets a test have a state do something in one of its hooks, named as in the notes.
struct Reactions : CSODataComponent<std::map<std::string, Action<>>> {};

template <char name>
struct Step : CSOState {
    // The argument is appended directly, so a test that passes one starts it with a space.
    void OnEnter(const Args& args) override { Run("enter" + args.GetOr<std::string>(0)); }
    void OnActive(bool active) override { Run(active ? "on" : "off"); }
    void OnExit() override { Run("exit"); }

    void Run(const std::string& hook) {
        const std::string note = fmt::format("{} {}", name, hook);
        Note("{}", note);
        // The reaction is copied because it may destroy the entity, and with it the component
        // whose map holds it.
        if (const Action<> reaction = GetStateComp<Reactions>()->Value[note]) reaction();
    }
};
using A = Step<'A'>;
using B = Step<'B'>;
using C = Step<'C'>;

class StateTest : public EntityTest {
protected:
    StateTest() { cso->AddState<A>()->AddState<B>()->AddState<C>(); }

    void On(const std::string& note, Action<> reaction) {
        reactions->Value[note] = std::move(reaction);
    }

    Ref<CObject> cso = CSO::Create("flow");
    Ref<Reactions> reactions = cso->AddStateComp<Reactions>();
};

// Nothing is entered until activation. Entering the current state again, or a state that was never
// added, leaves no note. Switching off keeps the state, and C, entered while inactive, gets its
// "on" only when the entity is active again.
TEST_F(StateTest, FollowsActivationAndTransitions) {
    cso->SetFirstState<B>({" with args"});
    cso->Active(true);
    cso->EnterState<B>();
    cso->EnterState<Step<'X'>>();
    cso->EnterState<A>();
    cso->Active(false);
    cso->EnterState<C>();
    cso->Active(true);

    EXPECT_THAT(TakeNotes(), ElementsAre("B enter with args", "B on", "B off", "B exit", "A enter",
                                         "A on", "A off", "A exit", "C enter", "C on"));
    EXPECT_TRUE(cso->IsInState<C>());
    EXPECT_EQ(cso->GetPreState(), &TypeOf<A>());
    EXPECT_EQ(Child(cso)->GetParentCurState(), &TypeOf<C>());
}

TEST_F(StateTest, AStateThatMovesOnAsItEntersIsNeverActivated) {
    // Without SetFirstState, activation enters A, the state added first. As it leaves while
    // entering, it gets neither "on" nor "off".
    On("A enter", [&] { cso->EnterState<B>(); });
    cso->Active(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("A enter", "A exit", "B enter", "B on"));
}

TEST_F(StateTest, AStateEnteredFromAnExitHookIsLeftInItsTurn) {
    // The inner transition to C completes first; the outer one then leaves C to reach B. The
    // entity is never activated, so no "on" or "off" appears.
    On("A exit", [&] { cso->EnterState<C>(); });
    cso->EnterState<A>();
    cso->EnterState<B>();
    EXPECT_THAT(TakeNotes(), ElementsAre("A enter", "A exit", "C enter", "C exit", "B enter"));
}

TEST_F(StateTest, AHookMayDestroyTheEntity) {
    On("A exit", [&] { cso->Destroy(); });
    cso->Active(true);
    // The outer transition has to stop after A's exit hook, so B is never entered.
    cso->EnterState<B>();
    EXPECT_THAT(TakeNotes(), ElementsAre("A enter", "A on", "A off", "A exit"));
    EXPECT_EQ(cso->GetCurState(), nullptr);
}

TEST_F(StateTest, AStateWhoseEntryFailsIsStillCurrent) {
    struct Broken : CSOState {
        void OnEnter(const Args&) override { throw Error("no room"); }
    };
    cso->AddState<Broken>()->EnterState<Broken>();
    EXPECT_TRUE(cso->IsInState<Broken>());
    EXPECT_THAT(TakeFailures(), ElementsAre("Broken.OnEnter:no room"));
}

}  // namespace
}  // namespace diorama
