/*
 * Exercises how objects live and die under Ref and Weak, and the types built on that: runtime
 * types, delegates, events, ordered maps and argument lists. Named, Animal and Cat are the shared
 * subjects: Cat is an Object through Animal and also implements Named, so a reference may reach it
 * by either base. Several tests drop the last strong reference at a chosen step and then look at
 * what a weak reference, delegate or event does afterwards.
 */
#include <gmock/gmock.h>

#include "base/any.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "base/snapshot.h"
#include "support/base_test.h"

namespace base {
namespace {

using testing::ElementsAre;
using LifetimeTest = test::BaseTest;

// Not derived from Object, so a Ref<Named> has to find the object behind the interface for its
// count and casts.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Animal : Object {
    // Makes the object count as gone while strong references still hold it.
    void Die() { Expire(); }
    void Count(int amount) { total += amount; }
    void Discount(int amount) { total -= amount; }
    int total = 0;
};

struct Cat : Animal, Named {
    std::string Name() const override { return "cat"; }
};

TEST_F(LifetimeTest, BadReferencesThrow) {
    EXPECT_THROW(Ref<Cat>()->Name(), NullReferenceError);
    EXPECT_THROW(New<Animal>().Cast<Cat>(), InvalidCastError);
    // The temporary Ref is the sole owner, so the cat is freed at the end of this statement.
    const Weak<Cat> gone = New<Cat>();
    EXPECT_FALSE(gone);
    EXPECT_THROW(gone->Name(), NullReferenceError);
}

TEST_F(LifetimeTest, AnInterfaceKeepsItsObjectAndAnExpiredOneStaysReadable) {
    const Ref<Named> named = New<Cat>();
    const Weak<Animal> weak = named.Cast<Animal>();
    // Still one cat: the cast and the interface reference share it and make no copy.
    EXPECT_EQ(TypeOf<Cat>().LiveCount(), 1);
    EXPECT_TRUE(weak == named);

    weak->Die();
    // Both references now test false, but `named` still owns the cat. That is why the call through
    // it works below, where a weak reference to a freed object throws.
    EXPECT_FALSE(named);
    EXPECT_FALSE(weak);
    EXPECT_EQ(named->Name(), "cat");
}

// Weak references find their object's anchor by the object's address. Thousands of objects, freed
// in an order unlike the one they were made in, and new ones that may reuse their addresses, must
// leave every other object's references as they were.
TEST_F(LifetimeTest, WeakReferencesFollowTheirOwnObjectThroughManyFrees) {
    constexpr int kCount = 5000;
    std::vector<Ref<Animal>> animals;
    std::vector<Weak<Animal>> weaks;
    for (int index = 0; index < kCount; ++index) {
        animals.push_back(New<Animal>());
        // Marks each object with its index, so that a weak reference led to the wrong object would
        // show a wrong total.
        animals.back()->total = index;
        weaks.emplace_back(animals.back());
    }
    // Replaces 0, 3, 6 and so on. The new object is made before the assignment frees the old one,
    // so a freed address can go only to a later object.
    for (int index = 0; index < kCount; index += 3) animals[index] = New<Animal>();
    for (int index = 0; index < kCount; ++index) {
        // A second reference shares its object's anchor; a new object's is a new one.
        const Weak<Animal> again = animals[index];
        if (index % 3 == 0) {
            EXPECT_FALSE(weaks[index]) << index;
            EXPECT_FALSE(again == weaks[index]) << index;
        } else {
            ASSERT_TRUE(weaks[index]) << index;
            EXPECT_EQ(weaks[index]->total, index);
            EXPECT_TRUE(again == weaks[index]) << index;
        }
    }
    animals.clear();
    for (const Weak<Animal>& weak : weaks) EXPECT_FALSE(weak);
}

// A destructor that makes a weak reference to its own object gets one that already tests false.
TEST_F(LifetimeTest, AWeakReferenceMadeWhileFreeingIsEmpty) {
    struct Selfish : Object {
        ~Selfish() override { made = Weak<Selfish>(this); }
        Weak<Selfish>& made;
        explicit Selfish(Weak<Selfish>& made) : made(made) {}
    };
    // Covers both states at the time of freeing: with no earlier weak reference to the object, and
    // with one that already follows it.
    for (const bool hadOne : {false, true}) {
        // Declared before the object, whose destructor writes to it.
        Weak<Selfish> made;
        auto selfish = New<Selfish>(made);
        const Weak<Selfish> before = hadOne ? Weak<Selfish>(selfish) : Weak<Selfish>();
        selfish = nullptr;
        EXPECT_FALSE(made);
        EXPECT_EQ(made.get(), nullptr);
        EXPECT_FALSE(before);
    }
}
TEST_F(LifetimeTest, TypesAreValues) {
    EXPECT_EQ(TypeOf<Cat>().Name(), "Cat");
    EXPECT_TRUE(TypeOf<Cat>().IsA(TypeOf<Named>()));
    EXPECT_FALSE(TypeOf<Animal>().IsA(TypeOf<Cat>()));
    EXPECT_EQ(TypeOf<Cat>().Create()->Type(), TypeOf<Cat>());
    // An abstract type can be named and compared but not created.
    EXPECT_THROW(TypeOf<Named>().Create(), Error);
}

TEST_F(LifetimeTest, DelegatesCompareByReceiverAndMethodAndOutliveTheReceiver) {
    auto cat = New<Cat>();
    const Action<int> count(cat, &Animal::Count);
    // The same receiver seen through a base reference still compares equal; another method or
    // another cat does not.
    EXPECT_EQ(count, Action<int>(cat.Cast<Animal>(), &Animal::Count));
    EXPECT_NE(count, Action<int>(cat, &Animal::Discount));
    EXPECT_NE(count, Action<int>(New<Cat>(), &Animal::Count));

    count(2);
    EXPECT_EQ(cat->total, 2);
    cat = nullptr;
    EXPECT_TRUE(count.Orphaned());
    // With the receiver gone the call does nothing, and it must not throw.
    count(1);
}

TEST_F(LifetimeTest, AnEventCallsTheListenersItHadWhenTheCallBegan) {
    std::string calls;
    // On the heap, so that a listener can destroy the event in the middle of a call.
    auto event = std::make_unique<Event<>>();
    // Declared first because the listener captures it; it is filled once Connect returns, before
    // the event is called.
    Connection self;
    const Action<> second = [&] { calls += 'b'; };
    self = event->Connect([&] {
        self.Disconnect();
        event->Remove(second);
        event->Add([&] { event.reset(), calls += 'c'; });
        calls += 'a';
    });
    event->Add(second);
    const Connection outlivesTheEvent = event->Connect([&] { calls += '.'; });

    (*event)();
    (*event)();
    // The first call runs a, b and the dot, although a has just removed itself and b. The second
    // runs the dot, then the listener that a added, which destroys the event and adds c.
    EXPECT_EQ(calls, "ab..c");
}

TEST_F(LifetimeTest, RemovalTakesTheFirstTheLastOrAll) {
    std::string calls;
    const Action<> a = [&] { calls += 'a'; };
    const Action<> b = [&] { calls += 'b'; };
    Event<> original;
    for (const auto& listener : {a, b, a}) original += listener;

    for (const auto remove : {&Event<>::RemoveFirst, &Event<>::Remove, &Event<>::RemoveAll}) {
        // A fresh copy each time, so each removal starts from a, b, a. RemoveFirst leaves "ba",
        // Remove takes the last a and leaves "ab", and RemoveAll leaves "b".
        Event<> event = original;
        (event.*remove)(a);
        event();
        calls += ' ';
    }
    EXPECT_EQ(calls, "ba ab b ");
}

TEST_F(LifetimeTest, OrderedMapKeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Erasing and adding again moves a key to the end, while assigning to one that is present
    // keeps its place: hence z, m, a.
    map.erase("a");
    map["a"] = 4;
    map.insert_or_assign("z", 5);
    const auto copy = map;
    // Empties the original, which must leave the copy as it was.
    for (const auto& entry : Snapshot(OrderedSet<std::string>{"z", "m", "a"})) map.erase(entry);

    using testing::Pair;
    EXPECT_THAT(copy, ElementsAre(Pair("z", 5), Pair("m", 3), Pair("a", 4)));
    EXPECT_EQ(copy.Get("absent", -1), -1);
    EXPECT_THROW(map.at("z"), OutOfRangeError);
}

TEST_F(LifetimeTest, ArgumentsAreCheckedWhenRead) {
    const Args args{"text", 7, New<Cat>(), nullptr};
    EXPECT_EQ(args.Get<std::string>(0), "text");
    EXPECT_EQ(args.Get<Ref<Named>>(2)->Name(), "cat");
    EXPECT_FALSE(args.Get<Ref<Cat>>(3));
    EXPECT_EQ(args.GetOr(9, 5), 5);
    // The 7 is held as an int, and reading does not convert it, not even to a float.
    EXPECT_THROW(args.Get<float>(1), InvalidCastError);
    EXPECT_THROW(args.Get<int>(4), OutOfRangeError);
}

}  // namespace
}  // namespace base
