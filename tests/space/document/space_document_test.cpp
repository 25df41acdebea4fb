/*
 * Reads room documents from JSON into models, writes them back, and checks what is mended, refused
 * or dropped on the way. The later tests leave the document and build small trees of live objects,
 * where setting a value, a host event or a broadcast has to mark a component dirty or reach
 * another ability. Host events are handled over frames, so those tests run some before they look
 * at the result.
 */
#include "entity/entity.h"
#include "kit/messenger.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_event_abilities.h"
#include "space/document/space_evt.h"
#include "space/document/space_models.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using SpaceDocumentTest = test::HostTest;

// The round trip compares the whole document, so its nulls, empty strings and unknown `extra`
// entry must all survive being read and written. A field the models begin to write has to be added
// here as well.
constexpr char kRoom[] = R"({"space_id": "10001",
  "block_infos": [{"object_id": "b", "asset_id": null, "index": 2, "position": {"x": 16, "y": 0, "z": 0},
    "wall_left": {"object_id": "w", "asset_id": "11", "color": {"r": 1, "g": 2, "b": 3, "a": 4},
      "cfg": {"title": null, "sort_type": 1, "perm": 2},
      "ornament_info": {"object_id": "o", "asset_id": "12"}},
    "wall_right": null, "floor": null}],
  "all_furniture_infos": [{"object_id": "f", "asset_id": "201151035077750999",
    "position": {"x": 1, "y": 2, "z": 3}, "rotation": 270, "direction": 12, "size": {"x": 0, "y": 0, "z": 0},
    "owner": null, "sit_by": {"10001_7": {"pos_index": 1, "anim_index": 2, "play_times": 3}},
    "hold_by": null, "gift_id": "", "content_id": null, "unpacked": 1, "extra": {"other": [1]}}],
  "user_avatar_infos": null, "data_version": 3, "min_code_version": 3, "min_api_version": ""})";

TEST_F(SpaceDocumentTest, RoundTripsWithNullsAndIntegerEnums) {
    const auto room = FromJsonText<Ref<ZoneSpaceModel>>(kRoom);
    EXPECT_EQ(ToJson(room), ParseJson(kRoom));
    EXPECT_EQ(room->FurnitureList[0]->Direction, FaceDirection::FaceZB);
    // The block's null asset adds nothing, and the ornament's "12" is not part of the answer.
    EXPECT_THAT(room->GetAllAssetIds(), ElementsAre("11", "201151035077750999"));

    // The meta model shares the room's list instead of copying it, so clearing through the one
    // empties the other.
    New<SpaceMetaModel>(room)->FurnitureList.Edit().clear();
    EXPECT_TRUE(room->FurnitureList.empty());
}

TEST_F(SpaceDocumentTest, MendsWhatItReads) {
    for (const char* text : {R"({"object_id": "  "})", R"({"object_id": null})", "{}"}) {
        // A blank, a null and a missing id are treated alike: each gets a generated id of 36
        // characters.
        EXPECT_EQ(FromJsonText<Ref<SpaceLightModel>>(text)->ObjectId().size(), 36u) << text;
    }
    const auto common = FromJsonText<Ref<SpaceCommonModel>>(
        R"({"light": [null, {"asset_id": "5"}], "background": {"asset_id": "DefaultBackground"}})");
    // The null light adds no asset, and the name DefaultBackground is replaced by an asset id.
    EXPECT_THAT(common->GetAllAssetIds(), ElementsAre("5", "201151035077750822"));

    const auto avatar = FromJsonText<Ref<SpaceAvatarModel>>(
        R"({"motion": null, "position": {"x": -2147483648, "y": 2, "z": 3, "magnitude": 1.5}})");
    EXPECT_FALSE(avatar->Motion);
    // The text says nothing of SitOn, and the model fills it in, while the motion that is
    // explicitly null stays null.
    EXPECT_TRUE(avatar->SitOn);
    // The smallest 32-bit integer is pulled in to the grid's limit, 2 and 3 are within it and
    // stay, and the unknown `magnitude` is passed over.
    EXPECT_EQ(avatar->Position, Vector3Int(-kMaxGridCoordinate, 2, 3));
}

TEST_F(SpaceDocumentTest, RefusesAListLongerThanARoomHolds) {
    const auto room = [](std::size_t pieces) {
        Json document = ParseJson(kRoom);
        // A reference, so the copies of the first piece are added to the document itself.
        Json& list = document["all_furniture_infos"];
        while (list.size() < pieces) list.push_back(list[0]);
        return document;
    };
    // Tests both sides of the limit: 2000 pieces load, 2001 are refused with an error that names
    // the field.
    EXPECT_EQ(FromJson<Ref<ZoneSpaceModel>>(room(kMaxListedModels))->FurnitureList.size(),
              kMaxListedModels);
    EXPECT_THAT([&] { FromJson<Ref<ZoneSpaceModel>>(room(kMaxListedModels + 1)); },
                testing::ThrowsMessage<JsonError>(testing::HasSubstr(
                    "all_furniture_infos: a list of 2001 records, more than the 2000")));
}

TEST_F(SpaceDocumentTest, OnlyThisDeviceCanNameALocalPhoto) {
    auto extra = FromJsonText<FurnitureExtra>(R"({"diy_material_param": [90, 1, 2, 3, 4],
        "orig_thumb_path": "/etc/passwd", "IsLocalImagePath": true, "color": "red"})");
    auto photo = extra.DiyContent().value();
    EXPECT_FALSE(photo.IsLocalImagePath);
    // The vector is the last four of the five numbers; the leading 90 is not part of it.
    EXPECT_EQ(photo.GetVector4(), Vector4(1, 2, 3, 4));
    // A value of the wrong shape reads as absent and does not throw.
    EXPECT_FALSE(extra.TryGet<ColorParam>("color"));

    photo.IsLocalImagePath = true;
    extra.SetDiyContent(photo);
    EXPECT_TRUE(extra.DiyContent()->IsLocalImagePath);
    // The flag set on this device lasts in memory but does not survive being written and read
    // again.
    EXPECT_FALSE(FromJson<FurnitureExtra>(ToJson(extra)).DiyContent()->IsLocalImagePath);

    extra.Set("color", ColorParam{300, 0, 0, 255});
    // Components wrap to a byte and are not clamped: 300 - 256 = 44.
    EXPECT_FLOAT_EQ(extra.TryGet<ColorParam>("color")->ToColor().r, 44 / 255.0f);
    extra.SetJson("orig_thumb_path", nullptr);
    EXPECT_FALSE(extra.DiyContent());
}

TEST_F(SpaceDocumentTest, APositionIsAlwaysAnnouncedAndAnUnchangedTurnNever) {
    const auto placement = New<SpacePlacementComponent>();
    placement->SetRotation(ObjRotation::Zero);
    // A change of a millionth counts as none. SetPos comes last because its mark would hide
    // whether the earlier calls had left one.
    placement->SetOffset({1e-6f, 0, 0});
    EXPECT_FALSE(placement->IsDirty());
    placement->SetPos(placement->Pos());
    EXPECT_TRUE(placement->IsDirty());
}

// Joins everything it receives into one string, so a note delivered twice would show as
// "hi#FFFhi#FFF".
struct NoteRecorder : CSOAbilityComponent, ISpaceNoteSender {
    void SendNote(std::string content, std::string color) override { sent += content + color; }
    std::string sent;
};

TEST_F(SpaceDocumentTest, AnActiveRoomTakesTheHostsNotes) {
    const auto room = CSO::Create("room");
    const auto notes = room->AddAbility<NoteRecorder>();
    room->AddAbility<SpaceEventAbility>();
    // The same event is sent to the active and then to the inactive room; a single copy at the end
    // shows that the second was ignored.
    for (const bool active : {true, false}) {
        room->Active(active);
        host->SendEvent("kAddSpaceNoteNotification", {{"noteContent", "hi"}, {"bgColor", "#FFF"}});
        RunFrames(3);
    }
    EXPECT_EQ(notes->sent, "hi#FFF");

    // A note that is no record is refused in the reply, and none is sent.
    room->Active(true);
    for (const Json& body : {Json("garbage"), Json(1e308), Json{1, 2, 3}, Json(true)}) {
        // Uses Call instead of SendEvent because the refusal has to be read from the reply.
        const auto call = host->Call("unityxevent", "any",
                                     Json{{"name", "kAddSpaceNoteNotification"}, {"body", body}});
        ASSERT_TRUE(call->IsDone()) << body;
        EXPECT_EQ(call->Error().code, ErrorCode::PaseError) << body;
        EXPECT_THAT(call->Error().msg, testing::HasSubstr("body: expected a note")) << body;
        // Each refusal is also logged once. Taking the errors in every pass keeps them from piling
        // up into the next.
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("body: expected a note")));
    }
    EXPECT_EQ(notes->sent, "hi#FFF");
}

TEST_F(SpaceDocumentTest, AZoneThatComesBackRefreshesItsContainers) {
    const auto zone = CSO::Create("zone");
    zone->AddAbility<PersonalZoneMessageAbility>();
    // The component sits on a child of the zone, so the ability on the zone has to pass the
    // broadcast down the tree.
    const auto notice = CSO::CreateWithParent(zone, "wall")->AddComp<ZoneOnVisibleMsgComponent>();
    Messenger::Broadcast(CSOSpaceEvt::PersonalZoneOnVisible);
    EXPECT_TRUE(notice->IsDirty());
}

}  // namespace
}  // namespace diorama
