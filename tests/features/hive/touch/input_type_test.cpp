/*
 * Checks which tool answers a touch and which object a touch picks. The table is asked with a zone
 * and a target, and its answers change with the camera state held by that zone, so the first test
 * writes the state directly and needs no flights. The second test uses the real camera: it picks
 * from afar, flies to a room, and picks again with the near selection.
 */
#include "features/hive/touch/input_type.h"

#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/touch/brushes.h"
#include "features/hive/touch/operations.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

class HiveInputTypeTest : public test::HiveAppTest {
protected:
    void SetUp() override {
        SkipNotices();
        OpenHive("880001");
    }

    /// The first entity of 10002's room that carries `T`.
    template <class T>
    static Ref<CObject> Of10002() {
        // Takes the first match in the collection's order. An entity without a space context is
        // passed over, and null comes back when the room has none, which is why the callers assert
        // the result before they use it.
        for (const auto& entity : Zone()->GetCollection<T>()->ObjectList()) {
            const auto spaceId = entity->template GetContext<SpaceIdContext>();
            if (spaceId && spaceId->SpaceId == "10002") return entity;
        }
        return nullptr;
    }
    // Writes the state alone and starts no flight, so the camera does not move and the next lookup
    // already sees the new value.
    static void SetState(State state) {
        Zone()->GetComp<HiveZoneCameraStateDataComponent>()->SetValue(state);
    }
};

TEST_F(HiveInputTypeTest, TheTableNamesEachToolByTheCameraStateAtTheTouch) {
    const auto table = New<HiveZoneInputType>();
    const Ref<CObject> avatar = Of10002<SpaceCSOAvatarComponent>();
    const Ref<CObject> photos = Of10002<SpaceCSOContainerComponent>();
    const Ref<CObject> furniture = Of10002<SpaceCSOFurnitureComponent>();
    const Ref<CObject> block = Of10002<SpaceCSOBlockComponent>();
    // The rooms hold no wall ornament of their own: the photo wall stands in for one, since the
    // table answers by kind and camera state alone.
    const Ref<CObject> ornament = photos;
    ASSERT_TRUE(avatar);
    ASSERT_TRUE(photos);
    ASSERT_TRUE(furniture);
    ASSERT_TRUE(block);
    const TypeInfo* space = &TypeOf<HiveZoneOperationSpace>();
    // One row of the lookup: the state to set, the kind and object touched, and the tool expected.
    // A null `expected` means that no tool answers.
    struct Case {
        State state;
        CSOType kind;
        Ref<CObject> target;
        const TypeInfo* expected;
    };
    // From Far, the listed kinds share one tool, since a tap there is about the room as a whole.
    // Near, the kind decides, and a block has no tool. In the moving states listed, nothing
    // answers: a wall ornament has a tool in Near but none in NearToNearMoving.
    const Case cases[] = {
        {State::Far, CSOType::Avatar, avatar, space},
        {State::Far, CSOType::Block, block, space},
        {State::Far, CSOType::WallOrnament, ornament, space},
        {State::Near, CSOType::Avatar, avatar, &TypeOf<HiveZoneOperationNearAvatar>()},
        {State::Near, CSOType::Container, photos, &TypeOf<HiveZoneOperationNearContainer>()},
        {State::Near, CSOType::Furniture, furniture, &TypeOf<HiveZoneOperationNearFurniture>()},
        {State::Near, CSOType::Block, block, nullptr},
        {State::Near, CSOType::WallOrnament, ornament,
         &TypeOf<HiveZoneOperationNearWallOrnament>()},
        {State::FarToNearMoving, CSOType::Block, block, nullptr},
        {State::NearToNearMoving, CSOType::WallOrnament, ornament, nullptr},
    };
    for (const auto& c : cases) {
        SetState(c.state);
        // The state and kind are printed as numbers so that a failure names its row, as the loop
        // gives no other clue.
        EXPECT_EQ(table->GetOperationType(c.kind, Zone(), c.target).type, c.expected)
            << static_cast<int>(c.state) << " " << static_cast<int>(c.kind);
    }
    // A kind can have a brush without a tap operation, as Book does, or an operation without a
    // brush, as Avatar does, so the two are asked separately.
    EXPECT_FALSE(table->IsExistOperation(CSOType::Book));
    EXPECT_TRUE(table->IsExistBrush(CSOType::Book));
    EXPECT_FALSE(table->IsExistBrush(CSOType::Avatar));

    // The brush and the selection vary apart from each other: Near keeps a selection but has no
    // block brush, while the two moving states listed have neither.
    const struct {
        State state;
        const TypeInfo* brush;
        const TypeInfo* selection;
    } tools[] = {
        {State::Far, &TypeOf<HiveZoneBrushSpace>(), &TypeOf<HiveZoneFarSelection>()},
        {State::Near, nullptr, &TypeOf<HiveZoneNearSelection>()},
        {State::FarToNearMoving2, nullptr, nullptr},
        {State::NearToFarMoving, nullptr, nullptr},
    };
    for (const auto& t : tools) {
        SetState(t.state);
        EXPECT_EQ(table->GetBrushType(CSOType::Block, Zone(), block).type, t.brush);
        EXPECT_EQ(table->GetSelection(Zone()).type, t.selection);
        // The camera and the tap on nothing keep their tools in every state.
        EXPECT_EQ(table->GetCameraBursh(Zone()).type, &TypeOf<HiveZoneBrushSpaceCamera>());
        EXPECT_EQ(table->GetOperationNone(Zone()).type, &TypeOf<HiveZoneOperationNearNone>());
    }
    // Avatar had an operation in the rows above, so its absence here shows that disposing empties
    // the table.
    table->Dispose();
    EXPECT_FALSE(table->IsExistOperation(CSOType::Avatar));
}

TEST_F(HiveInputTypeTest, NearARoomOnlyItsOwnObjectsArePicked) {
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    HiveZoneFarSelection far;
    const auto picked = far.SelectCsObject(Vector3(FloorOf(1), 0), camera, Zone());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->GetContext<SpaceIdContext>()->SpaceId, "10002");
    // The point lies high above the rooms, where there is nothing to pick, so the far selection
    // must return null and not the nearest room.
    EXPECT_FALSE(far.SelectCsObject(Vector3(ScreenOf(Vector3(0, 40, 0)), 0), camera, Zone()));

    Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(Room(1), State::FarToNearMoving);
    // The near picks depend on where the camera ends up, so the flight has to finish before screen
    // points are worked out.
    ASSERT_TRUE(UntilRest());
    HiveZoneNearSelection near;
    const Ref<CObject> avatar = Of10002<SpaceCSOAvatarComponent>();
    // The floor stands behind the avatar: the nearest hit is what is picked.
    EXPECT_EQ(near.SelectCsObject(Vector3(ScreenOfCollider(avatar), 0), camera, Zone()), avatar);
    const auto own = near.SelectCsObject(Vector3(FloorOf(1), 0), camera, Zone());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetContext<SpaceIdContext>()->SpaceId, "10002");
    // The same selection that has just returned 10002's floor refuses the floor of room 0, so the
    // refusal comes from the room and not from the kind of object.
    EXPECT_FALSE(near.SelectCsObject(Vector3(FloorOf(0), 0), camera, Zone()));
}

}  // namespace
}  // namespace diorama
