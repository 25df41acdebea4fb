/*
 * Exercises a factory that builds zones, parks hidden ones in a pool and lists those in use, keyed
 * by builder type and space id. PreCreateSpace parks a zone, GetSpaceCObjectFromStack takes it
 * out, and RegisterCurrentSpace puts it in use; from there BackToPool parks it again, while
 * BackDestroySpace or Release destroys it. GetOrCreateSpace is a separate route that remembers one
 * latest zone and passes the pool by. Stub builders count their builds in a shared counter, and
 * time is advanced between parkings because trimming goes by age.
 */
#include <limits>

#include "engine/scene/node.h"
#include "entity/entity.h"
#include "kit/timer_utility.h"
#include "space/document/element_components.h"
#include "space/elements/space_factory_ability.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using Factory = SpaceFactoryAbilityComponent;

/// The argument that a zone was last built or refreshed with.
struct Visit : CSODataComponent<std::string> {};

// Tests name the builders by type and hold no instance of them, so the count lives outside. The
// fixture's constructor resets it, which keeps one test's builds out of the next.
int builds = 0;

/// Stands for the personal zone's builder: it marks pre-loading, and takes new data on refresh.
struct RoomZoneBuilder : ICSOBuilder {
    void OnBuild(const Ref<CObject>& cso, const Args& args) override {
        ++builds;
        cso->AddComp<SpacePreLoadComponent>();
        // Many tests pass no arguments, so the first one is read with a default rather than
        // required.
        cso->AddComp<Visit>()->Value = args.GetOr<std::string>(0);
    }
    // Refreshing leaves the build counter alone, so a reused zone shows as new data with the same
    // count.
    void OnRefresh(const Ref<CObject>& cso, const Args& args) override {
        cso->GetComp<Visit>()->Value = args.GetOr<std::string>(0);
    }
};

// Adds no components and has no refresh, and so covers a zone type without the pre-load flag.
struct HiveZoneBuilder : ICSOBuilder {
    void OnBuild(const Ref<CObject>& /*cso*/, const Args& /*args*/) override { ++builds; }
};

class ZoneFactoryTest : public test::EngineTest {
protected:
    ZoneFactoryTest() { builds = 0; }

    // Visibility is separate from Activated(): a pre-created zone is activated and not shown, so
    // tests check the two independently.
    static bool Shown(const Ref<CObject>& zone) { return zone->Transform()->ActiveSelf(); }

    /// Parks a zone of another user, a second later than the last.
    Ref<CObject> Park(const std::string& spaceId, bool isMe = false) {
        // Moving the clock first gives each zone its own creation time, which the trimming test
        // needs to tell old from new.
        RunSeconds(1);
        return factory->PreCreateSpace<RoomZoneBuilder>(spaceId, isMe, {});
    }

    /// Takes a parked zone out and registers it in use.
    Factory::SpaceData Use(const std::string& spaceId) {
        // The id has to be parked beforehand, since the record is dereferenced below. Taking out
        // and registering are two steps in the factory, and this helper joins them.
        const auto space = factory->GetSpaceCObjectFromStack<RoomZoneBuilder>(spaceId, false, {});
        EXPECT_TRUE(space);
        factory->RegisterCurrentSpace<RoomZoneBuilder>(*space);
        return *space;
    }

    Ref<CObject> root = CSO::Create("root");
    Ref<Factory> factory = root->AddAbility<Factory>();
};

TEST_F(ZoneFactoryTest, EachVisitBuildsAFreshInactiveZoneAndDestroysItOnLeaving) {
    const auto parked = Park("1001");

    const auto first = factory->GetOrCreateSpace<RoomZoneBuilder>("1001", true, {std::string("a")});
    EXPECT_NE(first, parked);  // The pool is not consulted.
    EXPECT_EQ(first->Name(), "1001_RoomZoneBuilder");
    EXPECT_FALSE(first->Activated());
    EXPECT_EQ(first->GetComp<Visit>()->Value, "a");
    EXPECT_EQ(factory->GetCurrentLatestSpace<RoomZoneBuilder>(), first);
    // The latest zone is kept apart from the in-use list, so GetOrCreateSpace leaves that list
    // unset.
    EXPECT_FALSE(factory->GetCurrentSpaces<RoomZoneBuilder>());

    first->Active(true);
    // The id is not compared: leaving destroys whichever zone of this builder type is the latest.
    factory->BackToDestory<RoomZoneBuilder>("some other id");
    EXPECT_TRUE(first->Destroyed());
    EXPECT_FALSE(factory->GetCurrentLatestSpace<RoomZoneBuilder>());
    factory->BackToDestory<RoomZoneBuilder>("1001");  // Nothing is remembered: nothing happens.

    const auto second = factory->GetOrCreateSpace<RoomZoneBuilder>("1001", true, {});
    EXPECT_NE(second, first);
    // The name is made of the id and the builder type, so two different zones can carry the same
    // one.
    EXPECT_EQ(second->Name(), first->Name());
    EXPECT_FALSE(parked->Destroying());
    EXPECT_EQ(factory->GetPoolCount(), 1);

    // Asked again without leaving, the factory forgets the earlier zone but leaves it alive.
    const auto third = factory->GetOrCreateSpace<RoomZoneBuilder>("1001", true, {});
    factory->BackToDestory<RoomZoneBuilder>("1001");
    EXPECT_TRUE(third->Destroyed());
    EXPECT_FALSE(second->Destroying());
}

TEST_F(ZoneFactoryTest, PreCreationParksALoadingHiddenZoneOnce) {
    EXPECT_FALSE(factory->HasSpace<RoomZoneBuilder>("7"));

    const auto zone = factory->PreCreateSpace<RoomZoneBuilder>("7", false, {std::string("pre")});
    EXPECT_TRUE(zone->Activated());
    EXPECT_FALSE(Shown(zone));
    EXPECT_TRUE(zone->GetComp<SpacePreLoadComponent>()->Value);
    EXPECT_TRUE(factory->HasSpace<RoomZoneBuilder>("7"));
    EXPECT_EQ(factory->GetSpaceFromPool<RoomZoneBuilder>("7"), zone);
    EXPECT_TRUE(factory->HasSpace<RoomZoneBuilder>("7"));  // Looking leaves it parked.

    // The id is already parked, so the call returns nothing and builds nothing; the different isMe
    // value makes no difference.
    EXPECT_FALSE(factory->PreCreateSpace<RoomZoneBuilder>("7", true, {}));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(factory->GetPoolCount(), 1);

    // A builder without the pre-load flag is parked all the same.
    EXPECT_TRUE(factory->PreCreateSpace<HiveZoneBuilder>("7", false, {}));
    EXPECT_EQ(factory->GetPoolCount(), 2);
}

TEST_F(ZoneFactoryTest, TakeOutShowsRefreshesAndRestampsTheRecord) {
    const auto zone = Park("7");
    // Read right after parking, before the clock moves, so it equals the stamp the zone was parked
    // with.
    const auto parkedAt = TimerUtility::GetTimeStamp();
    RunSeconds(2);

    const auto space =
        factory->GetSpaceCObjectFromStack<RoomZoneBuilder>("7", false, {std::string("back")});
    ASSERT_TRUE(space);
    EXPECT_EQ(space->spaceCObject, zone);
    EXPECT_EQ(space->type, &TypeOf<RoomZoneBuilder>());
    EXPECT_EQ(space->spaceId, "7");
    // Taking out stamps the record anew: two seconds add 2000, as time stamps count milliseconds.
    EXPECT_EQ(space->createTime, parkedAt + 2000);
    EXPECT_TRUE(Shown(zone));
    EXPECT_EQ(zone->GetComp<Visit>()->Value, "back");
    EXPECT_FALSE(factory->HasSpace<RoomZoneBuilder>("7"));
    EXPECT_EQ(builds, 1);
    // Not in use until the caller says so.
    EXPECT_FALSE(factory->GetCurrentSpaces<RoomZoneBuilder>());

    // The first call removed the zone from the pool, so a second one finds nothing. The other
    // builder type never had a zone under this id.
    EXPECT_FALSE(factory->GetSpaceCObjectFromStack<RoomZoneBuilder>("7", false, {}));
    EXPECT_FALSE(factory->GetSpaceCObjectFromStack<HiveZoneBuilder>("7", false, {}));

    Park("8");
    // With isMe true the stamp is the largest 64-bit value instead of the clock, so such a record
    // never counts as older than one stamped by time.
    EXPECT_EQ(factory->GetSpaceCObjectFromStack<RoomZoneBuilder>("8", true, {})->createTime,
              std::numeric_limits<std::int64_t>::max());
}

TEST_F(ZoneFactoryTest, BackToPoolParksTheZoneInUseWhereBackDestroySpaceDestroysIt) {
    Park("1");
    Park("2");
    const auto one = Use("1").spaceCObject;
    const auto two = Use("2");
    ASSERT_EQ(factory->GetCurrentSpaces<RoomZoneBuilder>()->size(), 2u);
    EXPECT_EQ(factory->GetPoolCount(), 0);

    factory->BackToPool<RoomZoneBuilder>("1");
    EXPECT_TRUE(factory->HasSpace<RoomZoneBuilder>("1"));
    EXPECT_FALSE(Shown(one));
    // BackToPool stops the zone as well as hiding it, whereas one parked by PreCreateSpace stays
    // activated.
    EXPECT_FALSE(one->Activated());

    // The record and the flag do not matter: the one registered under the id goes.
    factory->BackDestroySpace<RoomZoneBuilder>("2", std::nullopt, true);
    EXPECT_TRUE(two.spaceCObject->Destroyed());
    EXPECT_FALSE(factory->HasSpace<RoomZoneBuilder>("2"));
    EXPECT_FALSE(one->Destroying());

    // The in-use list of a type that had one stays, empty.
    const auto current = factory->GetCurrentSpaces<RoomZoneBuilder>();
    // An empty list and no list differ: a type that never had a zone registered gives nothing at
    // all.
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->empty());

    // Handing over the record does not help: the lookup covers zones in use, and zone 1 went back
    // to the pool above.
    factory->BackDestroySpace<RoomZoneBuilder>("1", Factory::SpaceData{one}, false);
    EXPECT_FALSE(one->Destroying());  // Parked, not in use.
}

TEST_F(ZoneFactoryTest, BackToPoolOfAParkedZoneOnlyStopsIt) {
    const auto zone = Park("1");
    factory->BackToPool<RoomZoneBuilder>("1");
    // The zone was activated by its pre-creation, so this shows that the call reached it though it
    // was not in use.
    EXPECT_FALSE(zone->Activated());
    EXPECT_TRUE(factory->HasSpace<RoomZoneBuilder>("1"));

    // Neither an unknown id nor a known id under another builder type has a zone to park, so the
    // pool stays at one.
    factory->BackToPool<RoomZoneBuilder>("unknown");
    factory->BackToPool<HiveZoneBuilder>("1");
    EXPECT_EQ(factory->GetPoolCount(), 1);
}

TEST_F(ZoneFactoryTest, BackSpaceKeepsTheFirstParkedRecordOfAnId) {
    // The static call builds a record without parking or registering it, so the pool still counts
    // 0 below.
    const auto first = Factory::CreateSpaceCObject<RoomZoneBuilder>("3", false, {});
    const auto second = Factory::CreateSpaceCObject<RoomZoneBuilder>("3", false, {});
    first.spaceCObject->Active(true);

    // Without a record there is nothing to park, whatever the flag says.
    factory->BackSpace<RoomZoneBuilder>("3", std::nullopt, true);
    EXPECT_EQ(factory->GetPoolCount(), 0);

    factory->BackSpace<RoomZoneBuilder>("3", first, false);
    factory->BackSpace<RoomZoneBuilder>("3", second, true);
    EXPECT_EQ(factory->GetSpaceFromPool<RoomZoneBuilder>("3"), first.spaceCObject);
    EXPECT_EQ(factory->GetPoolCount(), 1);
    // Unlike BackToPool, BackSpace leaves the zone activated.
    EXPECT_TRUE(first.spaceCObject->Activated());
    EXPECT_FALSE(Shown(second.spaceCObject));  // Hidden, though not parked.
}

TEST_F(ZoneFactoryTest, BuilderTypesKeepTheirZonesApart) {
    const auto room = Park("5");
    const auto hive = factory->PreCreateSpace<HiveZoneBuilder>("5", false, {});
    EXPECT_EQ(hive->Name(), "5_HiveZoneBuilder");
    EXPECT_EQ(factory->GetPoolCount(), 2);

    Use("5");
    EXPECT_FALSE(factory->GetCurrentSpaces<HiveZoneBuilder>());
    // Taking out and registering the other type's zone under the same id must leave this one
    // parked.
    EXPECT_TRUE(factory->HasSpace<HiveZoneBuilder>("5"));

    factory->Release<HiveZoneBuilder>("5");
    EXPECT_TRUE(hive->Destroyed());
    EXPECT_FALSE(room->Destroying());
    EXPECT_EQ(factory->GetCurrentSpaces<RoomZoneBuilder>()->size(), 1u);
}

TEST_F(ZoneFactoryTest, ReleaseTakesTheParkedZoneElseTheOneInUse) {
    // Parking comes before registering, because parking an id takes it out of use; the other order
    // would leave one zone known instead of two.
    const auto parked = Park("1");
    const auto inUse = Factory::CreateSpaceCObject<RoomZoneBuilder>("1", false, {});
    factory->RegisterCurrentSpace<RoomZoneBuilder>(inUse);

    factory->Release<RoomZoneBuilder>("1");
    EXPECT_TRUE(parked->Destroyed());
    EXPECT_FALSE(inUse.spaceCObject->Destroying());
    // The pool has nothing under the id any more, so this second call reaches the zone in use.
    factory->Release<RoomZoneBuilder>("1");
    EXPECT_TRUE(inUse.spaceCObject->Destroyed());
    EXPECT_TRUE(factory->GetCurrentSpaces<RoomZoneBuilder>()->empty());
    factory->Release<RoomZoneBuilder>("1");  // Nothing left under it.

    const auto other = Park("2");
    const auto third = Park("3");
    Use("3");
    factory->ReleaseAll();
    EXPECT_TRUE(other->Destroyed());
    EXPECT_TRUE(third->Destroyed());
    EXPECT_EQ(factory->GetPoolCount(), 0);
    // ReleaseAll drops the lists themselves, where releasing the last zone by id left an empty
    // one.
    EXPECT_FALSE(factory->GetCurrentSpaces<RoomZoneBuilder>());
}

TEST_F(ZoneFactoryTest, ParkingAnIdTakesItOutOfUse) {
    Park("1");
    const auto inUse = Use("1").spaceCObject;
    // Parking a second zone drops the first from the in-use list without destroying it, so the
    // test's own Ref is what still leads to it.
    const auto parked = Park("1");

    EXPECT_TRUE(factory->GetCurrentSpaces<RoomZoneBuilder>()->empty());
    factory->BackToPool<RoomZoneBuilder>("1");  // Stops the parked one; the other is not known.
    EXPECT_FALSE(parked->Activated());
    EXPECT_TRUE(inUse->Activated());
}

TEST_F(ZoneFactoryTest, TrimDropsTheOldestZonesOfOthersDownToTwo) {
    struct Case {
        int others;
        int destroyed;
    };
    // The user's own zone counts towards the two that stay, leaving room for one other. With three
    // others the pool goes from 4 to 2 and loses zones 0 and 1; with five it goes from 6 to 2 and
    // loses 0 to 3.
    for (const auto [others, destroyed] : {Case{1, 0}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE(others);
        // Parked first, this zone would be the oldest by the clock; being the user's own is what
        // keeps it.
        const auto mine = Park("me", true);
        std::vector<Ref<CObject>> zones;
        for (int i = 0; i < others; ++i) zones.push_back(Park(std::to_string(i)));

        factory->TryUnloadSpace();
        EXPECT_EQ(factory->GetPoolCount(), std::min(others + 1, 2));
        EXPECT_FALSE(mine->Destroying());
        // Zones were parked in index order, so the lowest indexes are the oldest and have to go
        // first.
        for (int i = 0; i < others; ++i) EXPECT_EQ(zones[i]->Destroyed(), i < destroyed);
        // Clears the pool for the next round: "me" and "0" are parked again there, and
        // pre-creating a parked id returns nothing.
        factory->ReleaseAll();
    }
}

TEST_F(ZoneFactoryTest, ZonesDestroyedElsewhereReadAsGone) {
    const auto parked = Park("1");
    Park("2");
    const auto inUse = Use("2").spaceCObject;
    // Both are destroyed behind the factory's back, one parked and one in use, so each kind of
    // lookup has to notice a dead zone itself.
    parked->Destroy();
    inUse->Destroy();

    EXPECT_FALSE(factory->HasSpace<RoomZoneBuilder>("1"));
    EXPECT_FALSE(factory->GetSpaceFromPool<RoomZoneBuilder>("1"));
    EXPECT_EQ(factory->GetPoolCount(), 0);
    EXPECT_FALSE(factory->GetSpaceCObjectFromStack<RoomZoneBuilder>("1", false, {}));
    EXPECT_TRUE(factory->GetCurrentSpaces<RoomZoneBuilder>()->empty());

    // The zone registered under this id is dead, and returning it must not put a dead object into
    // the pool.
    factory->BackToPool<RoomZoneBuilder>("2");
    EXPECT_FALSE(factory->HasSpace<RoomZoneBuilder>("2"));

    // A new zone may be parked under the id of a dead one.
    const auto fresh = factory->PreCreateSpace<RoomZoneBuilder>("1", false, {});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(factory->GetSpaceFromPool<RoomZoneBuilder>("1"), fresh);
}

}  // namespace
}  // namespace diorama
