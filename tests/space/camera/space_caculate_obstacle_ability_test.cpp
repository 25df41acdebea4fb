/*
 * Checks how the ability finds what stands in a box around a chair, and how it hides and shows
 * what it found. The fixture furnishes a room and lets frames run; the tests then either read the
 * entities and shell pieces that the box search returns, or let CaculateBundingBlocks store both
 * in the ability. Hiding and showing work on that stored set, so it has to be filled first, and it
 * lasts through both until ClearBlocksCache.
 */
#include "space/camera/space_caculate_obstacle_ability.h"

#include <algorithm>

#include "engine/physics/colliders.h"
#include "engine/scene/layers.h"
#include "entity/entity.h"
#include "entity/linker.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/room_test.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/avatar_components.h"

namespace diorama {
namespace {

namespace Props = test::Props;
using test::Record;

/// A room of two by two blocks with walls along its low sides: a target chair in the first block,
/// a sofa, a pouf dressed up as a container and an avatar around it.
class ObstacleTest : public test::RoomTest {
protected:
    ObstacleTest() {
        room.cso->AddView<SpacePlaceableObjSyncView>();
        LoadRoom(test::ShellDocument(2));
        obstacles = room.cso->AddAbility<SpaceCaculateObstacleAbility>();
        const auto furniture = room.cso->GetAbility<SpaceFurnitureAbility>();
        chair = furniture->LoadFurniture<FurnitureBuilder>(Record("chair", Props::Chair, {6, 0, 6}),
                                                           false);
        sofa = furniture->LoadFurniture<FurnitureBuilder>(Record("sofa", Props::Sofa, {1, 0, 1}),
                                                          false);
        container = furniture->LoadFurniture<FurnitureBuilder>(
            Record("container", Props::Pouf, {10, 0, 2}), false);
        Settle();
        // Added only after the pouf has loaded and settled like the other furniture, so this
        // component, not the way it was loaded, sets it apart from the sofa.
        container->AddComp<SpaceCSOContainerComponent>();
        avatar = Avatar("room_9", {1.5f, 0, 2.5f});
        RunFrames(2);
    }

    /// An avatar as the box sees one: its root, and a tagged collider on the players' layer.
    Ref<CObject> Avatar(const std::string& key, const Vector3& at) {
        const auto entity = CSO::CreateWithParent(room.cso, "avatar");
        entity->AddComp<AvatarUserIdComponent>(key);
        entity->AddComp<SpaceCSOAvatarComponent>();
        const auto root = engine::Node::Create("root", entity->Transform());
        root->SetPosition(at);
        entity->AddComp<AvatarPosInfoComponent>()->SetRootTr(root);
        const auto body = engine::Node::Create("body", root);
        body->SetLayer(engine::NameToLayer("Player"));
        body->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.5f, 0.5f});
        // The key is the one in AvatarUserIdComponent, which ties this collider to the entity that
        // the search has to return.
        body->AddComponent<BoxGetAvatar>()->Init(key);
        return entity;
    }

    /// The block, by its grid position, whose shell piece that is.
    static Vector3Int BlockOf(const Ref<engine::Node>& piece) {
        // Climbs from the linked object to the nearest one with a PosComponent. Without such an
        // owner the result is -1 on each axis, which matches none of the blocks asked about below.
        // The piece itself must carry a CSOWeakLinker, as that lookup is not checked.
        auto owner = piece->GetComponent<CSOWeakLinker>()->GetCObject();
        while (owner && !owner->HasComp<PosComponent>()) owner = owner->Parent();
        return owner ? owner->GetComp<PosComponent>()->Pos() : Vector3Int(-1);
    }
    static bool Shown(const Ref<CObject>& element) {
        return element->GetComp<SceneObjectComponent>()->SceneObj()->ActiveSelf();
    }

    Ref<SpaceCaculateObstacleAbility> obstacles;
    Ref<CObject> chair, sofa, container, avatar;
};

TEST_F(ObstacleTest, TheBoxFindsWhatStandsAroundButNeverTheTargetOrAContainer) {
    const Vector3 target = chair->GetComp<SceneObjectComponent>()->Position();
    // The box is centred on the target here, so there is no direction from target to centre by
    // which to choose shell pieces; only the entities are checked.
    const auto [entities, pieces] =
        obstacles->GetEntityPlayerAndFurnitureFromBox(chair, target, Vector3(8, 4, 8), Vector3(0));
    EXPECT_TRUE(std::ranges::count(entities, sofa));
    EXPECT_TRUE(std::ranges::count(entities, avatar));
    EXPECT_FALSE(std::ranges::count(entities, chair));
    EXPECT_FALSE(std::ranges::count(entities, container));
    // A count of two would also pass as true above, so a duplicate shows up only here.
    EXPECT_EQ(std::ranges::count(entities, sofa), 1) << "each once";
}

TEST_F(ObstacleTest, OnlyShellPiecesOnTheBoxCentresSideOfTheTargetAreFound) {
    const Vector3 target = chair->GetComp<SceneObjectComponent>()->Position();
    // The centre lies towards the room's far corner; the walls of the first block stand on the
    // target's other side, and the far blocks' pieces on the centre's.
    const Vector3 centre = target + Vector3(2, 1, 2);
    const auto [entities, pieces] =
        obstacles->GetEntityPlayerAndFurnitureFromBox(chair, centre, Vector3(8, 4, 8), Vector3(0));
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        // The sign of the dot product tells the side. With centre - target = (2, 1, 2), a piece
        // offset by (-5, 0, 0) gives -10 and fails, while one offset by (8, 0, 8) gives 32 and
        // passes.
        const Vector3 toPiece = piece->Position() - target;
        EXPECT_GT(glm::dot(toPiece, centre - target), 0) << piece->Name();
    }
    const bool farBlock = std::ranges::any_of(
        pieces, [](const auto& piece) { return BlockOf(piece) == Vector3Int(16, 0, 16); });
    EXPECT_TRUE(farBlock);
    const bool ownWalls = std::ranges::any_of(pieces, [](const auto& piece) {
        return BlockOf(piece) == Vector3Int(0) && piece->Position().x < 0.5f;
    });
    EXPECT_FALSE(ownWalls);
}

TEST_F(ObstacleTest, HidingAndShowingRestoresExactlyWhatWasHiddenSkippingTheDestroyed) {
    const Vector3 target = chair->GetComp<SceneObjectComponent>()->Position();
    obstacles->CaculateBundingBlocks(chair, target + Vector3(2, 1, 2), Vector3(8, 4, 8), Vector3(0),
                                     target);
    // A copy of the list, so the size check after showing compares against what was found at
    // first. The weak handles have to be locked before use.
    const std::vector<Weak<engine::Node>> pieces = obstacles->BoxRangeBlock();
    ASSERT_FALSE(pieces.empty());
    obstacles->SetVisibleBlockAndPlayerAndFurniture(false);
    EXPECT_FALSE(Shown(sofa));
    EXPECT_FALSE(avatar->GetComp<AvatarPosInfoComponent>()->root()->ActiveSelf());
    EXPECT_TRUE(Shown(chair));
    EXPECT_TRUE(Shown(container));
    for (const auto& piece : pieces) EXPECT_FALSE(piece.Lock()->ActiveSelf());

    // Destroyed while hidden and still in the stored set: showing has to step over it and still
    // reach the avatar and the pieces.
    sofa->Destroy();
    obstacles->SetVisibleBlockAndPlayerAndFurniture(true);
    EXPECT_TRUE(avatar->GetComp<AvatarPosInfoComponent>()->root()->ActiveSelf());
    for (const auto& piece : pieces) EXPECT_TRUE(piece.Lock()->ActiveSelf());
    // The set stays for another round.
    EXPECT_EQ(obstacles->BoxRangeBlock().size(), pieces.size());
    obstacles->ClearBlocksCache();
    EXPECT_TRUE(obstacles->BoxRangeEntity().empty());
}

}  // namespace
}  // namespace diorama
