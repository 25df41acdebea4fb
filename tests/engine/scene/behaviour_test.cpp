/*
 * Checks the life of behaviours: the order of their hooks, what follows when a hook throws or
 * destroys its own node, and how routines, tasks and waits move on over frames. Probes append the
 * name of their node and hook to one string that the fixture owns. Tests advance time by frames or
 * seconds, and Trace hands over what was written and empties the string, so an expectation covers
 * just what happened since the last one.
 */
#include "engine/scene/behaviour.h"

#include "engine/scene/scene.h"
#include "engine/scene/waits.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// Writes each hook into a shared trace, and then does what the test planned for that hook.
struct Probe : Behaviour {
    using Plan = std::map<std::string, std::function<void(Probe&)>>;

    explicit Probe(std::string* trace, Plan plan = {}) : trace(trace), plan(std::move(plan)) {}

    // The entry is written before the plan runs, so a hook that destroys its node still shows in
    // the trace, ahead of the hooks which that destruction sets off.
    void Note(const std::string& hook) {
        *trace += Name() + '.' + hook + ' ';
        // The check keeps plan[hook] from inserting an empty function, which would throw when
        // called.
        if (plan.contains(hook)) plan[hook](*this);
        *trace += Name().substr(0, 0);  // Touches what a self-destruction might have freed.
    }

    // Goes through an end of frame, a routine inside a routine and a wait in game time, with a
    // note after each, so the trace shows on which frame each wait ended.
    Routine Steps() {
        Note("first");
        co_yield WaitForEndOfFrame{};
        Note("end");
        co_yield Nested();
        co_yield WaitForGameSeconds{1};
        Note("last");
    }

    Routine Nested() {
        co_yield nullptr;
        Note("nested");
    }

    Task<> NoteLater() {
        co_await DelayFrames(2);
        // The owner may have been destroyed during the two frames, and the word written tells
        // which state the task woke to.
        Note(Destroyed() ? "orphan" : "later");
    }

    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::string* trace;
    Plan plan;
};

class BehaviourTest : public test::EngineTest {
protected:
    // Unloading destroys the probes that are left, and their hooks still write through the pointer
    // to trace. It has to happen in this body, while that member is alive.
    ~BehaviourTest() override { Scene::UnloadAll(); }

    Ref<Probe> Add(std::string name, Probe::Plan plan = {}) {
        return Node::Create(std::move(name))->AddComponent<Probe>(&trace, std::move(plan));
    }

    /// One that takes no per-frame hooks.
    Ref<Probe> AddQuiet(std::string name) {
        // Disabling it before a frame has run keeps start, update and late out of the trace. The
        // wake, enable and disable entries are thrown away, while routines and tasks can still run
        // on it.
        const Ref<Probe> probe = Add(std::move(name));
        probe->SetEnabled(false);
        trace.clear();
        return probe;
    }

    std::string Trace(int frames = 0) {
        RunFrames(frames);
        return std::exchange(trace, {});
    }

    std::string trace;
};

TEST_F(BehaviourTest, HooksRunInOrderOverAFrame) {
    const auto a = Add("a");
    EXPECT_EQ(Trace(), "a.wake a.enable ");
    const auto b = Add("b", {{"update", [](Probe& self) { self.GetNode()->Destroy(); }}});
    Trace();

    // Destroy waits for the end of the frame: b asks for it in update, yet its late hook still
    // runs before disable and destroy.
    EXPECT_EQ(Trace(1), "a.start b.start a.update b.update a.late b.late b.disable b.destroy ");
    EXPECT_FALSE(b);
    // DestroyNow runs the last hooks at once, so no frame is needed before the trace is read.
    a->GetNode()->DestroyNow();
    EXPECT_EQ(Trace(), "a.disable a.destroy ");
}

TEST_F(BehaviourTest, OneThatDeactivatesItselfInWakeIsFindableAndStillHearsOfItsEnd) {
    const auto probe = Add("a", {{"wake", [](Probe& self) {
                                      EXPECT_EQ(FindComponent<Probe>(), &self);
                                      self.GetNode()->SetActive(false);
                                  }}});
    // The node is inactive by now, so this second probe does not wake, and for that reason it is
    // not told of the destruction either: the trace holds one wake and one destroy.
    probe->GetNode()->AddComponent<Probe>(&trace);
    probe->GetNode()->Destroy(0.5f);
    // Half a second is 15 frames at 30 a second, so 14 frames are too few and two more are enough.
    EXPECT_EQ(Trace(14), "a.wake ");
    EXPECT_EQ(Trace(2), "a.destroy ");
}

TEST_F(BehaviourTest, ABehaviourMayDestroyItsWholeTreeInAnyHook) {
    // The comma runs Scene::Active() first, so a scene that it has to make is already counted in
    // the baseline.
    const auto baseline = (Scene::Active(), LiveObjects());
    for (const char* hook : {"wake", "enable", "start", "update", "late", "disable", "destroy"}) {
        {
            // Weak references keep nothing alive, so the count at the end of the round shows
            // whether the engine let go of both nodes.
            const Weak<Node> parent = Node::Create("parent");
            const Weak<Node> child = Node::Create("a", parent);
            child->AddComponent<Probe>(&trace, Probe::Plan{{hook, [=](Probe& self) {
                                                                self.DestroyNow();
                                                                parent->DestroyNow();
                                                            }}});
            RunFrames();
            // A plain frame does not set off disable or destroy, so in those two rounds the tree
            // is still there and its destruction starts here.
            if (child) child->DestroyNow();
        }
        EXPECT_THAT(Trace(), testing::HasSubstr("a.destroy")) << hook;
        EXPECT_EQ(LiveObjects(), baseline) << hook;
    }
}

TEST_F(BehaviourTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    // Using an empty Ref throws. The trace must then show b updated and a still getting its late
    // hook, so the error ends just the one hook.
    Add("a", {{"update", [](Probe&) { Ref<Node>()->Name(); }}});
    Add("b");
    EXPECT_THAT(Trace(1), testing::HasSubstr("b.update a.late"));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("NullReferenceError: null reference to engine::Node"));
}

TEST_F(BehaviourTest, RoutinesHonourTheirWaitsAndDieWithTheirNode) {
    const auto probe = AddQuiet("a");
    probe->StartRoutine(probe->Steps());
    EXPECT_EQ(Trace(), "a.first ");
    EXPECT_EQ(Trace(1), "a.end ");
    EXPECT_EQ(Trace(1), "a.nested ");
    Time::SetScale(0);
    // Game time stands still at scale 0, so 60 frames bring the one-second wait no nearer its end.
    EXPECT_EQ(Trace(60), "");
    Time::SetScale(1);
    // One second is 30 frames, and one more allows for rounding.
    EXPECT_EQ(Trace(31), "a.last ");

    const RoutineHandle handle = probe->StartRoutine(probe->Steps());
    // Deactivating the node ends the routine for good, and activating it again does not take it
    // up: just the note from before the first wait is left.
    probe->GetNode()->SetActive(false);
    probe->GetNode()->SetActive(true);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Trace(60), "a.first ");

    probe->plan["nested"] = [](Probe&) { throw Error("broken"); };
    // The error is thrown in the nested routine and has to pass through the outer one to whoever
    // awaits it.
    EXPECT_THROW(Await(RunRoutine(probe->Steps())), Error);
}

TEST_F(BehaviourTest, ATaskResumesOnItsDestroyedOwnerAndThenLetsItGo) {
    const Weak<Probe> probe = AddQuiet("a");
    probe->NoteLater();
    probe->GetNode()->DestroyNow();
    // The probe was disabled already, so destroy comes without a disable before it, and the task
    // still resumes two frames later.
    EXPECT_EQ(Trace(2), "a.destroy a.orphan ");
    EXPECT_EQ(probe.get(), nullptr);
}

TEST_F(BehaviourTest, WaitsEndOnTimeOrWhenCancelled) {
    const CancellationSource source;
    // The delay of 1 s is not due after 0.4 s, so it is the cancellation that ends it.
    const auto cancelled = Delay(1, source.Token());
    const auto timedOut = WaitUntilOrTimeout([] { return false; }, 0.5f);
    const auto endless = WaitUntil([] { return false; });
    RunSeconds(0.4);
    EXPECT_FALSE(timedOut.IsDone());
    source.Cancel();
    EXPECT_THROW(cancelled.Result(), OperationCanceled);
    EXPECT_FALSE(Await(timedOut));
    EXPECT_EQ(Await(RunInBackground([] { return 7; })), 7);
}

TEST_F(BehaviourTest, ASteadyFrameAllocatesNothing) {
    // Has a routine to resume, a hook to call and a node to move in every frame.
    struct Mover : Behaviour {
        Routine Loop() {
            for (;;) co_yield nullptr;
        }
        void Start() override { StartRoutine(Loop()); }
        void Update() override { OwnNode().SetPosition(OwnNode().Position() + kUp); }
    };
    for (int i = 0; i < 100; ++i) Node::Create()->AddComponent<Mover>();
    // A wait that does not end adds a condition to be polled in the measured frames.
    WaitUntil([] { return false; });
    // The first frames run Start and let buffers grow, which may allocate, so they stay outside
    // the count.
    RunFrames(3);
    EXPECT_EQ(test::CountAllocations([&] { RunFrames(3); }), 0);
}

}  // namespace
}  // namespace engine
