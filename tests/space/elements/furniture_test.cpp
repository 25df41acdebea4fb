/*
 * Follows single pieces of furniture from their saved record to entity, model, grid place, export
 * and removal. Add goes through SpaceFurnitureAbility, which builds the entity with
 * FurnitureBuilder, and then lets the room settle, so that tests can read components and views at
 * once. SpaceGridAbility holds the places, and turns, stacks and the search for free room are
 * checked against it. Tests about slow assets skip the settling and count seconds themselves. The
 * last ones check the lookup helpers that answer from the catalogue or from an entity.
 */
#include "base/files.h"
#include "bridge/host_names.h"
#include "engine/physics/colliders.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "entity/entity.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/furniture_view.h"
#include "space/elements/room_test.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/space_grid_ability.h"
#include "support/space/held_asset.h"

namespace diorama {
namespace {

using enum FaceDirection;
using test::Record;
namespace Props = test::Props;

class FurnitureTest : public test::RoomTest {
protected:
    // The two abilities below are fetched before this body runs, so they come from the room as it
    // is before its shell document is loaded. Tests start from a room with no furniture of their
    // own in it.
    FurnitureTest() { LoadRoom(test::ShellDocument(2)); }

    /// Gives a furniture another size, as a prop of that size would have.
    void Resize(const Ref<CObject>& furniture, const Vector3Int& size) {
        // The order matters: the piece is taken up while it still has the size it was laid down
        // with, and laid again with the new one. Changing the size in between keeps the grid's
        // record in step with the component.
        grid->CollectObject(furniture);
        furniture->GetComp<SizeComponent>()->SetSize(size);
        grid->LayDownObject(furniture);
    }

    /// A furniture of the room, built from the record and laid down.
    Ref<CObject> Add(const Ref<SpaceFurnitureModel>& record) {
        // Settle runs before the entity is returned, so a test that needs the load still under way
        // has to call LoadFurniture itself.
        const auto furniture = furnitures->LoadFurniture<FurnitureBuilder>(record, false);
        Settle();
        return furniture;
    }

    Ref<SpaceFurnitureAbility> furnitures = room.cso->GetAbility<SpaceFurnitureAbility>();
    Ref<SpaceGridAbility> grid = room.cso->GetAbility<SpaceGridAbility>();
};

TEST_F(FurnitureTest, TakesItsSizeAndColourFromTheCatalogue) {
    const auto cube = Add(Record("cube", Props::Cube, {4, 0, 4}));
    EXPECT_EQ(cube->GetComp<SizeComponent>()->size(), Vector3Int(4, 4, 4));
    EXPECT_EQ(cube->GetComp<ColorParamComponent>()->ColorParam(), ColorParam(229, 229, 229, 255));

    // A note is always of one size, and takes its colour although its row is not colourable.
    auto noteRecord = Record("note", Props::Note, {4, 4, 0}, FaceZ);
    noteRecord->Extra.Set(FurnitureExtra::kColor, ColorParam{10, 20, 30, 255});
    const auto note = Add(noteRecord);
    EXPECT_EQ(note->GetComp<SizeComponent>()->size(), Vector3Int(2, 2, 2));
    EXPECT_EQ(note->GetComp<ColorParamComponent>()->ColorParam(), ColorParam(10, 20, 30, 255));

    // Any other keeps its authored colours, and exports zeros.
    auto sofaRecord = Record("sofa", Props::Sofa, {16, 0, 4});
    sofaRecord->Extra.Set(FurnitureExtra::kColor, ColorParam{1, 2, 3, 4});
    const auto sofa = Add(sofaRecord);
    EXPECT_EQ(FurnitureBuilder::Export(sofa, true)->Extra.TryGet<ColorParam>("color"),
              ColorParam());
}

TEST_F(FurnitureTest, OneLaidAcrossTheWallsStandsOffTheGridAndAWarningNamesIt) {
    // The log may already hold entries from the set-up, so only those after this mark are
    // searched.
    const std::size_t before = Logged().size();
    // Eleven units wide from x 24: five of them past the room's far wall.
    const auto sofa = Add(Record("long_sofa", Props::LongSofa, {24, 0, 4}));
    // A piece that fits, as a control: exactly one warning is expected from the two, and it must
    // name the other.
    const auto inside = Add(Record("sofa", Props::Sofa, {4, 0, 4}));
    std::vector<std::string> warnings;
    for (const auto& entry : std::span(Logged()).subspan(before)) {
        if (entry.kind == base::LogKind::Warning) warnings.push_back(entry.text);
    }
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("long_sofa"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(Props::LongSofa), std::string::npos) << warnings[0];
    // It is still the room's, where it was laid, only off the grid.
    EXPECT_EQ(sofa->Parent(), room.cso);
    EXPECT_FALSE(grid->GetSpace(sofa)->Have("long_sofa"));
    EXPECT_TRUE(grid->GetSpace(inside)->Have("sofa"));
}

TEST_F(FurnitureTest, ItsModelIsTintedAndPickable) {
    auto record = Record("cube", Props::Cube, {4, 0, 4});
    record->Extra.Set(FurnitureExtra::kColor, ColorParam{255, 0, 0, 255});
    const auto cube = Add(record);
    const auto view = cube->GetView<FurnitureViewComponent>();
    ASSERT_TRUE(view->Root());
    EXPECT_EQ(cube->GetComp<SceneObjectComponent>()->SceneObj(), view->Root());
    EXPECT_TRUE(cube->GetComp<CreateCompleteComponent>()->Value());

    // The record's colour channels run from 0 to 255 and the material's from 0 to 1, so red 255
    // arrives as 1.
    const auto renderer = view->Root()->GetComponentInChildren<engine::MeshRenderer>();
    EXPECT_EQ(renderer->Materials().at(0)->GetColor("_BaseColor"), Color(1, 0, 0, 1));
    const auto tag = view->Root()->GetComponentInChildren<BoxGetFurniture>();
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->m_strEntityUid, "cube");
    EXPECT_EQ(tag->GetNode()->Layer(), engine::NameToLayer("Furniture"));
}

TEST_F(FurnitureTest, ASeatRocksWhileNobodySitsInIt) {
    const auto chair = Add(Record("rocker", Props::RockingChair, {8, 0, 8}));
    // Looks the node up afresh at each call. The search has to find it while it is switched off
    // too, since the middle check reads through the result.
    const auto director = [&] {
        return chair->GetView<FurnitureViewComponent>()->Root()->FindDeep("Rock");
    };
    ASSERT_TRUE(director());
    EXPECT_TRUE(director()->ActiveInHierarchy());

    const auto interact = chair->GetComp<FurnitureInteractComponent>();
    // The seat is taken on the component alone, with no avatar in the room. The view follows
    // within the two frames run next.
    interact->SetSit("someone", 0, 0);
    RunFrames(2);
    EXPECT_FALSE(director()->ActiveInHierarchy());

    // Must name the same sitter as SetSit for the seat to become free again.
    interact->SitRemove("someone");
    RunFrames(2);
    EXPECT_TRUE(director()->ActiveInHierarchy());
}

TEST_F(FurnitureTest, AnUnknownAssetStillCompletesWithNoModel) {
    const auto stray = Add(Record("stray", "999999999999999999", {4, 0, 4}));
    // Complete means that the attempt to load has ended, not that there is a model: the flag is
    // set here while Root is null. Code that waits for the flag still has to check Root.
    EXPECT_TRUE(stray->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_FALSE(stray->GetView<FurnitureViewComponent>()->Root());
    EXPECT_EQ(stray->GetComp<SpaceCSOTypeComponent>()->CSOType(), CSOType::Furniture);
    RunFrames(3);
    EXPECT_TRUE(stray->GetView<FurnitureViewComponent>()->ViewLoadComplete());
    EXPECT_THAT(Logged(), testing::Contains(testing::Field(
                              &LogEntry::text, testing::HasSubstr("prop 999999999999999999, which "
                                                                  "the catalogue lacks"))));
}

TEST_F(FurnitureTest, AnAssetThatNeverArrivesCompletesAfterTwentySeconds) {
    test::HeldAsset held(Props::Vase);
    // Loaded without Add, whose Settle would run between the request and the seconds counted
    // below. The asset is held before the request is made, so it cannot arrive early.
    const auto vase =
        furnitures->LoadFurniture<FurnitureBuilder>(Record("vase", Props::Vase, {4, 0, 4}), false);
    const auto complete = vase->GetComp<CreateCompleteComponent>();
    const auto view = vase->GetView<FurnitureViewComponent>();

    RunSeconds(19);
    EXPECT_FALSE(complete->Value());
    EXPECT_TRUE(view->ViewLoading());

    // 19 and 1.5 make 20.5 seconds, just past the limit, while the check before stood just short
    // of it.
    RunSeconds(1.5);
    EXPECT_TRUE(complete->Value());
    EXPECT_TRUE(view->ViewLoadComplete());
    EXPECT_FALSE(view->Root());
    // A timeout is no failure: nothing is reported, and the view does not try again.
    EXPECT_THAT(host->Tracked("putSourceFail"), testing::IsEmpty());
    // The asset comes after the view has given up. The late answer must neither attach a model nor
    // set the view loading again.
    held.Answer();
    RunSeconds(3);
    EXPECT_FALSE(view->Root());
    EXPECT_FALSE(view->ViewLoading());
}

TEST_F(FurnitureTest, ExportsGiftsOwnersAndPhotosAsTheyStand) {
    auto record = Record("gift", Props::PhotoFrame, {4, 0, 4});
    record->GiftId = "g1";
    record->Unpacked = 1;
    record->Owner = "alice";
    record->Extra.SetDiyContent({.MaterialParamList = std::vector<float>{30, 1, 1, 0, 0},
                                 .ImageUrl = "http://127.0.0.1/p.png"});
    const auto frame = Add(record);
    const auto status = frame->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>();
    // A record with Unpacked at 1 enters in the Opening state, with Immediately set.
    EXPECT_EQ(status->ToStatus(), GiftStatus::Opening);
    EXPECT_TRUE(status->Immediately);

    // The second argument decides whether the original thumbnail path is written: false leaves it
    // out and true includes it, while the material parameters are there even with false.
    const auto bare = FurnitureBuilder::Export(frame, false);
    EXPECT_EQ(bare->GiftId, "g1");
    EXPECT_EQ(bare->Unpacked, 1);
    EXPECT_TRUE(bare->Extra.Contains(FurnitureExtra::kDiyMaterialParam));
    EXPECT_FALSE(bare->Extra.Contains(FurnitureExtra::kOrigThumbPath));
    EXPECT_TRUE(
        FurnitureBuilder::Export(frame, true)->Extra.Contains(FurnitureExtra::kOrigThumbPath));

    // An empty owner leaves the one there was; one DIY key alone is no photo.
    auto again = Record("gift", Props::PhotoFrame, {4, 0, 4});
    again->Extra.Set(FurnitureExtra::kOrigThumbPath, std::string("http://127.0.0.1/q.png"));
    // Applies a new record to the entity that already exists. This one has no owner and only the
    // thumbnail path, so the owner is kept while the photo content is cleared, and the next export
    // has no material parameters.
    FurnitureBuilder::SetData(frame, again);
    EXPECT_EQ(frame->GetComp<OwnerUidComponent>()->UserId(), "alice");
    EXPECT_FALSE(frame->GetComp<SpaceFurnitureDiyContentComponent>()->Value());
    EXPECT_FALSE(
        FurnitureBuilder::Export(frame, true)->Extra.Contains(FurnitureExtra::kDiyMaterialParam));

    // A scratch copy has the data, and no views, no parent and no place in the room.
    const auto copy = FurnitureBuilder::CopyData(frame);
    EXPECT_EQ(copy->GetComp<ObjectIdComponent>()->ObjId(), "gift");
    EXPECT_EQ(copy->GetComp<OwnerUidComponent>()->UserId(), "alice");
    EXPECT_FALSE(copy->GetView<FurnitureViewComponent>());
    EXPECT_FALSE(copy->Parent());
    // The copy carries the same id, yet a lookup in the room must still give the original.
    EXPECT_EQ(room.Furniture("gift"), frame);
    // With no parent to go down with, the copy has to be destroyed by whoever asked for it.
    copy->Destroy();

    const auto plain = FurnitureBuilder::Export(Add(Record("pouf", Props::Pouf, {20, 0, 4})), true);
    EXPECT_EQ(plain->GiftId, "");
    EXPECT_EQ(plain->Unpacked, 0);
}

TEST_F(FurnitureTest, APhotoPropShowsItsPhotoTurnedAsSaved) {
    const Path photo = TempFolder() / "photo.png";
    // A small opaque red picture in the temporary folder, given as a local path, so the test needs
    // no network.
    WriteFileAtomically(photo, engine::Image(8, 8, {255, 0, 0, 255}).EncodePng());
    auto record = Record("frame", Props::PhotoFrame, {4, 0, 4});
    // The five numbers are the turn in degrees, the scale in two directions and the offset in two
    // directions, as the checks at the end of the test show.
    record->Extra.SetDiyContent({.MaterialParamList = std::vector<float>{90, 2, 2, 0.5f, 0.5f},
                                 .ImageUrl = photo.string(),
                                 .IsLocalImagePath = true});
    const auto frame = Add(record);
    Ref<engine::Material> material;
    // The photo can arrive after the model, so the materials are searched again on each try. Only
    // one with _uv2 in its name that already has a texture counts; the prop's other materials are
    // passed over.
    EXPECT_TRUE(RunUntil([&] {
        for (const auto& renderer : frame->GetView<FurnitureViewComponent>()
                                        ->Root()
                                        ->GetComponentsInChildren<engine::MeshRenderer>()) {
            for (const auto& candidate : renderer->Materials()) {
                if (candidate->Name().find("_uv2") != std::string::npos &&
                    candidate->MainTexture()) {
                    material = candidate;
                }
            }
        }
        return material != nullptr;
    }));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetColor("_BaseColor").a, 1);
    // Holds cosine, sine and minus sine of the angle: 90 degrees gives 0, 1 and -1. The checks
    // allow a small error because the cosine of a float right angle is not exactly 0.
    const Vector4 turn = material->GetVector("_UVRotationColumn");
    EXPECT_NEAR(turn.x, 0, 1e-5f);
    EXPECT_NEAR(turn.y, 1, 1e-5f);
    EXPECT_NEAR(turn.z, -1, 1e-5f);
    // Scale comes first and offset second, so 2, 2, 0.5, 0.5 pass through in the order of the
    // record.
    EXPECT_EQ(material->GetVector("_BaseMap_ST"), Vector4(2, 2, 0.5f, 0.5f));
}

TEST_F(FurnitureTest, InTheWorldItStandsOnTheFloor) {
    auto record = Record("out", Props::Pouf, {3, 0, 3}, FaceZ, ObjRotation::Turn1);
    record->InWorld = true;
    // InWorld makes the builder give a WorldPlacementComponent in place of the
    // SpacePlacementComponent. The record asks for FaceZ, but the direction becomes FaceY, the
    // floor; the rotation is kept as given.
    const auto pouf = CSO::CreateWithParent<FurnitureBuilder>(room.cso, "out", {record});
    const auto placement = pouf->GetComp<WorldPlacementComponent>();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->Direction(), FaceY);
    EXPECT_EQ(placement->Rotation(), ObjRotation::Turn1);
    EXPECT_FALSE(pouf->HasComp<SpacePlacementComponent>());
}

TEST_F(FurnitureTest, TurnsAboutACentreOnTheGrid) {
    // Size (3, h, 2) at (4, 0, 6): the doubled centre (11, 14) becomes (11, 13), so that the
    // quarter turn takes cells onto cells.
    const auto stool = Add(Record("stool", Props::Pouf, {4, 0, 6}));
    // A quarter turn keeps corners on whole cells only if the doubled centre coordinates add up to
    // an even number. Here 2 * 4 + 3 = 11 and 2 * 6 + 2 = 14 give 25, while 11 and 13 give 24.
    Resize(stool, {3, 2, 2});
    const FurniturePlacement old = stool->GetComp<SpacePlacementComponent>()->GetPlacement();
    FurniturePlacement expected = old;
    // The helper turns the placement in place about the doubled centre it is given, so comparing
    // positions checks which centre FurnitureRotate chose.
    OldFurnitureHelper::RotateY90(expected, {11, 0, 13}, {3, 2, 2}, false);
    EXPECT_TRUE(furnitures->FurnitureRotate(stool, old));
    const auto turned = stool->GetComp<SpacePlacementComponent>()->GetPlacement();
    EXPECT_EQ(turned.Rotation, ObjRotation::Turn1);
    EXPECT_EQ(turned.Position, expected.Position);
    EXPECT_TRUE(grid->GetSpace(stool)->Have("stool"));
}

TEST_F(FurnitureTest, ABlockedQuarterTurnFallsBackToAHalfTurnWithTheStack) {
    // A table against the wall with a lamp on it: turned a quarter, it would cross the wall.
    const auto table = Add(Record("table", Props::DiningTable, {0, 0, 8}));
    Resize(table, {2, 3, 8});
    const auto lamp = Add(Record("lamp", Props::TableLamp, {0, 3, 8}));
    // Links the lamp to the table below it, so that turning the table takes the lamp along.
    grid->UpdateFurnitureRelation(lamp);
    // The quarter turn about (2, 24) would take x to -2.
    const auto old = table->GetComp<SpacePlacementComponent>()->GetPlacement();
    ASSERT_TRUE(furnitures->FurnitureRotate(table, old));
    EXPECT_EQ(table->GetComp<SpacePlacementComponent>()->Rotation(), ObjRotation::Turn2);
    // A half turn about its own centre puts the table back on its own cells: z 8..16 becomes 24 -
    // 16 to 24 - 8, again 8..16. Only the rotation shows that it turned.
    EXPECT_EQ(table->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(0, 0, 8));
    // The lamp went round the same centre: from z 8..10 to 14..16.
    EXPECT_EQ(lamp->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(0, 3, 14));
    EXPECT_EQ(lamp->GetComp<SpacePlacementComponent>()->Rotation(), ObjRotation::Turn2);
}

TEST_F(FurnitureTest, RemovingATableTakesItsLampAndStandsUpWhoSatOnEither) {
    const auto table = Add(Record("table", Props::DiningTable, {8, 0, 8}));
    const auto lamp = Add(Record("lamp", Props::TableLamp, {8, 3, 8}));
    grid->UpdateFurnitureRelation(lamp);
    // Makes a bare avatar whose only link to its seat is the furniture's id. The id need not exist
    // in the room: the third sitter names a sofa that is not there, and removing the table must
    // leave it seated.
    const auto sitter = [this](const char* name, const char* on) {
        const auto avatar = CSO::CreateWithParent(room.cso, name);
        avatar->AddComp<AvatarInteractComponent>()->SetSit(on, 0, 0);
        return avatar;
    };
    const auto onTable = sitter("a", "table");
    const auto onLamp = sitter("b", "lamp");
    const auto elsewhere = sitter("c", "sofa");

    std::vector<float> unloads;
    Messenger::AddListener<float>(MsgType::AssetUnloadEvent,
                                  [&unloads](float delay) { unloads.push_back(delay); });
    furnitures->FurnitureRemove("table");
    EXPECT_TRUE(table->Destroyed());
    EXPECT_TRUE(lamp->Destroyed());
    EXPECT_TRUE(onTable->GetComp<AvatarInteractComponent>()->Sit.empty());
    EXPECT_TRUE(onLamp->GetComp<AvatarInteractComponent>()->Sit.empty());
    EXPECT_FALSE(elsewhere->GetComp<AvatarInteractComponent>()->Sit.empty());
    // Table and lamp are both destroyed, but the stack sends one unload event, with a delay of 5.
    EXPECT_EQ(unloads, std::vector<float>{5.0f});
    // The table entity is gone, so the grid is asked by the place and size the table had.
    EXPECT_FALSE(grid->GetSpace({{8, 0, 8}, FaceY}, {4, 3, 4})->Have("table"));

    bool reported = false;
    // The table was already removed above, yet the callback must still report true, and before the
    // call returns, since the flag is read on the next line.
    furnitures->FurnitureRemoveWithConfirm("table", [&](bool done) { reported = done; }, true);
    EXPECT_TRUE(reported);
}

TEST_F(FurnitureTest, ANewPropFindsAFreePlaceUntilTheRoomIsFull) {
    // Takes the first place found, so that the second picture has to find another.
    EXPECT_TRUE(furnitures->AddFurniture<FurnitureBuilder>(Props::Picture, false));
    // A wall picture goes only on the left wall.
    const auto picture = furnitures->AddFurniture<FurnitureBuilder>(Props::Picture, false);
    EXPECT_EQ(picture->GetComp<SpacePlacementComponent>()->Direction(), FaceZ);

    // AddFurniture returns null once no place is left, which ends the loop below. The count covers
    // only the cubes that were placed, not the failed last try.
    int placed = 0;
    while (furnitures->AddFurniture<FurnitureBuilder>(Props::Cube, false)) ++placed;
    EXPECT_GT(placed, 16);  // Cubes may stand on cubes.
    // The toast is looked for after a frame has run. Exactly one is expected, from the single call
    // that found no place.
    RunFrames();
    const auto toasts = host->Sent(HostApi::ToastService::kShowToast);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0]["showText"], SpaceFurnitureAbility::kNoRoomToast);

    // One that takes no room does not need any.
    EXPECT_TRUE(furnitures->AddFurniture<FurnitureBuilder>(Props::Cube, true));
}

TEST_F(FurnitureTest, HelperAnswersFromTheCatalogue) {
    EXPECT_TRUE(CSOFurnitureHelper::IsSitProp(Props::Sofa));
    EXPECT_FALSE(CSOFurnitureHelper::IsSitProp(Props::Rug));
    EXPECT_FALSE(CSOFurnitureHelper::IsContainer(Props::PaperLeftWall));
    EXPECT_FALSE(CSOFurnitureHelper::IsContainer(Props::Sofa));
    // An id the catalogue does not have gives null, so callers must check before reading the row.
    EXPECT_FALSE(CSOFurnitureHelper::GetPropConf("0"));
    const auto cube = Add(Record("cube", Props::Cube, {4, 0, 4}));
    // The record sets no colour, so the helper answers with the default for cubes.
    EXPECT_EQ(CSOFurnitureHelper::GetColorParam(cube), SpaceConst::DefaultCubeColor);
}

TEST_F(FurnitureTest, AccessorsAreBoundToOneEntity) {
    const auto cube = Add(Record("cube", Props::Cube, {4, 0, 4}));
    // The accessor returns the entity's own component, not a copy, so the two pointers are equal.
    EXPECT_EQ(FastFurniture(cube).PropConf(), cube->GetComp<PropConfComponent>());
    EXPECT_EQ(Fast(cube).AssetId(), FastFurniture(cube).AssetId());
    // A component the entity lacks comes back as null, and an accessor made from a null entity
    // also answers null. A destroyed entity is treated differently: making an accessor for it
    // throws.
    EXPECT_FALSE(FastFurniture(cube).GiftId());
    EXPECT_FALSE(FastFurniture(nullptr).ObjectId());
    cube->Destroy();
    EXPECT_THROW(FastFurniture(cube), Error);
}

}  // namespace
}  // namespace diorama
