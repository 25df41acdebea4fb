/*
 * Pins down the order in which entities are built, updated, sent events and destroyed, and what
 * stays true when hooks change the tree in the middle of that. The recording components write each
 * hook to the shared journal, which a test empties with TakeNotes before the part it cares about
 * and then compares whole. A frame walks each active root children first. Within an entity
 * abilities update before the state, the state before views, and queued events come last. Changes
 * to the order of these expectations are changes to the contract that game code relies on.
 */
#include "entity/linker.h"
#include "entity_test.h"
#include "support/allocations.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using LifecycleTest = EntityTest;
using Data = Noting<CSODataComponent<>>;

// Writes the hooks it receives to the journal under its label, so a test can compare a whole
// sequence of calls.
struct Ability : Noting<CSOAbilityComponent> {
    using Noting::Noting;
    void OnUpdate() override { Note("{} update", label); }
    void OnReceiveEvt(int id, const Args& args) override {
        Note("{} evt {} {}", label, id, args.GetOr<std::string>(0));
    }
    void OnShowView() override { Note("{} show", label); }
    void OnHideView() override { Note("{} hide", label); }
    void OnDestroyView() override { Note("{} drop view", label); }
    void OnRebuildView() override { Note("{} rebuild", label); }
};

// Hiding and dropping the view are not recorded here, so the notes say nothing about those two
// hooks for views.
struct View : Noting<CSOViewComponent> {
    using Noting::Noting;
    void OnUpdate() override { Note("{} update", label); }
    void OnReceiveEvt(int, const Args&) override { Note("{} evt", label); }
    void OnShowView() override { Note("{} show", label); }
    void OnRebuildView() override { Note("{} rebuild", label); }
};

struct Running : CSOState {
    void OnEnter(const Args&) override { Note("state enter"); }
    void OnUpdate() override { Note("state update"); }
    void OnExit() override { Note("state exit"); }
};

// Notes only its entering, which tells when a destroyed entity moves into it.
struct Farewell : CSOState {
    void OnEnter(const Args&) override { Note("farewell"); }
};

TEST_F(LifecycleTest, AFrameRunsEachRootsUpdateThenItsDirtyPassAndTheCallbacksLast) {
    Root()->AddAbility<Ability>("old root");
    CSO::Create("inactive")->AddAbility<Ability>("never");
    const auto zone = Root();
    // The view asks for event 7 as well, yet "view evt" is not among the expected notes: only the
    // ability and the listener hear it.
    zone->AddView<View>("view")->AddEvt(7);
    zone->AddState<Running>()->EnterState<Running>();
    zone->AddAbility<Ability>("zone")->AddEvt(7);
    zone->AddEvtListener(7, [](int, const Args&) { Note("listener"); });
    const auto room =
        Child(zone, [](const auto& cso) { cso->template AddAbility<Ability>("room"); });
    const auto chair = Child(Child(room));
    chair->AddAbility<Ability>("chair");
    // Switching off a child stops neither its updates nor its dirty notices; it is an inactive
    // root that is left out of the frame.
    chair->Active(false);
    const auto level = chair->AddComp<Level>();
    level->OnDirty += [](const auto&) { Note("dirty"); };
    CSO::RegisterUpdate([] { throw Error("bad callback"); });
    CSO::RegisterUpdate([] { Note("callback"); });

    // Four changes before a frame make a single notice.
    for (int value : {1, 2, 3, 4}) level->SetValue(value);
    zone->SendEvt(7, {"hello"});
    zone->SendEvt(8);
    TakeNotes();
    RunFrames(1);

    // The root made last goes first, and its dirty pass ends before the older root is updated. The
    // callbacks follow all roots, and the one that throws does not keep the next from running.
    EXPECT_THAT(TakeNotes(), ElementsAre("chair update", "room update", "zone update",
                                         "state update", "view update", "zone evt 7 hello",
                                         "listener", "dirty", "old root update", "callback"));
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("bad callback")));
}

TEST_F(LifecycleTest, WhatABuilderAddsStartsOnceAfterItAndJoinsWhenActive) {
    struct AddsOnStart : CSOAbilityComponent {
        // Adds a component while the start hooks are still being called; the lookup by key at the
        // end proves that it was registered.
        void OnStart() override { cso->AddComp<Id>("late"); }
    };
    const auto root = Root();
    // The collection is asked for before the child exists, so its OnAdd can catch the child's data
    // joining.
    root->GetCollection<Data>()->OnAdd += [](const auto&) { Note("joined"); };

    const auto child = Child(root, [](const Ref<CObject>& cso) {
        cso->AddView<View>("view");
        cso->AddAbility<Ability>("ability");
        cso->AddAbility<AddsOnStart>();
        cso->AddComp<Data>("data");
        cso->AddState<Running>();
    });

    // Add hooks run at once, in the order of the builder's calls. Start and activation wait for
    // the builder to end and go by kind: data, abilities, views. The state is entered after that,
    // and the collection hears last, when the child is active.
    EXPECT_THAT(TakeNotes(), ElementsAre("view add", "ability add", "data add", "data start",
                                         "ability start", "view start", "data on", "ability on",
                                         "view on", "state enter", "joined"));
    EXPECT_EQ(root->GetChildByKey<Id>("late"), child);
}

TEST_F(LifecycleTest, ABuilderMayActivateItsEntity) {
    CSO::Create<ScriptedBuilder>("root", {Recipe([](const Ref<CObject>& cso) {
                                     cso->AddAbility<Ability>("early");
                                     cso->AddState<Running>();
                                     // Activating inside the builder turns on what is already
                                     // there, before its start hook has run. The view added
                                     // afterwards starts and turns on at once, while the early
                                     // ability still starts only when the builder is done.
                                     cso->Active(true);
                                     cso->AddView<View>("late");
                                 })});

    EXPECT_THAT(TakeNotes(), ElementsAre("early add", "early on", "state enter", "late add",
                                         "late start", "late on", "early start"));
}

TEST_F(LifecycleTest, FailuresOfBuildersAndHooksAreReportedAndTheRestGoesOn) {
    struct Fragile : CSOAbilityComponent {
        // No Level was added, so GetComp gives null and its use becomes an error that is reported
        // under the hook's name.
        void OnStart() override { cso->GetComp<Level>()->SetValue(1); }
    };
    Lines reports;
    CSO::OnException() += [&](const std::string& message, const std::string& stackTrace) {
        reports.push_back(message);
        EXPECT_THAT(stackTrace, HasSubstr("  at "));
    };

    Child(Root(), [](const Ref<CObject>& cso) {
        cso->AddAbility<Fragile>();
        cso->AddView<View>("view");
        // What was added before the throw stays: the view still starts and turns on.
        throw Error("no model");
    });

    EXPECT_THAT(reports, ElementsAre("diorama::ScriptedBuilder.OnBuild:no model",
                                     "Fragile.OnStart:null reference to diorama::Level"));
    // The handler and the log get the same messages; TakeFailures leaves out the stack trace lines
    // that are logged with them.
    EXPECT_EQ(TakeFailures(), reports);
    EXPECT_THAT(TakeNotes(), ElementsAre("view add", "view start", "view on"));
}

TEST_F(LifecycleTest, DestructionHasOneOrderWhetherTheEntityOrItsLinkerNodeIsDestroyed) {
    struct Theme : CSOContextComponent<int> {};
    // Both ways of destroying must give the same notes, so the list below is written once for the
    // two rounds.
    for (const bool throughLinker : {false, true}) {
        const auto root = Root();
        const auto room = Child(root, [](const Ref<CObject>& cso) {
            cso->AddComp<Data>("data");
            cso->AddContext<Theme>();
            cso->AddAbility<Ability>("ability");
            cso->AddView<View>("view");
            // Running is entered on activation. Farewell, added with true, is entered during
            // destruction, right after Running exits.
            cso->AddState<Farewell>(true)->AddState<Running>();
        });
        const auto chair = Child(room);
        chair->AddComp<Data>("chair");
        // Room and chair both hold Data, but the collection taken with true reports only one
        // leaving.
        root->GetCollection<Data>(true)->OnRemove += [](const auto&) { Note("left"); };
        // Destruction does not raise OnRemoveComp: "notice" is missing from the expected notes.
        room->OnRemoveComp += [](const auto&) { Note("notice"); };
        room->OnDestroy += [] { Note("destroyed"); };
        const auto collider = engine::Node::Create("collider")->AddComponent<CSOWeakLinker>();
        collider->SetCObject(room);
        // A linker that already points to an entity refuses another one.
        EXPECT_THROW(collider->SetCObject(root), Error);
        TakeNotes();

        throughLinker ? room->LinkerTransform()->DestroyNow() : room->Destroy();
        RunFrames(2);
        // A second Destroy adds no notes.
        room->Destroy();

        // The entity's own views, state and abilities go before its children, and its data goes
        // after them, so a child's hooks can still rely on the parent's data.
        EXPECT_THAT(TakeNotes(),
                    ElementsAre("left", "view off", "view remove", "state exit", "farewell",
                                "ability off", "ability remove", "chair off", "chair remove",
                                "data off", "data remove", "destroyed"));
        EXPECT_TRUE(room->Destroyed() && chair->Destroyed());
        EXPECT_FALSE(room->Transform() || room->LinkerTransform() || chair->Transform());
        EXPECT_FALSE(collider->GetCObject());
        // The context can still be read from the destroyed entity, unlike its nodes.
        EXPECT_TRUE(room->GetContext<Theme>());
    }
}

TEST_F(LifecycleTest, ADestroyedEntityRefusesDataAndChildrenAndKeepsNothingLate) {
    const auto entity = Root();
    entity->Destroy();

    EXPECT_FALSE(entity->AddComp<Marker>());
    EXPECT_THAT(TakeErrors(), ElementsAre("cobject has been destroyd, cant add component"));
    EXPECT_THAT([&] { Child(entity); },
                ThrowsMessage<Error>("CObject.CreateChildObj  :CObject has been destroyed"));

    // Unlike data, an ability is still accepted, but it is held for no longer than the next frame.
    const Weak late = entity->AddAbility<Ability>("late");
    EXPECT_TRUE(late);
    RunFrames(1);
    EXPECT_FALSE(late);
}

TEST_F(LifecycleTest, HooksMayChangeTheTreeThatIsBeingWalked) {
    const auto root = Root();
    const Weak first = Child(root);
    const Weak second = Child(root);
    const Weak third = Child(root);
    // The lambdas live inside abilities of these entities, so they capture weak references; strong
    // ones would keep an entity alive through its own ability.
    first->AddAbility<Script<>>([=] {
        first->Destroy();
        second->Destroy();
        Child(root)->AddAbility<Script<>>([] { Note("newborn"); });
    });
    first->AddView<View>("first");
    second->AddAbility<Script<>>([] { Note("second"); });
    third->AddAbility<Script<0>>([=] {
        Note("third");
        third->RemoveAbility<Script<0>>();
        third->RemoveAbility<Script<1>>();
        third->AddAbility<Script<2>>([] { Note("replacement"); });
    });
    third->AddAbility<Script<1>>([] { Note("removed"); });
    TakeNotes();

    RunFrames(1);
    // The first entity removes its view while its own ability is still running, and the second,
    // not yet reached, is skipped. Of the third's abilities, the one removed ahead no longer runs
    // and the one just added waits for the next frame, as does the newborn child.
    EXPECT_THAT(TakeNotes(), ElementsAre("first off", "first remove", "third"));
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("newborn", "replacement"));
    EXPECT_FALSE(first || second);
}

TEST_F(LifecycleTest, AWalkSkipsWhatAHookDestroysAboveItAndDeliversWhatIsSentAhead) {
    const auto root = Root();
    root->AddAbility<Script<>>([] { Note("root"); });
    root->AddEvtListener(1, [](int, const Args&) { Note("root heard"); });
    const auto porch = Child(root);
    porch->AddEvtListener(1, [](int, const Args&) { Note("porch heard"); });
    const Weak room = Child(root);
    room->AddAbility<Script<>>([] { Note("room"); });
    const auto hall = Child(root);
    hall->AddEvtListener(1, [](int, const Args&) { Note("hall heard"); });
    // The walk goes porch, chair, stool, room, hall, root. From the chair the porch is already
    // behind, so its event waits a frame, while hall and root are ahead and hear theirs now.
    // Destroying the room cancels the stool and the room itself.
    Child(room.Lock())->AddAbility<Script<>>([=] {
        Note("chair");
        for (const auto& entity : {root, porch, hall}) entity->SendEvt(1);
        room->Destroy();
    });
    const Weak stool = Child(room.Lock())->AddAbility<Script<>>([] { Note("stool"); });

    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("chair", "hall heard", "root", "root heard"));
    EXPECT_FALSE(room || stool);
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("porch heard", "root"));
}

// Its update sends an event to each of `to`, once.
struct Sender : CSOState {
    void OnUpdate() override {
        Note("state update");
        // The list is emptied before sending, so later updates send nothing.
        for (const auto& entity : std::exchange(to, {})) entity->SendEvt(1);
    }
    // Shared by all senders, because AddState makes the state from its type alone and the test
    // fills the list afterwards.
    static inline std::vector<Ref<CObject>> to;
};

TEST_F(LifecycleTest, WhatIsSentDuringTheWalkComesAtItsPlaceUnlessTheWalkHasPassedIt) {
    const auto root = Root();
    const auto first = Child(root);
    const auto bare = Child(root);  // With no components, its place is where the first's ends.
    const auto last = Child(root);
    for (const auto& [entity, name] : {std::pair{first, "first"}, {bare, "bare"}}) {
        entity->AddEvtListener(1, [name](int, const Args&) { Note("{} heard", name); });
    }
    first->AddView<View>("view");
    first->AddState<Sender>()->EnterState<Sender>();
    // The last entity also sends in the first frame only, so the third frame has no events left to
    // deliver.
    bool once = true;
    last->AddAbility<Script<>>([&] {
        Note("last");
        if (std::exchange(once, false)) first->SendEvt(1), bare->SendEvt(1);
    });
    Sender::to = {first, bare};
    TakeNotes();

    // The state's, ahead of the first's events and of the bare one's, come in the same frame; the
    // last one's, sent when the walk has passed both, in the next.
    RunFrames(1);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("state update", "view update", "first heard", "bare heard", "last"));
    RunFrames(1);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("state update", "view update", "first heard", "bare heard", "last"));
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("state update", "view update", "last"));
}

// Every change here is made after a frame has already walked the tree, so the next frame must pick
// up removals, additions and new children without being told.
TEST_F(LifecycleTest, TheFrameFollowsWhatChangesBetweenFrames) {
    const auto root = Root();
    root->AddEvtListener(1, [](int, const Args&) { Note("heard"); });
    const auto first = Child(root);
    first->AddAbility<Script<>>([] { Note("first"); });
    const auto second = Child(root);
    second->AddAbility<Script<>>([] { Note("second"); });
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("first", "second"));

    // The removed ability is let go by the end of the next frame, which the weak reference shows.
    const Weak removed = first->RemoveAbility<Script<>>();
    second->AddAbility<Script<1>>([] { Note("second again"); });
    second->AddState<Running>()->EnterState<Running>();
    Child(root)->AddView<View>("third");
    TakeNotes();
    RunFrames(1);
    EXPECT_FALSE(removed);
    EXPECT_THAT(TakeNotes(), ElementsAre("second", "second again", "state update", "third update"));

    root->SendEvt(1);
    RunFrames(1);
    EXPECT_THAT(TakeNotes(),
                ElementsAre("second", "second again", "state update", "third update", "heard"));

    second->Destroy();
    // Drops the notes of the destruction itself, such as the state's exit, to leave only the
    // frame's.
    TakeNotes();
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("third update"));
}

TEST_F(LifecycleTest, AChildWhoseParentDiesDuringItsBuildDiesToo) {
    const auto root = Root();
    const auto room = Child(root);

    // The parent dies while the child's builder is running. The call still returns the child, but
    // already destroyed, and the root's collection keeps no trace of it.
    const auto chair = Child(room, [&](const Ref<CObject>& cso) {
        cso->AddAbility<Ability>("chair");
        room->Destroy();
    });

    EXPECT_TRUE(chair->Destroyed());
    EXPECT_EQ(root->GetCollection()->Count(), 0);
}

TEST_F(LifecycleTest, EventsAreDeliveredOnceInOrderWhateverTheListenersDo) {
    const auto root = Root();
    const EvtListener counted = [](int id, const Args&) { Note("heard {}", id); };
    const EvtListener dropped = [](int, const Args&) { Note("dropped"); };
    // The first listener disturbs the delivery in three ways: the event it sends waits for the
    // next frame, the listener it removes is skipped although it was next, and its throw does not
    // stop the others.
    root->AddEvtListener(1, [&](int, const Args&) {
        root->SendEvt(2);
        root->RemoveEvtListener(1, dropped);
        throw Error("bad listener");
    });
    root->AddEvtListener(1, dropped);
    // Registering the same listener twice for event 1 still makes one call, hence a single "heard
    // 1".
    for (int id : {1, 1, 2, 3}) root->AddEvtListener(id, counted);
    root->SendEvt(1);
    root->SendEvt(3);

    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("heard 1", "heard 3"));
    EXPECT_EQ(Logged().back().kind, LogKind::Exception);
    EXPECT_THAT(TakeErrors(), ElementsAre("Error: bad listener"));
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("heard 2"));
}

TEST_F(LifecycleTest, ViewWalksReachTheSubtreeAndOnlyAbilitiesAreRebuilt) {
    const auto root = Root();
    const auto child = Child(root);
    child->AddAbility<Ability>("ability");
    child->AddView<View>("view");
    TakeNotes();

    root->HideView();
    root->DestroyView();
    EXPECT_FALSE(child->Transform()->ActiveSelf());
    // Only the first call does anything: it rebuilds what was dropped and then shows it. The
    // second finds the view shown and calls no hook.
    root->ShowView();
    root->ShowView();

    EXPECT_TRUE(child->Transform()->ActiveInHierarchy());
    EXPECT_THAT(TakeNotes(), ElementsAre("ability hide", "ability drop view", "ability rebuild",
                                         "ability show", "view show"));
}

TEST_F(LifecycleTest, RemovalEndsTheWaitButNotTheWork) {
    struct Loader : CSOAbilityComponent {
        Task<> Load(Task<int> work) {
            // The wait ends with the task's result or with the component's removal, whichever is
            // first. Removal resumes the method with a default result, so it must ask IsCanceled
            // to tell that 0 from a real one.
            const int result = co_await AttachTaskToComp(work);
            Note("got {}, canceled {}, destroying {}", result, IsCanceled(), cso->Destroying());
        }
    };
    const TaskSource<int> quick;
    const TaskSource<int> slow;
    {
        const auto root = Root();
        const auto loader = root->AddAbility<Loader>();
        loader->Load(quick.GetTask());
        loader->Load(slow.GetTask());
        // Resumes the first wait at once, before the entity is destroyed, which is why its note
        // says that nothing is being destroyed.
        quick.SetResult(5);
        root->Destroy();
    }

    EXPECT_THAT(TakeNotes(), ElementsAre("got 5, canceled false, destroying false",
                                         "got 0, canceled true, destroying true"));
    EXPECT_EQ(Logged().back().text, "Task was canceled");
    // The work behind the canceled wait was left running: its source still accepts a result, but
    // no one is waiting for it.
    EXPECT_TRUE(slow.SetResult(6));
    EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(LifecycleTest, ASteadyFrameAllocatesNothing) {
    const auto root = Root();
    int notices = 0;
    for (int index = 0; index < 10; ++index) {
        const auto leaf = Child(Child(root));
        const auto level = leaf->AddComp<Level>();
        leaf->AddAbility<Script<>>([level] { level->SetValue(level->Value() + 1); });
        leaf->AddDirtyListener(DirtyMatcher::AnyOf<Level>(), [&](auto, auto) { ++notices; });
    }
    root->GetCollection<Level>()->OnDirty += [&](const auto&, const auto&) { ++notices; };
    root->GetCollection<Level>()->ObjectList();
    // Two frames let buffers grow to their steady size before the allocations are counted.
    RunFrames(2);

    EXPECT_EQ(test::CountAllocations([&] {
                  CSO::Update();
                  root->GetCollection<Level>()->ObjectList();
              }),
              0);
    // Three updates, ten levels and two listeners for each change: 3 * 10 * 2 = 60. This proves
    // that the measured frame did deliver its notices.
    EXPECT_EQ(notices, 60);
}

}  // namespace
}  // namespace diorama
