/*
 * Loads a whole room from a document whose walls hold content, and compares the resulting walls,
 * containers, ornaments and furniture, and the records exported from them, with that document. The
 * block index ties the three together: it is the position in BlockList, the key for Block and the
 * position in Exported. Updates change the room in place, so a slot is read again after each one,
 * because its wall may have given way to a container or the reverse. Further tests check the seat
 * markers on furniture that the room has loaded itself.
 */
#include <gmock/gmock.h>

#include "catalog/pavra_schema.pb.h"
#include "engine/scene/node.h"
#include "entity/entity.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/elements/block_builders.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/furniture_highlight_view.h"
#include "space/elements/room_test.h"
#include "space/elements/wall_ornament_builder.h"

namespace diorama {
namespace {

constexpr char kPhotoWall[] = "305734565580976201";
constexpr char kPraiseBoard[] = "305734565580976202";
constexpr char kMusicWall[] = "305734565580976203";

// Makes a new record on each call, so two walls with the same asset id do not share one.
Ref<SpaceWallOrnament> Ornament(const char* assetId) {
    const auto ornament = New<SpaceWallOrnament>();
    ornament->AssetId = assetId;
    return ornament;
}

/// The blocks of a ShellDocument(3) by their cell: index 3x + z.
Ref<SpaceBlockModel> BlockAt(const Ref<ZoneSpaceModel>& document, int x, int z) {
    // For example (1, 0) is block 3, (2, 0) is block 6 and (0, 1) is block 1. The factor 3 ties
    // this helper to documents with three blocks a side.
    return document->BlockList[3 * x + z];
}

/// Three blocks a side: a photo wall, a praise board and a music wall on the left walls, an
/// ordinary right wall whose record names an ornament, and a two-seat sofa.
Ref<ZoneSpaceModel> WallsDocument() {
    // Each call builds a new document, so a test can edit one and pass it to Update without
    // touching the one the room was loaded from.
    const auto document = test::ShellDocument(3);
    const auto photo = BlockAt(document, 0, 0)->LeftWall;
    // The asset id alone turns this wall record into a photo wall; it stays in the LeftWall field
    // like an ordinary one.
    photo->AssetId = kPhotoWall;
    photo->SetObjectId("photos");
    photo->ContainerConfig = SpaceWallContainerConfigModel{.title = "trips", .sortType = 1};
    BlockAt(document, 1, 0)->LeftWall->Ornament = Ornament(kPraiseBoard);
    BlockAt(document, 2, 0)->LeftWall->Ornament = Ornament(kMusicWall);
    BlockAt(document, 0, 1)->RightWall->Ornament = Ornament(kMusicWall);
    document->FurnitureList.push_back(test::Record("sofa", test::Props::Sofa, {20, 0, 20}));
    return document;
}

class WallsRoomTest : public test::RoomTest {
protected:
    // The collection spans the whole room, so ornaments are matched by their parent block.
    // Destroyed ones are skipped in case the collection still lists them.
    std::vector<Ref<CObject>> Ornaments(const Ref<CObject>& block) const {
        std::vector<Ref<CObject>> found;
        for (const auto& ornament :
             room.cso->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
            if (ornament->Parent() == block && !ornament->Destroyed()) found.push_back(ornament);
        }
        return found;
    }

    // Searches by the index component, so nothing depends on the collection's order. Null means
    // that no block has the index; a room of three blocks a side has 0 to 8.
    Ref<CObject> Block(int index) const {
        for (const auto& block : room.cso->GetCollection<BlockComponent>()->ObjectList()) {
            if (block->GetComp<IndexComponent>()->index() == index) return block;
        }
        return nullptr;
    }

    // The records come out in index order, so exported[i] belongs to BlockList[i] of the document.
    // The 9 is three times three blocks.
    std::vector<Ref<SpaceBlockModel>> Exported() const {
        std::vector<Ref<SpaceBlockModel>> blocks;
        for (int index = 0; index < 9; ++index)
            blocks.push_back(BlockBuilder::Export(Block(index)));
        return blocks;
    }
};

TEST_F(WallsRoomTest, WallsWithContentLoadAndSaveAsTheyCame) {
    const auto document = WallsDocument();
    LoadRoom(document);

    // The photo wall stands in for its wall, with the wall's ids, and shows pictures.
    const auto photoSlot = WallSlot(Block(0), true);
    // A slot holds either a wall or a container, so a photo wall leaves Wall() null.
    EXPECT_EQ(photoSlot->Wall(), nullptr);
    const auto photo = photoSlot->Container();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetComp<ObjectIdComponent>()->ObjId(), "photos");
    EXPECT_EQ(photo->GetComp<ContainerTypeDataComponent>()->Value(),
              ::Asset::ContainerWallType_PhotoWall);
    EXPECT_NE(photo->GetComp<SceneObjectComponent>()->SceneObj(), nullptr);
    // Both sides of block 0 share this origin, and the facing tells them apart: Z for the left
    // wall, X for the right one in the next test.
    EXPECT_EQ(photo->GetComp<SpacePlacementComponent>()->GetPlacement(),
              (FurniturePlacement{{0, 0, 0}, FaceDirection::FaceZ}));

    // Ornaments hang on left walls only; the ordinary right wall goes without its own.
    const auto kindOf = [](const Ref<CObject>& ornament) {
        return ornament->GetComp<WallOrnamentTypeComponent>()->Value();
    };
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(Ornaments(Block(3)).size(), 1);
    EXPECT_EQ(kindOf(Ornaments(Block(3))[0]), ::Asset::WallOrnamentType_Kuakua);
    ASSERT_EQ(Ornaments(Block(6)).size(), 1);
    EXPECT_EQ(kindOf(Ornaments(Block(6))[0]), ::Asset::WallOrnamentType_Music);
    EXPECT_TRUE(Ornaments(Block(1)).empty());
    EXPECT_TRUE(Ornaments(Block(0)).empty());

    // Every side saves as it came: the photo wall its built record, an empty side nothing.
    const auto exported = Exported();
    for (int index = 0; index < 9; ++index) {
        const auto& built = document->BlockList[index];
        SCOPED_TRACE(index);
        for (const bool isLeft : {true, false}) {
            const auto& before = isLeft ? built->LeftWall : built->RightWall;
            const auto& after = isLeft ? exported[index]->LeftWall : exported[index]->RightWall;
            // Asserted so that after can be dereferenced below: past this line both are null or
            // neither is.
            ASSERT_EQ(before == nullptr, after == nullptr);
            if (!before) continue;
            EXPECT_EQ(after->ObjectId(), before->ObjectId());
            EXPECT_EQ(after->AssetId, before->AssetId);
            EXPECT_EQ(after->ColorParam, before->ColorParam);
            // This covers a record with no object behind it: the right wall of block 1 names a
            // music wall that was never built, and the record still has to survive the save.
            EXPECT_EQ(after->Ornament, before->Ornament);
            EXPECT_EQ(after->ContainerConfig, before->ContainerConfig);
        }
    }
}

TEST_F(WallsRoomTest, ADiffTakesWallsAwayAndAddsContainersThatSaveAsTheyStand) {
    LoadRoom(WallsDocument());
    // Kept for an identity check after the update: furniture that the diff does not touch must
    // remain the same object, not an equal new one.
    const auto sofa = room.Furniture("sofa");

    // The right wall of block 1 loses its ornament's record and block 0's right wall becomes a
    // photo wall; block 2 loses its right wall, and the photo wall of block 0 goes back to a wall.
    const auto newer = WallsDocument();
    BlockAt(newer, 0, 1)->RightWall->Ornament = nullptr;
    const auto added = BlockAt(newer, 0, 0)->RightWall;
    added->AssetId = kPhotoWall;
    added->SetObjectId("more photos");
    BlockAt(newer, 0, 2)->RightWall = nullptr;
    BlockAt(newer, 0, 0)->LeftWall->AssetId = SpaceConst::DefaultLeftWall;
    // Fetched before the update, because afterwards the slot holds a plain wall and no longer
    // leads to the old container.
    const auto oldPhoto = WallSlot(Block(0), true)->Container();
    room.Update(newer);
    Settle();

    EXPECT_TRUE(oldPhoto->Destroyed());
    EXPECT_NE(WallSlot(Block(0), true)->Wall(), nullptr);
    const auto container = WallSlot(Block(0), false)->Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(WallSlot(Block(0), false)->Wall(), nullptr);
    EXPECT_EQ(container->GetComp<SpaceCSOContainerComponent>()->WallType(), 2);
    EXPECT_EQ(container->GetComp<SpacePlacementComponent>()->GetPlacement(),
              (FurniturePlacement{{0, 0, 0}, FaceDirection::FaceX}));
    EXPECT_TRUE(Ornaments(Block(1)).empty()) << "a diff builds no ornament";
    EXPECT_EQ(room.Furniture("sofa"), sofa);

    const auto exported = Exported();
    EXPECT_EQ(exported[0]->RightWall->AssetId, kPhotoWall);
    // The expected id is read from the live container and not from the record above, since export
    // follows the objects in the room.
    EXPECT_EQ(exported[0]->RightWall->ObjectId(), container->GetComp<ObjectIdComponent>()->ObjId());
    EXPECT_EQ(exported[0]->LeftWall->AssetId, SpaceConst::DefaultLeftWall);
    EXPECT_EQ(exported[2]->RightWall, nullptr) << "a removed wall stays removed";
    // The newer document changes just the right side of block 2. Its left side was empty from the
    // start, and export must not make up a wall for it.
    EXPECT_EQ(exported[2]->LeftWall, nullptr);

    // Back to the first document: the new container goes, the wall returns.
    room.Update(WallsDocument());
    Settle();
    // The Ref taken before this update keeps the object readable after it has left the slot.
    EXPECT_TRUE(container->Destroyed());
    EXPECT_NE(WallSlot(Block(0), true)->Container(), nullptr);
    EXPECT_NE(WallSlot(Block(0), false)->Wall(), nullptr);
    EXPECT_NE(WallSlot(Block(2), false)->Wall(), nullptr);
}

TEST_F(WallsRoomTest, TheSofaShowsItsSeatMarker) {
    LoadRoom(WallsDocument());
    const auto sofa = room.Furniture("sofa");
    // The test adds no view here: it has to come with the furniture as the room loads it.
    const auto highlight = sofa->GetView<FurnitureHighlightView>();
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(highlight->Object(), nullptr);
    const auto holder = [&](int seat) {
        // FindDeep searches below the direct children, so the check does not depend on how deep a
        // loaded model nests these nodes.
        return highlight->Object()->FindDeep("Traps")->Child(seat)->FindDeep("zuowei");
    };

    highlight->ShowSitPlace(1);
    RunFrames(10);
    ASSERT_EQ(holder(1)->ChildCount(), 1);
    EXPECT_TRUE(holder(1)->ActiveSelf());
    EXPECT_FALSE(holder(0)->ActiveSelf());
}

TEST_F(WallsRoomTest, EverySeatPropHoldsAMarkerForEachSeat) {
    const auto document = test::ShellDocument(2);
    const std::vector<std::pair<const char*, int>> seats = {{test::Props::Sofa, 2},
                                                            {test::Props::LongSofa, 3},
                                                            {test::Props::Armchair, 1},
                                                            {test::Props::Chair, 1},
                                                            {test::Props::RockingChair, 1}};
    for (int i = 0; i < std::ssize(seats); ++i) {
        // The index becomes the object id used for the lookup below. The positions form two
        // columns 6 apart: piece 0 stands at (2, 0, 2), piece 1 at (8, 0, 2) and piece 4 at (2, 0,
        // 14).
        document->FurnitureList.push_back(
            test::Record(std::to_string(i), seats[i].first, {2 + 6 * (i % 2), 0, 2 + 6 * (i / 2)}));
    }
    LoadRoom(document);
    for (int i = 0; i < std::ssize(seats); ++i) {
        SCOPED_TRACE(seats[i].first);
        const auto model =
            room.Furniture(std::to_string(i))->GetView<FurnitureHighlightView>()->Object();
        ASSERT_NE(model, nullptr);
        const auto traps = model->FindDeep("Traps");
        ASSERT_NE(traps, nullptr);
        // Has to stop the test on a mismatch, as the loop below reads a child for each expected
        // seat.
        ASSERT_EQ(traps->ChildCount(), seats[i].second);
        for (int seat = 0; seat < seats[i].second; ++seat) {
            // Seats are addressed by child position, so the order of the children has to agree
            // with the number in their names.
            EXPECT_EQ(traps->Child(seat)->Name(), fmt::format("Seat{}", seat));
            EXPECT_NE(traps->Child(seat)->FindDeep("zuowei"), nullptr);
        }
    }
}

}  // namespace
}  // namespace diorama
