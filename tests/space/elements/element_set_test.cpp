/*
 * Checks how a room document becomes furniture entities and how a second document changes a room
 * already built. Room wraps records in a shell document, LoadRoom builds from it, and room.Update
 * applies the next document to the same room. Tests then look pieces up by id and ask the grid
 * whether it holds them. The last test compares a room updated between two RandomRoom documents
 * with one loaded fresh from the second.
 */
#include <random>

#include "entity/entity.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_evt.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/furniture_view.h"
#include "space/elements/gift_components.h"
#include "space/elements/room_test.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

using test::Record;
namespace Props = test::Props;

class ElementSetTest : public test::RoomTest {
protected:
    static Ref<ZoneSpaceModel> Room(std::vector<Ref<SpaceFurnitureModel>> furniture) {
        const auto document = test::ShellDocument(2);
        for (auto& record : furniture) document->FurnitureList.push_back(std::move(record));
        return document;
    }

    // False both when the room has no such furniture and when its grid space does not hold the id,
    // so a piece that exists but stands off the grid fails here too.
    bool OnGrid(std::string_view id) const {
        const auto furniture = room.Furniture(id);
        return furniture && room.cso->GetAbility<SpaceGridAbility>()->GetSpace(furniture)->Have(id);
    }
};

TEST_F(ElementSetTest, LinksWhatStandsOnWhatWhateverTheOrder) {
    bool blocksLoaded = false;
    // Added before LoadRoom: the flag is checked right after the load, and an event sent earlier
    // would be missed.
    room.cso->AddEvtListener(CSOSpaceEvt::blocksLoaded,
                             [&blocksLoaded](int, const Args&) { blocksLoaded = true; });
    // The vase is listed before the side table it stands on, so a link made while going down the
    // list would find no parent yet.
    LoadRoom(Room(
        {Record("vase", Props::Vase, {4, 2, 4}), Record("side", Props::SideTable, {4, 0, 4})}));
    EXPECT_TRUE(blocksLoaded);
    const auto relation = room.Furniture("vase")->GetComp<FurnitureRelationComponet>();
    EXPECT_EQ(relation->Parent(), room.Furniture("side"));
    EXPECT_TRUE(OnGrid("vase"));
    EXPECT_TRUE(OnGrid("side"));
}

TEST_F(ElementSetTest, AnUnknownAssetStillGivesTheRestOfTheRoom) {
    LoadRoom(Room({Record("stray", "999999999999999999", {4, 0, 4}),
                   Record("sofa", Props::Sofa, {8, 0, 0})}));
    ASSERT_TRUE(room.Furniture("sofa"));
    EXPECT_TRUE(room.Furniture("sofa")->GetView<FurnitureViewComponent>()->Root());
    EXPECT_TRUE(room.Furniture("stray"));
}

TEST_F(ElementSetTest, AGiftThatBecameFurnitureMakesWayForIt) {
    // Shares nothing with the record below but the gift id, so that id has to tie the two
    // together.
    const auto gift = CSO::CreateWithParent(room.cso, "gift box");
    gift->AddComp<GiftIdComponent>("g1");
    auto record = Record("present", Props::Cube, {4, 0, 4});
    record->GiftId = "g1";
    LoadRoom(Room({record}));
    EXPECT_TRUE(gift->Destroyed());
    EXPECT_EQ(room.Furniture("present")->GetComp<GiftIdComponent>()->GiftID(), "g1");
}

TEST_F(ElementSetTest, OneMovesOntoTheSpotAnotherLeftInEitherOrder) {
    for (const bool moverFirst : {true, false}) {
        LoadRoom(Room({Record("a", Props::Cube, {0, 0, 0}), Record("b", Props::Cube, {8, 0, 8})}));
        // Cell (8, 0, 8) is still b's when a comes first, so an update that laid pieces down one
        // at a time would find it taken.
        auto a = Record("a", Props::Cube, {8, 0, 8});
        auto b = Record("b", Props::Cube, {20, 0, 20});
        room.Update(moverFirst ? Room({a, b}) : Room({b, a}));
        EXPECT_TRUE(OnGrid("a")) << moverFirst;
        EXPECT_TRUE(OnGrid("b")) << moverFirst;
        EXPECT_EQ(room.Furniture("a")->GetComp<SpacePlacementComponent>()->Pos(),
                  Vector3Int(8, 0, 8));
        // Both passes use one room, so it is emptied before the second load.
        for (const auto& child :
             room.cso->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
            child->Destroy();
        }
    }
}

TEST_F(ElementSetTest, AnAbsentTableGoesWithItsLamp) {
    LoadRoom(Room({Record("table", Props::DiningTable, {8, 0, 8}),
                   Record("lamp", Props::TableLamp, {8, 3, 8}),
                   Record("sofa", Props::Sofa, {8, 0, 0})}));
    std::vector<float> unloads;
    Messenger::AddListener<float>(MsgType::AssetUnloadEvent,
                                  [&unloads](float delay) { unloads.push_back(delay); });
    room.Update(Room({Record("sofa", Props::Sofa, {8, 0, 0})}));
    EXPECT_FALSE(room.Furniture("table"));
    EXPECT_FALSE(room.Furniture("lamp"));
    EXPECT_TRUE(OnGrid("sofa"));
    // Two pieces go, yet the whole update sends one event, with a delay of 5.
    EXPECT_EQ(unloads, std::vector<float>{5.0f});
}

/// A random document of sample props, some stacked, some clashing, some off the room.
Ref<ZoneSpaceModel> RandomRoom(std::mt19937& random, int count) {
    static constexpr const char* kProps[] = {Props::Cube,      Props::Pouf, Props::SideTable,
                                             Props::Vase,      Props::Rug,  Props::DiningTable,
                                             Props::TableLamp, Props::Sofa};
    const auto document = test::ShellDocument(2);
    std::uniform_int_distribution<int> cell(-2, 30);
    std::uniform_int_distribution<int> height(0, 3);
    std::uniform_int_distribution<int> kind(0, std::size(kProps) - 1);
    // With a count of 24 the ids run from 0 to 48, so two documents can share some ids and differ
    // in others, which gives an update pieces to move, add and remove.
    std::uniform_int_distribution<int> id(0, count * 2);
    std::uniform_int_distribution<int> turn(0, 3);
    std::set<int> used;
    for (int i = 0; i < count; ++i) {
        const int n = id(random);
        // A repeated number is dropped, not drawn again: ids stay unique in a document, which may
        // then hold fewer than count pieces.
        if (!used.insert(n).second) continue;
        document->FurnitureList.push_back(
            Record("f" + std::to_string(n), kProps[kind(random)],
                   {cell(random), height(random) == 3 ? 2 : 0, cell(random)}, FaceDirection::FaceY,
                   static_cast<ObjRotation>(turn(random) * 90)));
    }
    return document;
}

TEST_F(ElementSetTest, ADiffLeavesTheRoomThatAFreshLoadWouldBuild) {
    // The fixed seed lets a failed round be repeated on the same build.
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        const auto before = RandomRoom(random, 24);
        const auto after = RandomRoom(random, 24);
        test::FurnishedRoom diffed;
        diffed.Load(before);
        diffed.Update(after);
        test::FurnishedRoom fresh;
        fresh.Load(after);
        EXPECT_EQ(diffed.Layout(), fresh.Layout()) << "round " << round;
    }
}

}  // namespace
}  // namespace diorama
