/*
 * Pins down when a component counts as changed and how that news travels. Setting a value raises a
 * flag, and a frame's pass over an active root turns the flag into calls to the entity's dirty
 * listeners and then to the component's own subscribers. Lists bypass the flag and report at once,
 * dictionaries use it, and once values drop it when they are read early.
 */
#include <fmt/ranges.h>

#include "base/math.h"
#include "entity_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DirtyTest = EntityTest;

template <class... Values>
struct Holder : CSODirtyComponent<Values...> {};

/// Whether setting `second` over `first` flags the component.
template <class T>
bool Flags(T first, T second) {
    const auto holder = New<Holder<T>>();
    holder->SetValue(first);
    // Clears the flag raised by the first value, so the result depends on the second alone.
    holder->ForceDirtyNotice();
    holder->SetValue(second);
    return holder->IsDirty();
}

TEST_F(DirtyTest, OnlyARealChangeSetsTheFlag) {
    const auto object = New<Marker>();
    EXPECT_FALSE(Flags(3, 3));
    // NAN differs from itself under ==, yet setting it again must not count as a change.
    EXPECT_FALSE(Flags(NAN, NAN));
    EXPECT_FALSE(Flags<std::string>("a", "a"));
    EXPECT_FALSE(Flags<std::optional<std::string>>("", ""));
    EXPECT_FALSE(Flags(object, object));
    EXPECT_TRUE(Flags(object, New<Marker>()));
    // The comparison has no tolerance: a difference in the last digits is a change.
    EXPECT_TRUE(Flags(glm::vec3(1), glm::vec3(1, 1, 1.000001f)));
    // Null over null, an empty optional over an empty one and a vector over its equal all raise
    // the flag.
    EXPECT_TRUE(Flags<Ref<Marker>>(nullptr, nullptr));
    EXPECT_TRUE(Flags<std::optional<int>>({}, {}));
    EXPECT_TRUE(Flags<std::vector<int>>({1}, {1}));

    const auto text = New<Holder<std::string>>();
    text->SetValue("");
    EXPECT_TRUE(text->IsDirty());

    const auto pair = New<Holder<int, int>>();
    pair->SetValue(1, 2);
    // Giving fewer values than the component holds resets the rest: the 2 becomes 0.
    pair->SetValue(5);
    EXPECT_THAT(pair->ToString(), testing::EndsWith(":5 , 0"));
}

TEST_F(DirtyTest, ListenersHearBeforeSubscribersAndAFailureStopsNobody) {
    const auto cso = Child(Root());
    // As the notes below show, type 1 comes with an addition, 2 with a removal and 3 with a change
    // of value.
    cso->AddDirtyListener(DirtyMatcher::AnyOf<Holder<bool>, Level>(),
                          [&](DirtyComponents components, DirtyType type) {
                              Note("{} of {}, attached {}", static_cast<int>(type),
                                   components.size(), cso->HasComp(components[0]->Type()));
                          });
    const auto flag = cso->AddComp<Holder<bool>>();
    const auto level = cso->AddComp<Level>();
    level->OnDirty += [](const auto&) { throw Error("bad subscriber"); };
    level->OnDirty += [&](const auto&) {
        Note("level {}", level->Value());
        // Changing the value inside its own notice brings one more notice. The second one sets 2
        // over 2, which is no change, so the exchange ends there.
        level->SetValue(2);
    };
    level->OnRemoved += [](const auto&) { Note("removed"); };
    EXPECT_THAT(TakeNotes(), ElementsAre("1 of 1, attached true", "1 of 1, attached true"));

    flag->SetValue(true);
    level->SetValue(1);
    RunFrames(3);
    // Both changes reach the listener as one batch of two, before the level's subscribers. The
    // throwing subscriber fails once in each pass and the next one still runs.
    EXPECT_THAT(TakeNotes(), ElementsAre("3 of 2, attached true", "level 1",
                                         "3 of 1, attached true", "level 2"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Error: bad subscriber", "Error: bad subscriber"));

    // The listener hears of a removal after OnRemoved, while the component can still be found on
    // the entity.
    cso->RemoveComp<Level>();
    EXPECT_THAT(TakeNotes(), ElementsAre("removed", "2 of 1, attached true"));
}

TEST_F(DirtyTest, AChangeWaitsForItsRootToBeActiveEvenIfMadeBeforeTheAdding) {
    const auto root = CSO::Create("root");
    const auto level = New<Level>();
    level->SetValue(1);
    level->OnDirty += [](const auto&) { Note("dirty"); };
    Child(Child(root))->AddComp(level);

    // The root is not active yet, so the flag raised before the adding stays up instead of being
    // lost.
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    root->Active(true);
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("dirty"));
}

TEST_F(DirtyTest, AListReportsItsElementsAtOnceAndNeverByTheFlag) {
    struct Numbers : CSOListDirtyComponent<int> {};
    const auto list = New<Numbers>();
    list->ValueNotify += [](ValueDirtyType type, const std::vector<int>& items) {
        Note("{}{}", type == ValueDirtyType::Add ? '+' : '-', items);
    };

    // The list goes from [1, 2] to [3, 1, 2], then [3, 1, 2, 4] and [3, 1, 4]. Removing the absent
    // 9 is still reported, Update(1) is not, and index 4 lies past the end of three elements.
    list->AddRange({1, 2});
    list->Insert(3, 0);
    list->Add(4);
    list->Remove(2);
    list->Remove(9);
    list->Update(1);
    EXPECT_THROW(list->Insert(5, 4), OutOfRangeError);

    EXPECT_THAT(TakeNotes(), ElementsAre("+[1, 2]", "+[3]", "+[4]", "-[2]", "-[9]"));
    EXPECT_THAT(list->Value(), ElementsAre(3, 1, 4));
    EXPECT_FALSE(list->IsDirty());
}

TEST_F(DirtyTest, ADictionaryReportsByTheFlag) {
    struct Scores : CSODictionaryDirtyComponent<std::string, int> {};
    const auto scores = New<Scores>();
    // Reads the flag and clears it, so each check covers only the calls since the one before.
    const auto takeFlag = [&] {
        const bool flagged = scores->IsDirty();
        scores->ForceDirtyNotice();
        return flagged;
    };

    scores->Update("a", 1);
    EXPECT_TRUE(takeFlag());
    scores->Update("a", 1);
    EXPECT_THROW(scores->Add("a", 2), Error);
    EXPECT_FALSE(takeFlag());
    // Removing a key that is absent raises the flag all the same, unlike an update to an equal
    // value.
    scores->Remove("absent");
    EXPECT_TRUE(takeFlag());
    EXPECT_EQ(scores->Value().at("a"), 1);
}

TEST_F(DirtyTest, AOnceValueIsReadOnceAndReadingItCancelsTheNotice) {
    struct Signal : CSOOnceComponent<int> {
        // The argument is what a read returns when no value is waiting.
        Signal() : CSOOnceComponent(-1) {}
    };
    const auto signal = Root()->AddComp<Signal>();
    signal->OnDirty += [](const auto&) { Note("dirty"); };

    // Reading before the frame takes both the value and its pending notice. Left unread, as the 2
    // below, the value outlives the notice until somebody takes it.
    signal->SetOnceValue(1);
    EXPECT_EQ(signal->TakeOnceValue(), 1);
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), IsEmpty());

    signal->SetOnceValue(2);
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("dirty"));
    EXPECT_EQ(signal->TakeOnceValue(), 2);
    EXPECT_EQ(signal->TakeOnceValue(), -1);
}

}  // namespace
}  // namespace diorama
