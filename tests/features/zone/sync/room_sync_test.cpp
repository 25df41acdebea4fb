/*
 * Tests the live sync of a room in both directions. Incoming batches go to the room's message
 * ability, either directly or through the phone's chat, and the tests then look at the furniture
 * and avatars they changed. Outgoing ops are sent through the sync ability and read back from the
 * phone's journal of calls. The later fixture adds the avatar's animation view, which turns sit,
 * hold and motion data into a place in the scene and playing animations; this takes frames, so
 * those tests run the app until the result shows.
 */
#include "features/zone/sync/room_sync.h"
#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/timeline/clip_player.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "kit/compress_utility.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_view.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/space_avatar_ability.h"
#include "support/zone/relay_envelope.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using ::test::StatusMessage;

constexpr char kInteract[] = "api/proxy/userspace/zone/interact";

constexpr char kBeanBag[] = "130200300000000001";  // A seat whose avatar animation is "Sit".

constexpr char kCocoa[] = "130200300000000002";  // Held, with the animation "Hold".

constexpr char kPose[] = "320000000000000101";

// The record of a furniture standing on the floor: Move("sofa", 9, 3) puts the sofa at (9, 0, 3).
Json Move(const std::string& objectId, int x, int z) {
    return {{"furn_type", "normal"},
            {"furn_data",
             {{"object_id", objectId},
              {"position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"rotation", 0},
              {"direction", 2}}}};
}

// Both parts are Json rather than fixed types, so that a test can also send a number as text, a
// null or a record of the wrong shape.
Json Op(Json type, Json data) {
    return {{"opt_type", std::move(type)}, {"opt_data", std::move(data)}};
}

/// The user 10001's room, or the friend 10002's, loaded through the development host.
class RoomSyncTest : public test::ZoneAppTest {
protected:
    RoomSyncTest() { Boot(); }

    void OpenRoom(const std::string& userId, int cameraFovType = 0) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", cameraFovType}});
        // Room() may still be null in the first frames, and a room that exists may not have
        // reached its preview state, so both are awaited.
        ASSERT_TRUE(RunUntil([] {
            const auto room = Room();
            return room && room->IsInState<PersonalZoneSpacePreviewState>();
        }));
        RunFrames(3);
    }

    // An element that is being destroyed counts as gone, even while the room still lists it. A
    // removal can thus be checked without waiting for its end.
    static Ref<CObject> Element(std::string_view objectId) {
        const auto found = Room()->GetChildByKey<ObjectIdComponent>(objectId);
        return found && !found->Destroying() ? found : nullptr;
    }

    static Vector3Int PosOf(std::string_view objectId) {
        // The element must exist, as there is no check for null here.
        return Element(objectId)->GetComp<SpacePlacementComponent>()->Pos();
    }

    static Ref<CObject> Avatar(const std::string& uid) {
        // The tests' avatar keys have two parts, as in "10001_10001", while op records may carry
        // the bare "10001".
        return Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar(uid);
    }

    static PersonalZoneSpaceSyncAbilityComponent& Sync() {
        return *Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    }

    static void Receive(const Json& batch) {
        // Hands the message to the ability without passing through the phone, so the tests can
        // check most effects as soon as this returns.
        Room()->GetAbility<PersonalZoneSpaceIMAbility>()->Receive(StatusMessage(batch));
    }

    /// A new furniture of the room, once its view has loaded.
    Ref<CObject> AddFurniture(const std::string& objectId, const std::string& assetId,
                              Vector3Int position) {
        const auto model = New<SpaceFurnitureModel>();
        model->SetObjectId(objectId);
        model->AssetId = assetId;
        model->Position = position;
        model->Direction = FaceDirection::FaceY;
        const auto furniture =
            Room()->GetAbility<SpaceFurnitureAbility>()->LoadFurniture<FurnitureBuilder>(model,
                                                                                         false);
        // The model and its components are there at once, but seats and animations need the loaded
        // view. An asset that never loads would fail here.
        EXPECT_TRUE(RunUntil([&] {
            const auto view = furniture->GetView<FurnitureViewComponent>();
            return view && view->ViewLoadComplete();
        }));
        return furniture;
    }

    /// The posted batches of the live sync, in order.
    std::vector<host::Json> Posted() const {
        std::vector<host::Json> batches;
        // Only calls to the interact address count; their params are the batches as sent.
        for (const auto& record : phone.journal.Find({{"call", kInteract}})) {
            batches.push_back(record["params"]);
        }
        return batches;
    }
};

TEST_F(RoomSyncTest, ABatchAppliesInOrderAndPassesOverWhatTheRoomLacks) {
    OpenRoom("10001");
    ASSERT_TRUE(Element("coffee") && Element("plant"));
    // The ghost is not in the room, so its move is passed over and the batch goes on. The sofa's
    // move has both its type and its data as text, and is applied all the same. Op 16 removes the
    // plant and adds the note in one item, and the empty records of ops 8 and 19 do no harm.
    Receive({{"space_id", "10001"},
             {"opt_list",
              {Op(2, Move("ghost", 1, 1)), Op("2", Move("sofa", 9, 3).dump()),
               Op(3, {{"furn_type", "normal"}, {"furn_data", {{"object_id", "coffee"}}}}),
               Op(17, {{"furn_data",
                        {{"object_id", "cake"},
                         {"asset_id", "196074434229068870"},
                         {"position", {{"x", 13}, {"y", 0}, {"z", 10}}},
                         {"direction", 2}}}}),
               Op(16, {{"rm_furn", {{{"asset_id", "130200100000000014"}, {"object_id", "plant"}}}},
                       {"furn_data",
                        {{"object_id", "note"},
                         {"asset_id", "130200100000000005"},
                         {"position", {{"x", 4}, {"y", 0}, {"z", 4}}},
                         {"direction", 2}}}}),
               Op(20, {{"furn_data", {{"object_id", "books"}}}}), Op(8, Json::object()),
               Op(19, Json::object())}}});
    EXPECT_EQ(PosOf("sofa"), Vector3Int(9, 0, 3));
    EXPECT_FALSE(Element("coffee"));
    EXPECT_FALSE(Element("plant"));
    // Op 20 names the books in furn_data here; the test with the other viewer names its furniture
    // in an rm_furn list. Both remove it.
    EXPECT_FALSE(Element("books"));
    EXPECT_TRUE(Element("cake"));
    EXPECT_TRUE(Element("note"));
    EXPECT_FALSE(Element("ghost"));
    // The room still exports, with what the ops made of it.
    const auto document = PersonalZoneSpaceBuilder::Export(Room(), true, false);
    EXPECT_TRUE(std::ranges::any_of(document->FurnitureList,
                                    [](const auto& model) { return model->ObjectId() == "cake"; }));
}

TEST_F(RoomSyncTest, AnItemThatCannotBeReadEndsItsBatchAfterThoseBeforeIt) {
    OpenRoom("10001");
    const Vector3Int lamp = PosOf("lamp");
    const Json unreadable[] = {"two", nullptr};
    for (const Json& type : unreadable) {
        // "-0.5" is cut to 0, which is no op but still a number, so the batch goes on to move the
        // plant. "two" and null are no numbers: the batch stops there and the lamp's move is never
        // reached.
        Receive({{"space_id", "10001"},
                 {"opt_list",
                  {Op("-0.5", nullptr), Op(2, Move("plant", 4, 3)), Op(type, Json::object()),
                   Op(2, Move("lamp", 4, 20))}}});
        EXPECT_EQ(PosOf("plant"), Vector3Int(4, 0, 3));
        EXPECT_EQ(PosOf("lamp"), lamp);
    }
    // A record that is not that of its op also ends the batch.
    Receive({{"space_id", "10001"},
             {"opt_list", {Op(2, {{"furn_data", 5}}), Op(2, Move("lamp", 4, 20))}}});
    EXPECT_EQ(PosOf("lamp"), lamp);
    // One error for each batch that was cut short: two from the loop and one from the wrong
    // record.
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(RoomSyncTest, AnArrivalUnderAnIdTheRoomHoldsIsRefusedAndLeavesNoTwin) {
    OpenRoom("10001");
    const Vector3Int sofa = PosOf("sofa");
    // Op 17 adds a furniture, but under the id of the sofa that already stands in the room. The
    // refusal also ends the batch, so the lamp's move after it is not applied.
    Receive({{"space_id", "10001"},
             {"opt_list",
              {Op(17, {{"furn_data",
                        {{"object_id", "sofa"},
                         {"asset_id", "130200100000000002"},
                         {"position", {{"x", 13}, {"y", 0}, {"z", 10}}},
                         {"direction", 2}}}}),
               Op(2, Move("lamp", 4, 20))}}});
    RunFrames(2);

    // Found by its id, the sofa is still at its old place and not at the (13, 0, 10) of the
    // arrival.
    EXPECT_EQ(PosOf("sofa"), sofa);
    EXPECT_NE(PosOf("lamp"), Vector3Int(4, 0, 20));
    EXPECT_EQ(TakeErrors().size(), 1u);
    // What a save would store holds the sofa once.
    const auto document = PersonalZoneSpaceBuilder::Export(Room(), true, false);
    // Counted in the exported list, since a lookup by id gives one element and would not show a
    // second with the same id.
    EXPECT_EQ(std::ranges::count_if(document->FurnitureList,
                                    [](const auto& model) { return model->ObjectId() == "sofa"; }),
              1);
}

TEST_F(RoomSyncTest, OnlyTheRoomsOwnBatchesAreAppliedAndNoneWhileDecorating) {
    OpenRoom("10001");
    const Vector3Int sofa = PosOf("sofa");
    // The sofa exists in this room too, so only the space_id can keep this move from being
    // applied.
    Receive({{"space_id", "10002"}, {"opt_list", {Op(2, Move("sofa", 9, 3))}}});
    EXPECT_EQ(PosOf("sofa"), sofa);

    // While the owner decorates, a batch only marks the decoration's backup as stale; an item
    // that is no op does not end that.
    const auto zone = Room()->Parent();
    zone->EnterState<PersonalZoneEditState>();
    RunFrames(3);
    const auto backup = zone->GetComp<PersonalZoneBackupDataComponent>();
    // The mark must be unset before the batch comes, or the check at the end would prove nothing.
    ASSERT_FALSE(backup->IsDataChanged);
    // A move, a removal and an unreadable item: while decorating, none of them touches the room.
    // The "x" would end a batch in the preview state, yet here the backup is still marked.
    Receive({{"space_id", "10001"},
             {"opt_list", {Op(2, Move("sofa", 9, 3)), Op(3, Move("lamp", 0, 0)), Op("x", 1)}}});
    EXPECT_EQ(PosOf("sofa"), sofa);
    // The removal named the lamp, which must still be there.
    EXPECT_TRUE(Element("lamp"));
    EXPECT_TRUE(backup->IsDataChanged);
}

TEST_F(RoomSyncTest, AvatarStatesArriveAndARecycledSeatStandsItsUsersUp) {
    OpenRoom("10001");
    AddFurniture("bag", kBeanBag, {4, 0, 20});
    const auto avatar = Avatar("10001_10001");
    ASSERT_TRUE(avatar);
    // The whole state of an avatar: place, motion, seat and held props. The empty sit_on and
    // hold_on mean that it neither sits nor holds anything.
    const Json model = {{"object_id", "avatar_10001"},
                        {"userid", "10001_10001"},
                        {"position", {{"x", 17}, {"y", 0}, {"z", 15}}},
                        {"rotation", 90},
                        {"motion", {{kPose, {{"anim_index", 1}}}}},
                        {"sit_on", Json::object()},
                        {"hold_on", Json::object()}};
    Receive({{"space_id", "10001"}, {"opt_list", {Op(4, model)}}});
    EXPECT_EQ(avatar->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(17, 0, 15));
    // The 90 degrees of the record become one quarter turn.
    EXPECT_EQ(avatar->GetComp<SpacePlacementComponent>()->Rotation(), ObjRotation::Turn1);
    EXPECT_EQ(avatar->GetComp<AvatarMotionComponent>()->Motion().at(kPose).AnimIndex, 1);

    Json seated = model;
    seated["sit_on"] = {{"bag", {{"pos_index", 0}}}};
    // No avatar of this room has that key. Its item comes after the seating, which must have taken
    // effect regardless.
    Json stranger = model;
    stranger["userid"] = "10001_99999";
    Receive({{"space_id", "10001"}, {"opt_list", {Op(4, seated), Op(4, stranger)}}});
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.Find("bag"));

    // The removal names the avatar it affects by userid alone, without a new state. The sitter
    // must still lose its seat along with the bag, or it would go on sitting on something that is
    // gone.
    Receive({{"space_id", "10001"},
             {"opt_list",
              {Op(3, {{"furn_type", "normal"},
                      {"furn_data", {{"object_id", "bag"}}},
                      {"affect_avatar_infos", {{{"userid", "10001_10001"}}}}})}}});
    EXPECT_FALSE(Element("bag"));
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.empty());
}

TEST_F(RoomSyncTest, TheOwnerPostsOpsAndHearsTheOutcome) {
    OpenRoom("10001");
    const auto avatar = Avatar("10001_10001");
    std::vector<bool> heard;
    const auto hear = [&](bool valid) { heard.push_back(valid); };

    // The callback hears true once the server has accepted the batch.
    Sync().SendModelChange(avatar, hear);
    EXPECT_TRUE(RunUntilRecord({{"reply", kInteract}}));
    ASSERT_EQ(Posted().size(), 1u);
    // Op 4 carries the avatar's state. The avatar is looked up as "10001_10001", but its posted
    // record has the bare user id.
    EXPECT_TRUE(host::Matches(
        Posted()[0], {{"space_id", "10001"},
                      {"space_version", 0},
                      {"opt_list", {{{"opt_type", 4}, {"opt_data", {{"userid", "10001"}}}}}}}));
    // The server keeps it.
    EXPECT_EQ(
        host::Text(phone.Sample("rooms")["10001"]["space_info"]["sf_space"]["user_avatar_infos"][0],
                   "object_id"),
        avatar->GetComp<ObjectIdComponent>()->ObjId());

    // 30402 is not answered; any other failure is.
    phone.Override(kInteract, {.code = 30402}, 1);
    // The callback must stay silent here, so this send leaves no entry in heard.
    Sync().SendModelChange(avatar, hear);
    EXPECT_TRUE(RunUntilRecord({{"reply", kInteract}, {"code", 30402}}));
    phone.Override(kInteract, {.code = 500}, 1);
    Sync().SendModelChange(avatar, hear);
    EXPECT_TRUE(RunUntilRecord({{"reply", kInteract}, {"code", 500}}));
    phone.Override(kInteract, {.code = 500}, 1);
    // A batch without any op takes the same path: it is posted, fails with 500, and the callback
    // hears it.
    Sync().SendSyncMsg(PersonalZoneSpaceSyncAbilityComponent::SyncList(), hear);
    EXPECT_TRUE(RunUntilRecord({{"reply", kInteract}, {"code", 500}}));
    // Four sends but three entries: the success, then the two failures with 500. An entry for
    // 30402 would add a fourth.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
    // An empty batch is still posted.
    EXPECT_TRUE(host::Matches(Posted().back(), {{"opt_list", Json::array()}}));
}

TEST_F(RoomSyncTest, AGuestPostsNothing) {
    OpenRoom("10002", 1);
    bool heard = false;
    // The op is dropped before any call is made, and the callback is not told, neither true nor
    // false.
    Sync().SendModelChange(Avatar("10002_10002"), [&](bool) { heard = true; });
    Sync().SendRemoveFurniture(Element("plant"));
    // Time for a post to show up in the journal, if one were made.
    RunFrames(30);
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(heard);
}

TEST_F(RoomSyncTest, TheOwnersOpsReachTheRoomsOtherViewer) {
    OpenRoom("10002", 1);
    const auto friendAvatar = Avatar("10002_10002");
    // What the owner's own app would post: the avatar's new place and pose, then the removal of
    // the plant. The userid is the bare "10002", and the receiving room must match it to the
    // avatar it keeps as "10002_10002".
    Json batch = {
        {"space_id", "10002"},
        {"space_version", 0},
        {"opt_list",
         {Op(4, {{"object_id", "avatar_10002"},
                 {"userid", "10002"},
                 {"position", {{"x", 17}, {"y", 0}, {"z", 17}}},
                 {"motion", {{kPose, {{"anim_index", 0}}}}}}),
          Op(20, {{"rm_furn", {{{"asset_id", "130200100000000014"}, {"object_id", "plant"}}}}})}}};
    // Runs the server's side of the call as user 10002. The batch then comes back to this phone as
    // a chat message, so the whole way through the relay is tested and not just Receive.
    phone.services.FindCommand("zone_interact")
        ->operator()({{"userid", "10002"}, {"params", batch}});
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_TRUE(friendAvatar->GetComp<AvatarMotionComponent>()->Motion().Find(kPose));
    EXPECT_EQ(friendAvatar->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(17, 0, 17));
    EXPECT_FALSE(Element("plant"));
    // The viewer, a guest, posted nothing back.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(RoomSyncTest, RemovalItemsAreTakenBeforeTheFurnitureGoes) {
    OpenRoom("10001");
    const auto avatar = Avatar("10001_10001");
    const auto cocoa = AddFurniture("cocoa", kCocoa, {4, 0, 20});
    const auto bag = AddFurniture("bag", kBeanBag, {8, 0, 20});
    // Capture must run while the elements are still in the room, since it keeps what the ops need
    // to say about them. The null entry is skipped and gives no op below.
    const auto removed = RemovedFurniture::Capture({cocoa, bag, nullptr});
    for (const char* id : {"cocoa", "bag"}) {
        Room()->GetAbility<SpaceFurnitureAbility>()->FurnitureRemove(id);
    }
    // What is gone can no longer be read.
    EXPECT_TRUE(
        PersonalZoneSpaceSyncAbilityComponent::GetRemoveBagFurnitureMsg({cocoa, bag}, "x").empty());

    // The removals go out in one batch with the avatar's change, so a viewer gets them together
    // and in order.
    Sync().SendAvatarSitOnFurniture(avatar, removed);
    EXPECT_TRUE(RunUntilRecord({{"reply", kInteract}}));
    const Json posted = Posted().at(0)["opt_list"];
    ASSERT_EQ(posted.size(), 4u);
    // The order is that of the captured list: first the cocoa, a held prop, which goes as op 14
    // with its user and asset id.
    EXPECT_TRUE(host::Matches(posted[0],
                              {{"opt_type", 14},
                               {"opt_data",
                                {{"furn_type", "normal"},
                                 {"userid", "10001_10001"},
                                 {"furn_data", {{"object_id", "cocoa"}, {"asset_id", kCocoa}}}}}}));
    // The bag is a seat and goes as the ordinary removal, op 3.
    EXPECT_TRUE(host::Matches(
        posted[1], {{"opt_type", 3}, {"opt_data", {{"furn_data", {{"object_id", "bag"}}}}}}));
    // With the cocoa gone the avatar holds nothing, which is sent as a null hold_on.
    EXPECT_TRUE(host::Matches(
        posted[2],
        {{"opt_type", 8},
         {"opt_data", {{"userid", "10001"}, {"interact_type", 1}, {"hold_on", nullptr}}}}));
    // The avatar's full state comes last, after the removals that changed it.
    EXPECT_TRUE(host::Matches(posted[3], {{"opt_type", 4}}));
}

// The animation view

class RoomAnimTest : public RoomSyncTest {
protected:
    void SetUp() override {
        OpenRoom("10001");
        avatar = Avatar("10001_10001");
        ASSERT_TRUE(avatar);
        // Player() is asked first because it allows for a missing view or actor; View() does not,
        // and would read through a null.
        ASSERT_TRUE(RunUntil([&] { return Player() && View().root(); }));
    }

    AvatarViewComponent& View() const { return *avatar->GetView<AvatarViewComponent>(); }
    Ref<IAnimationPlayer> Player() const {
        // Null until the view has its actor, so it can be polled while the avatar loads.
        const auto view = avatar->GetView<AvatarViewComponent>();
        return view && view->GetActor() ? view->GetActor()->AvatarAnimPlayer() : nullptr;
    }
    AvatarInteractComponent& Interact() const {
        return *avatar->GetComp<AvatarInteractComponent>();
    }

    /// Seated there and doing nothing else, as the seat rules leave an avatar.
    void Sit(std::string_view objectId, int posIndex, int animIndex) const {
        // The motion is emptied first, so that a pose left from before cannot be what the view
        // plays.
        avatar->GetComp<AvatarMotionComponent>()->SetValue(SpaceMotionMap());
        Interact().SetSit(objectId, posIndex, animIndex);
    }

    /// The prop's own animation of that id.
    static const ::Asset::Animation& AnimationOf(const Ref<CObject>& furniture,
                                                 std::string_view id) {
        // The result refers into the prop's own configuration and is not a copy. It must be
        // fetched again if that configuration is replaced.
        const auto* prop = furniture->GetComp<PropConfComponent>()->Conf();
        for (const auto& animation : prop->common_animation().animations()) {
            if (animation.animation_id() == id) return animation;
        }
        throw Error("no animation {}", id);
    }

    Ref<CObject> avatar;
};

TEST_F(RoomAnimTest, AnAvatarThatDoesNothingTakesTheDefaultPosture) {
    // Nothing but the view is left to give the avatar a motion, so what appears afterwards is its
    // doing.
    avatar->GetComp<AvatarMotionComponent>()->ClearMotion();
    ASSERT_TRUE(RunUntil([&] {
        return avatar->GetComp<AvatarMotionComponent>()->Motion().Find(
            SpaceAvatarInteractAnimView::kDefaultPosture);
    }));
    // The default posture is the sole entry: the view does not add it beside another pose.
    EXPECT_EQ(avatar->GetComp<AvatarMotionComponent>()->Motion().size(), 1u);
}

TEST_F(RoomAnimTest, ASeatedAvatarHangsUnderTheSeatAndPlaysItsAnimation) {
    const auto bag = AddFurniture("bag", kBeanBag, {4, 0, 20});
    const auto& sit = AnimationOf(bag, "Sit");
    Sit("bag", 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Player()->IsAnimationInPool(sit); }));
    const auto root = bag->GetView<FurnitureViewComponent>()->Root();
    // Seat index 0 leads to the node "Seat0". The avatar's root hangs somewhere below it and so
    // follows each movement of the bag.
    EXPECT_TRUE(View().root()->IsDescendantOf(root->FindDeep("Seat0")));

    // A poke shakes the seat with its sitter.
    avatar->GetComp<AvatarPokeComponent>()->BePoke();
    ASSERT_TRUE(RunUntil([&] { return root->GetComponent<engine::ClipPlayer>() != nullptr; }));
    // The clip runs on the bag's root alone. The sitter is moved through its parent, and a clip of
    // its own would shake it twice.
    EXPECT_FALSE(View().root()->GetComponent<engine::ClipPlayer>());
}

TEST_F(RoomAnimTest, SeatIndicesFromTheNetworkOutsideTheirListsPlayNothing) {
    const auto bag = AddFurniture("bag", kBeanBag, {4, 0, 20});
    const auto& sit = AnimationOf(bag, "Sit");
    // A seat past the end, a negative seat and a negative variant. Each is refused, although the
    // other index of the pair is valid.
    const std::pair<int, int> cases[] = {{1, 0}, {-1, 0}, {0, -1}};
    for (const auto& [posIndex, animIndex] : cases) {
        Sit("bag", posIndex, animIndex);
        // Frames for the view to take up the new seat; without them the check would pass before
        // anything could have played.
        RunFrames(5);
        EXPECT_FALSE(Player()->IsAnimationInPool(sit)) << posIndex << "," << animIndex;
    }
    // A variant past the end wraps around.
    Sit("bag", 0, 3);
    EXPECT_TRUE(RunUntil([&] { return Player()->IsAnimationInPool(sit); }));
}

TEST_F(RoomAnimTest, ASeatWithoutItsNodeStillPlaysWithTheActorLeftInPlace) {
    const auto bag = AddFurniture("bag", kBeanBag, {4, 0, 20});
    const auto conf = bag->GetComp<PropConfComponent>();
    // SetValue below takes the address of this copy, so it is static and outlives the test's body,
    // while the room still stands. It is assigned on its own line to start fresh on each run.
    static ::Asset::Prop renamed;
    renamed = *conf->Conf();
    // Only the seat's name changes. The seat and its animation stay valid, but no node in the
    // bag's view has that name.
    renamed.mutable_seat_list(0)->set_seat_name("NoSuchNode");
    conf->SetValue(&renamed);
    Sit("bag", 0, 0);
    // Looked up after the swap, so that the animation is the one in the new configuration.
    ASSERT_TRUE(RunUntil([&] { return Player()->IsAnimationInPool(AnimationOf(bag, "Sit")); }));
    // With no seat node to hang under, the actor's root stays directly under the avatar's own
    // transform.
    EXPECT_EQ(View().root()->Parent(), avatar->Transform());
}

TEST_F(RoomAnimTest, AHeldPropStillLoadingHoldsBackThoseAfterIt) {
    // No package has this asset: its view stays unfinished, and the refresh waits for it.
    const auto model = New<SpaceFurnitureModel>();
    model->SetObjectId("pending");
    model->AssetId = "999999999999999999";
    model->Position = {8, 0, 20};
    // Loaded directly, since AddFurniture waits for a complete view and this one never gets there.
    Room()->GetAbility<SpaceFurnitureAbility>()->LoadFurniture<FurnitureBuilder>(model, false);
    const auto cocoa = AddFurniture("cocoa", kCocoa, {4, 0, 20});
    const auto& hold = AnimationOf(cocoa, "Hold");

    // The order matters: the unfinished prop is held first, so the cocoa, though fully loaded, has
    // to wait behind it.
    Interact().SetHold("pending", 0);
    Interact().SetHold("cocoa", 0);
    // Past the wait, the refresh goes on without either prop.
    RunFrames(static_cast<int>(SpaceAvatarInteractAnimView::kWaitTimeout * 30) + 30);
    EXPECT_FALSE(Player()->IsAnimationInPool(hold));
    SpaceHoldMap alone;
    alone.insert_or_assign("cocoa", SpaceHoldModel{});
    // Replaces the whole hold map. With "pending" gone from it, the cocoa is the first held prop
    // and its animation can start.
    Interact().SetValue(std::nullopt, alone);
    EXPECT_TRUE(RunUntil([&] { return Player()->IsAnimationInPool(hold); }));
    // Takes the errors gathered on the way without counting them, as the failing load is part of
    // the setup.
    TakeErrors();
}

TEST_F(RoomSyncTest, APokeMarksTheOwnAvatarUntilItsReactionEnds) {
    OpenRoom("10001");
    const auto poke = Avatar("10001_10001")->GetComp<AvatarPokeComponent>();
    const host::Json message = {{"objectName", "QX:ActiveAction"},
                                {"senderUserId", "10002"},
                                {"content", {{"itemId", "pokeMessage"}}}};
    // Sent through the phone, so the message passes the same checks as one from the chat before it
    // reaches the avatar.
    phone.SendIm(message);
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_TRUE(poke->IsBePoke());
    // Poked again while it plays: nothing new.
    phone.SendIm(message);
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    // The second poke must neither keep the mark for good nor start a reaction of its own that
    // outlasts the limit.
    EXPECT_TRUE(RunUntil([&] { return !poke->IsBePoke(); }, 120));
    phone.SendIm(message);
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    // Once the reaction has ended the avatar can be poked again, so the mark was cleared and not
    // just ignored.
    EXPECT_TRUE(poke->IsBePoke());
}

}  // namespace
}  // namespace diorama
