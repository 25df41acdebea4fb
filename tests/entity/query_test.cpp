/*
 * Checks the ways to find things in an entity tree: live collections of descendants, unique keys,
 * components by class and contexts inherited from ancestors. Tests start from a zone with one
 * empty child, room, and add children that already carry their components when the helper returns.
 * They then change components or destroy entities and look again, since collections and keys have
 * to follow such changes. Entity lists taken from a collection are compared by order as well as by
 * content.
 */
#include "entity_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

struct Taken : CSODataComponent<> {};

class QueryTest : public EntityTest {
protected:
    template <class... Components>
    static Ref<CObject> ChildWith(const Ref<CObject>& parent) {
        return Child(parent, [](const Ref<CObject>& cso) { (cso->AddComp<Components>(), ...); });
    }

    static Ref<CObject> Keyed(const Ref<CObject>& parent, auto id) {
        return Child(parent, [=](const Ref<CObject>& cso) { cso->AddComp<Id>(id); });
    }

    // The order of declaration matters, as room is created under zone.
    Ref<CObject> zone = Root();
    Ref<CObject> room = Child(zone);
};

TEST_F(QueryTest, MatchersSelectAmongDescendants) {
    const auto rug = ChildWith<Marker>(zone);
    const auto chair = ChildWith<Marker, Taken>(room);
    const auto lamp = ChildWith<Level>(room);
    const auto members = [&](const CSOMatcher& matcher) {
        return zone->GetCollection(matcher)->ObjectList();
    };
    // A collection without a matcher holds all descendants, so a count of zero means that the
    // entity has no children.
    const auto isLeaf = [](const Ref<CObject>& cso) { return cso->GetCollection()->Count() == 0; };

    // Both children of zone come before the children of room, although chair and lamp hang under
    // the first of them.
    EXPECT_THAT(zone->GetCollection()->ObjectList(), ElementsAre(room, rug, chair, lamp));
    EXPECT_THAT(zone->GetCollection<Marker>()->ObjectList(), ElementsAre(rug, chair));
    // The flag limits the collection to direct children, so chair, which lies under room, is left
    // out.
    EXPECT_THAT(zone->GetCollection<Marker>(true)->ObjectList(), ElementsAre(rug));
    EXPECT_THAT(members(CSOMatcher().AnyOf<Taken, Level>()), ElementsAre(chair, lamp));
    // Room has no Marker but has children, while rug and chair are leaves with a Marker, so only
    // lamp passes both conditions.
    EXPECT_THAT(members(CSOMatcher().NoneOf<Marker>().Filter(isLeaf)), ElementsAre(lamp));

    // Equal questions share one collection. The order of the component types doesn't count, and
    // two matchers built from the same filter are equal as well.
    EXPECT_EQ((zone->GetCollection<Marker, Taken>()), (zone->GetCollection<Taken, Marker>()));
    EXPECT_EQ(zone->GetCollection(CSOMatcher().Filter(isLeaf)),
              zone->GetCollection(CSOMatcher().Filter(isLeaf)));
}

TEST_F(QueryTest, MembershipFollowsComponentsAndAFreedPlaceIsReused) {
    const auto free = zone->GetCollection(CSOMatcher().AllOf<Marker>().NoneOf<Taken>());
    const auto first = ChildWith<Marker>(room);
    const auto second = ChildWith<Marker>(room);
    const EntityList before = free->ObjectList();

    second->AddComp<Taken>();
    first->RemoveComp<Marker>();
    EXPECT_THAT(free->ObjectList(), ElementsAre(second));

    room->AddComp<Marker>();
    // Room takes the place that first gave up, so it stands ahead of second although it joined
    // later. The list taken earlier is a snapshot and still holds the old members.
    EXPECT_THAT(free->ObjectList(), ElementsAre(room, second));
    EXPECT_THAT(before, ElementsAre(first, second));
    EXPECT_THROW(before[2], OutOfRangeError);
}

TEST_F(QueryTest, ACollectionRelaysChangesOnlyWhileTheComponentIsAMembers) {
    const auto lamp = ChildWith<Level, Marker>(room);
    const auto level = lamp->GetComp<Level>();
    const auto lamps = zone->GetCollection(CSOMatcher().AnyOf<Level, Marker>());
    lamps->OnDirty += [&](const auto& owner, const auto& component) {
        Note("relayed {}", owner == lamp && component == level);
    };

    level->SetValue(1);
    // The change is relayed once, and the second frame shows that it isn't repeated.
    RunFrames(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("relayed true"));

    // The lamp stays a member through its Marker, yet the collection must let go of the removed
    // component. The test's own reference keeps that component alive for the check.
    lamp->RemoveComp(level);
    EXPECT_TRUE(lamps->Contains(lamp));
    EXPECT_TRUE(level->OnDirty.Empty());
}

TEST_F(QueryTest, AKeyIsItsClassAndIdAndIsFoundFromAnywhereInTheTree) {
    struct OtherId : Id {
        using Id::Id;
    };
    const auto byText = Keyed(room, "7");
    const auto byNumber = Keyed(zone, 7);
    // The same text under another class is another key, so this doesn't clash with byText. The
    // text "7" and the number 7 are separate keys too.
    room->AddComp<OtherId>("7");

    EXPECT_EQ(byNumber->GetChildByKey<Id>("7"), byText);
    EXPECT_EQ(byText->GetChildByKey<Id>(7), byNumber);
    EXPECT_EQ(zone->GetChildByKey<OtherId>("7"), room);
    // Keys belong to one tree, so a new root doesn't see them.
    EXPECT_FALSE(Root()->GetChildByKey<Id>(7));
    EXPECT_THAT([&] { byText->GetComp<Id>()->Id_int(); },
                ThrowsMessage<Error>("UniqKeyComponent: Id_int not set value"));

    byNumber->RemoveComp<Id>();
    // Destroying room also destroys byText below it, which must take the text key away.
    room->Destroy();
    EXPECT_FALSE(zone->GetChildByKey<Id>(7) || zone->GetChildByKey<Id>("7"));
}

TEST_F(QueryTest, ARejectedDuplicateDoesNotTakeTheKeyWithIt) {
    const auto original = Keyed(room, "sofa");

    EXPECT_THAT([&] { Keyed(zone, "sofa"); },
                ThrowsMessage<Error>("uniqkey global repeated : int_id :-1 :string_id_ sofa : "
                                     "type: diorama::Id"));
    // The rejected child still hangs under zone with its Id, and is the only direct child that has
    // one. Destroying it must not unregister the key, which belongs to the original under room.
    zone->GetCollection<Id>(true)->ObjectList()[0]->Destroy();

    EXPECT_EQ(zone->GetChildByKey<Id>("sofa"), original);
}

TEST_F(QueryTest, ComponentsGoByExactClassAndTheNearestContextWins) {
    struct Special : Marker {};
    struct Theme : CSOContextComponent<std::string> {};
    const auto chair = Child(room);
    const auto special = chair->AddComp<Special>();

    // GetComp wants the exact class, so a derived component is found only by the base class
    // lookup. Adding the same class twice throws, while GetOrAddComp returns the one that is
    // there.
    EXPECT_FALSE(chair->GetComp<Marker>());
    EXPECT_EQ(chair->GetCompByBaseClass<Marker>(), special);
    EXPECT_THAT([&] { chair->AddComp<Special>(); },
                ThrowsMessage<Error>(StartsWith("该类型的component已经存在：")));
    EXPECT_EQ(chair->GetOrAddComp<Special>(), special);

    zone->AddContext<Theme>()->SetValue("day");
    EXPECT_EQ(chair->GetContext<Theme>()->Value, "day");
    room->AddContext<Theme>()->SetValue("night");
    EXPECT_EQ(chair->GetContext<Theme>()->Value, "night");
}

template <int number>
struct Numbered : CSODataComponent<> {};

TEST_F(QueryTest, ManyComponentsStayFindableAsOthersComeAndGo) {
    [&]<int... n>(std::integer_sequence<int, n...>) {
        (room->AddComp<Numbered<n>>(), ...);
        ((n % 3 == 0 ? room->RemoveComp<Numbered<n>>() : void()), ...);
        EXPECT_TRUE(((room->HasComp<Numbered<n>>() == (n % 3 != 0)) && ...));
        (room->GetOrAddComp<Numbered<n>>(), ...);
        EXPECT_TRUE(room->HasComp<Numbered<n>...>());
    }(std::make_integer_sequence<int, 20>());
}

TEST_F(QueryTest, ADetachedHolderOfDataIsFreedWithItsLastReference) {
    // The entity's only reference is a temporary that ends with this statement. The component must
    // go with it, without an error for the missing Destroy.
    const Weak level = New<CObject>()->AddComp<Level>();
    EXPECT_FALSE(level);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace diorama
