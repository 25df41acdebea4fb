/*
 * Checks that what a room's views show agrees with the placement data behind it. The first fixture
 * compares an element's node with its placement component, whose changes reach the node as frames
 * run, either directly or through a glide and a bounce. The second renders a one-block room and
 * reads pixels back, for placement aids, walls, outlines and selection boxes. Models arrive some
 * frames after they are asked for, so those tests wait before they look. Grid positions are whole
 * units, each a quarter of a node's unit of length.
 */
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/tween/tween.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/place_obj_view.h"
#include "space/grid/placement_sync.h"
#include "space/grid/views/block_select_box.h"
#include "space/grid/views/furniture_outline_view.h"
#include "space/grid/views/outline_view.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/grid/views/wall_view.h"
#include "support/gl/gl_test.h"
#include "support/near.h"
#include "support/pack/sample_pack.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

using enum FaceDirection;
using enum test::BareRoom::Kind;
using engine::Color32;
using engine::Node;
using test::IsColor;
using test::Near;

class PlacementSyncTest : public test::EngineTest {
protected:
    PlacementSyncTest() {
        room.cso->AddView<SpacePlaceableObjSyncView>();
        element->AddView<PlaceObjViewComponent>();
        element->AddComp<EditStateComponent>();
        element->AddComp<CreateCompleteComponent>();
        // Lets the first sync settle, so that a test starts from a node already in place.
        RunFrames();
    }

    test::BareRoom room{1};
    // The members depend on one another in this order: the element needs the room, and the two
    // below are read from the element.
    Ref<CObject> element = room.Make(Plain, {2, 3, 4}, {{4, 0, 4}, FaceY, ObjRotation::Turn1});
    Ref<SpacePlacementComponent> placement = element->GetComp<SpacePlacementComponent>();
    Ref<Node> node = element->Transform();
};

TEST_F(PlacementSyncTest, FollowsThePlacementUnlessSeated) {
    // The node stands at the centre of the footprint's base. Turn1 makes the 2 by 4 base 4 by 2,
    // so from (4, 4) the centre is (6, 5), and a quarter of that is (1.5, 1.25).
    EXPECT_THAT(node->LocalPosition(), Near({1.5f, 0, 1.25f}));
    EXPECT_NEAR(node->LocalEulerAngles().y, 90, 0.01f);

    element->GetComp<EditStateComponent>()->SetIsEdit(true);
    RunFrames();
    EXPECT_THAT(node->LocalPosition(), Near({1.5f, 1, 1.25f}));
    // Editing raises the node by 1. The model is 3 units or 0.75 high, so it ends at 1.75, and the
    // top position lies 0.7 above that.
    EXPECT_THAT(SpacePlaceableObjHelper::GetTopPosition(element), Near({1.5f, 2.45f, 1.25f}));

    element->AddComp<AvatarInteractComponent>()->SetSit("sofa", 0, 0);
    // The element is seated now, so the new position must not reach the node, which keeps its
    // raised place.
    placement->SetPos({0, 0, 0});
    RunFrames();
    EXPECT_THAT(node->LocalPosition(), Near({1.5f, 1, 1.25f}));
}

TEST_F(PlacementSyncTest, AgainstAWallAnAvatarStandsOnTheFloorAndAPropHangsMidway) {
    placement->SetPlacement({{0, 0, 4}, FaceX, ObjRotation::Zero});
    RunFrames();
    EXPECT_THAT(node->LocalPosition(), Near({0, 0.375f, 1.5f}));  // Half its height of 3 units.

    element->AddComp<AvatarUserIdComponent>("10004");
    // The added component leaves the placement's values as they were, so a sync has to be asked
    // for. The expected height then drops from 0.375 to the floor.
    placement->ForceDirty();
    RunFrames();
    EXPECT_THAT(node->LocalPosition(), Near({0, 0, 1.5f}));
}

TEST_F(PlacementSyncTest, GlidesThenBouncesAndIsNeverLeftSquashed) {
    element->AddComp<FurnitureMoveTweenOptions>()->SetWithTween(true);
    placement->SetPos({8, 0, 4});
    // Just short of the glide's end. The target x is 2.5: 8 plus half of the turned width of 4,
    // times a quarter.
    RunSeconds(0.45);
    EXPECT_LT(node->LocalPosition().x, 2.5f) << "a glide takes half a second";
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);
    EXPECT_NEAR(node->LocalEulerAngles().y, 90, 0.01f) << "no spin without a turn";
    // The first squashed frame marks the start of the bounce, by when the node must have arrived.
    ASSERT_TRUE(RunUntil([&] { return node->LocalScale().y < 1; }, 4));
    EXPECT_THAT(node->LocalPosition(), Near({2.5f, 0, 1.25f}));
    EXPECT_NEAR(node->LocalScale().y, 0.55f, 0.05f);
    RunSeconds(0.25);
    EXPECT_TRUE(engine::Tween::IsTweening(node)) << "a bounce takes 0.35 s";
    RunSeconds(0.15);
    EXPECT_FALSE(engine::Tween::IsTweening(node));
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);

    // Each new position comes two frames after the last and cuts short what is running. A tween
    // that started from the scale it found could keep a squashed height for good.
    for (int interruption = 0; interruption < 3; ++interruption) {
        placement->SetPos({8, 0, 4});
        RunFrames(2);
    }
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);
}

TEST_F(PlacementSyncTest, AlwaysTurnsThePositiveWay) {
    node->SetLocalEulerAngles({0, 10, 0});
    SpacePlaceableObjHelper::setRotation(node, AngleAxis(350, kUp), true);
    float turned = 0;
    for (int frame = 0; frame < 20; ++frame) {
        const float before = node->LocalEulerAngles().y;
        RunFrames();
        // Adds up the signed change of each frame. Comparing just start and end, 10 and 350, would
        // give -20 and hide which way the node went, whereas the sum shows the full 340.
        turned += DeltaAngle(before, node->LocalEulerAngles().y);
    }
    EXPECT_NEAR(turned, 340, 0.1f);
}

/// One block on a black screen, seen square on at 16 pixels a grid unit.
class GridViewsTest : public test::GlTest {
protected:
    static constexpr int kPixels = 16;
    static constexpr Color32 kBlack{0, 0, 0, 255};

    GridViewsTest() : GlTest(16 * kPixels, 16 * kPixels) {
        test::MountSamplePack(options);
        camera->orthographic = true;
        // Half the height of the view: 4 units of length, or 16 grid units, fill the 256 pixels,
        // which makes 16 pixels a unit.
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::Black();
        LookAt(FaceY);
    }

    void LookAt(FaceDirection face) {
        const Vector3 normal = NormalOf(face);
        camera->GetNode()->SetPosition(Vector3(2) + normal * 8.0f);
        // Seen from straight above, kUp would be parallel to the line of sight and could not fix
        // the picture's roll, so kForward takes its place. The point looked at is the block's
        // centre, 8 grid units or 2 in each axis.
        camera->GetNode()->LookAt(Vector3(2), face == FaceY ? kForward : kUp);
    }

    /// At a point given in grid units.
    Color32 PixelAt(const engine::Image& screen, const Vector3& point) const {
        const Vector3 pixel = camera->WorldToScreenPoint(point * kGridUnit);
        return screen.At(int(pixel.x), int(pixel.y));
    }

    Ref<CObject> AddWall(const char* assetId) {
        const auto wall = CSO::CreateWithParent(room.cso, "wall");
        wall->AddComp<WallTypeComponent>()->wallType = WallTypeComponent::kLeft;
        wall->AddComp<SpaceCreateCompleteFlagComponent>();
        wall->AddComp<CreateCompleteComponent>();
        wall->AddComp<BlockOutlineComponent>();
        wall->AddComp<ColorParamComponent>()->SetColorParam(SpaceConst::DefaultLeftWallColor);
        wall->AddComp<AssetIdComponent>()->SetAssetId(assetId);
        // Comes last, so that the view finds its components, asset id included, when it is added.
        wall->AddView<WallViewComponent>();
        return wall;
    }

    bool Completes(const Ref<CObject>& wall) {
        // Lets a change just made be noticed before the flags are read. Otherwise flags still set
        // for the previous asset could end the wait at once.
        RunFrames();
        return RunUntil([&] {
            return wall->GetComp<CreateCompleteComponent>()->Value() &&
                   wall->GetComp<SpaceCreateCompleteFlagComponent>()->Value();
        });
    }

    Ref<engine::Camera> camera = Node::Create("Camera")->AddComponent<engine::Camera>();
    test::BareRoom room{1};
    Ref<Node> root = room.cso->Transform();
};

TEST_F(GridViewsTest, TheQuadLiesExactlyUnderTheFootprint) {
    const auto aids = room.cso->AddAbility<SpaceGridViewAbility>();
    ASSERT_TRUE(RunUntil([&] { return bool(root->FindDeep("_quad")); }));

    for (const FaceDirection face : {FaceX, FaceY, FaceZ}) {
        // A mask with 0 along the face's normal and 1 in its plane. For FaceY it turns (3, 2, 5)
        // into (3, 0, 5), a position on the floor.
        const Vector3Int inPlane = 1 - NormalOf(face);
        const FurniturePlacement placement{Vector3Int(3, 2, 5) * inPlane, face};
        const auto element = room.Make(Picture, {8, 4, 6}, placement);
        LookAt(face);
        aids->ShowPlace(element, placement);
        const auto screen = DrawFrame();

        // The middle of every unit of the face, clear of the grid's lines.
        const IntBounds box = BoundsAt(placement, {8, 4, 6});
        // Walks the block's 4096 units, with unit 1315 as (3, 2, 5), and skips those off the face,
        // which leaves 256. The half added below aims at a unit's middle; along the normal it does
        // not matter, as the view is orthographic.
        for (int unit = 0; unit < 16 * 16 * 16; ++unit) {
            const Vector3Int at(unit % 16, unit / 16 % 16, unit / 256);
            if (at * inPlane != at) continue;
            ASSERT_THAT(PixelAt(screen, Vector3(at) + 0.5f),
                        IsColor(box.Contains(at) ? Color32{0, 100, 0, 255} : kBlack))
                << EnumName(face) << testing::PrintToString(at);
        }
    }
}

TEST_F(GridViewsTest, TheQuadWarnsAndGoesWhileTheGridsStay) {
    const auto aids = room.cso->AddAbility<SpaceGridViewAbility>();
    // Asked for before the grids have loaded, so the request has to be remembered until they
    // arrive.
    aids->ShowGrid(FaceX);
    ASSERT_TRUE(
        RunUntil([&] { return root->FindDeep("_quad") && root->FindDeep("GridLeftWallRoot"); }));
    EXPECT_TRUE(root->FindDeep("GridLeftWallRoot")->ActiveInHierarchy()) << "asked for early";

    room.Put(Plain, {2, 2, 2}, {0, 0, 0});
    const auto element = room.Make(Plain, {8, 4, 4}, {{1, 0, 1}, FaceY});
    aids->ShowPlace(element, {{1, 0, 1}, FaceY});
    // The element covers x 1 to 9 and z 1 to 5 and overlaps the box at the origin, so the quad is
    // red. This point lies under it and between two grid lines.
    EXPECT_THAT(PixelAt(DrawFrame(), {4.5f, 0, 2.5f}), IsColor({100, 0, 0, 255}));
    const auto quad = root->FindDeep("_quad")->GetComponentInChildren<engine::MeshRenderer>();
    // The base of 8 by 4 gives 2 by 1, one for every four units.
    EXPECT_EQ(quad->SharedMaterial()->GetVector("_ScaleDir"), Vector4(2, 1, 0, 0));

    // Outside the block, which ends at 16. The quad must be gone from the old place, while the
    // line at x = 4 is still drawn until HidePlace.
    aids->ShowPlace(element, {{40, 0, 1}, FaceY});
    EXPECT_THAT(PixelAt(DrawFrame(), {4.5f, 0, 2.5f}), IsColor(kBlack));
    EXPECT_NE(PixelAt(Screen(), {4, 0, 2.5f}), kBlack);
    aids->HidePlace();
    EXPECT_EQ(PixelAt(DrawFrame(), {4, 0, 2.5f}), kBlack);
}

TEST_F(GridViewsTest, ADragFollowsAMovingFingerOnly) {
    using enum RayTestAbilityComponet::Flag;
    using engine::TouchPhase;
    room.Put(Table, {8, 6, 8}, {8, 0, 8});
    const auto element = room.Make(Plain, {2, 2, 2}, {{}, FaceY});
    const auto under = [&](TouchPhase phase, const Vector2& pixel) {
        // Pixels are passed in as grid units, so (8, 4) is delivered as (128, 64).
        engine::Input::Deliver(0, phase, pixel * float(kPixels));
        RunFrames();
        return room.rays->GetPlacementByRay(element, YGround | YPlatform | Wall, {16, 0}, camera);
    };
    // No touch has been delivered yet, so there is no placement to give.
    EXPECT_FALSE(room.rays->GetPlacementByRay(element, YGround, {16, 0}, camera));

    EXPECT_EQ(under(TouchPhase::Began, {8, 4}).value(), FurniturePlacement({6, 0, 4}, FaceY));
    EXPECT_FALSE(under(TouchPhase::Stationary, {8, 4})) << "a resting finger";

    // Above the table, which covers 8 to 16 along x and z, so the element lands on its top at 6.
    const auto onTable = under(TouchPhase::Moved, {13, 10}).value();
    EXPECT_EQ(onTable.Direction, FaceY);
    EXPECT_EQ(onTable.Position.y, 6);

    // The same finger now points at the z wall, at a height of 8 and so clear above the table.
    LookAt(FaceZ);
    const auto onWall = under(TouchPhase::Moved, {8, 8}).value();
    EXPECT_EQ(onWall.Direction, FaceZ);
    EXPECT_EQ(onWall.Position.z, 0);
}

TEST_F(GridViewsTest, ADefaultWallTakesItsColourAndAnOutline) {
    const auto wall = AddWall(SpaceConst::DefaultLeftWall);
    ASSERT_TRUE(Completes(wall));
    const auto model = wall->GetView<WallViewComponent>()->WallGo();
    const auto material = model->GetComponentInChildren<engine::MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(material->MainColor().ToHexRgb(), "E5E5E5");
    EXPECT_FALSE(model->Find("column")->ActiveSelf());

    LookAt(FaceZ);
    wall->GetComp<ColorParamComponent>()->SetColorParam({0, 0, 255, 255});
    wall->GetComp<BlockOutlineComponent>()->SetBlockColorType(EmBlockColorType::enGreen);
    const Color32 blue = PixelAt(DrawFrame(), {8, 8, 0});
    // A margin rather than an exact colour, since the wall's own shading also plays into the
    // pixel.
    EXPECT_GT(blue.b, blue.r + 60);

    const auto outline = model->GetComponent<BlockOutlineWraper>()->outlineView;
    outline->SetColor(EmBlockColorType::enGreen, true, true);
    const auto screen = DrawFrame();
    // 15.9 and 0.1 are the outermost pixels on either side of the wall, 16 units wide. The blue
    // face has little green in it, so a low value there means that no edge is drawn.
    EXPECT_THAT(PixelAt(screen, {15.9f, 8, 0}), IsColor({0, 255, 153, 255}));
    EXPECT_LT(PixelAt(screen, {0.1f, 8, 0}).g, 100) << "no edge where it meets the right wall";
}

TEST_F(GridViewsTest, AWallEndsWithItsLatestAssetOrNone) {
    const auto wall = AddWall(SpaceConst::DefaultLeftWall);
    const auto view = wall->GetView<WallViewComponent>();
    const auto asset = wall->GetComp<AssetIdComponent>();
    // Replaces the first asset before a frame has run. Whichever load finishes first, the later
    // request must win.
    asset->SetAssetId(SpaceConst::DefaultRightWall);
    ASSERT_TRUE(Completes(wall));
    EXPECT_THAT(view->WallGo()->Name(), testing::HasSubstr("right"));

    // An unknown asset is reported to the host, which at first is not there: an error.
    asset->SetAssetId("404");
    // A failed load must still set both flags, or whoever waits for the wall would wait without
    // end. The wall is then left without a model.
    ASSERT_TRUE(Completes(wall));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Wall 404")));
    EXPECT_FALSE(view->WallGo());

    // With a host to report to, the next unknown asset should leave no error behind.
    const auto host = New<test::ScriptedHost>();
    host->Attach();
    asset->SetAssetId("405");
    ASSERT_TRUE(Completes(wall));

    // A failure must not stick: a known asset brings the model back.
    asset->SetAssetId(SpaceConst::DefaultLeftWall);
    ASSERT_TRUE(Completes(wall));
    EXPECT_TRUE(view->WallGo());
    // The wall goes while its asset is still on order, and the frames after it give a late arrival
    // the chance to come in with nobody to take it.
    AddWall(SpaceConst::DefaultFloor)->Destroy();
    RunFrames(5);
}

TEST_F(GridViewsTest, AFurnitureKeepsItsFirstOutlineUntilThatIsRemoved) {
    const auto model = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    model->SetPosition(Vector3(2));
    Node::Create("Statics", model);
    const auto effect = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    effect->SetLocalScale(Vector3(0.1f));
    effect->SetParent(Node::Create("vfx_glow", model));
    const auto outline = New<FurnitureOutlineView>(model);
    // The sphere has its centre at 8 and a radius of 2 grid units, so 10.04 is the first pixel
    // outside it and shows nothing but an outline.
    const auto rim = [&] { return PixelAt(DrawFrame(), {10.04f, 8, 8}); };

    outline->AddOutline(true);
    // Without effect while the first outline is there: the colour read next is still that of the
    // first call.
    outline->AddOutline(false);
    EXPECT_THAT(rim(), IsColor({234, 37, 37, 255}, 60));
    outline->RemoveOutline();
    EXPECT_THAT(rim(), IsColor(kBlack));
    outline->AddOutline(true);
    // The sphere, the effect's cube and one outline. A fourth would mean that an outline was left
    // over or that the effect had been given one too.
    EXPECT_EQ(model->GetComponentsInChildren<engine::MeshRenderer>().size(), 3u);
}

TEST_F(GridViewsTest, ASelectionBoxArrivesBlack) {
    const auto box = New<BlockSelectBox>(root);
    // The box loads in the background, and black is what it shows once it is there without having
    // been asked for anything.
    ASSERT_TRUE(
        RunUntil([&] { return box->curShowType() == BlockSelectBox::EnShowType::enBlack; }));
    box->SetShowType(BlockSelectBox::EnShowType::enRed);
    EXPECT_THAT(PixelAt(DrawFrame(), {8, 0, 8}), IsColor({88, 14, 14, 255}));
}

TEST_F(GridViewsTest, WhatASelectionBoxIsAskedBeforeItArrivesShowsWhenItDoes) {
    const auto box = New<BlockSelectBox>(root);
    // Position and colour are set on a box that has no node yet, so they must be kept and applied
    // on arrival. The same goes for hiding the second box.
    box->SetPos({16, 0, 0});
    box->SetShowType(BlockSelectBox::EnShowType::enGreen);
    const auto other = New<BlockSelectBox>(root);
    other->SetVisible(false);
    // Counted before a frame has run, so neither box is among the children yet. The two that
    // arrive are then found from this index on, in the order they were created.
    const int before = root->ChildCount();
    RunFrames(30);
    ASSERT_EQ(root->ChildCount(), before + 2);
    const auto first = root->Children()[before];
    EXPECT_EQ(first->LocalPosition(), Vector3(16, 0, 0));
    EXPECT_TRUE(first->Find("m_green")->ActiveSelf());
    EXPECT_FALSE(first->Find("m_black")->ActiveSelf());
    EXPECT_FALSE(root->Children()[before + 1]->ActiveSelf());
}

}  // namespace
}  // namespace diorama
