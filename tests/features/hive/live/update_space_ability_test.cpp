/*
 * Sends the host's group commands into an open hive and checks what each membership change does to
 * the rooms, the camera, the panel and the stored members. A test opens a group by id, acts
 * through Do or directly on the update ability, then runs frames until the zone settles.
 * Departures are expected to work on the rooms in place, without a new fetch. An invite is
 * expected to fetch the group and build the rooms anew, so references taken before it go stale.
 */
#include "features/hive/live/update_space_ability.h"

#include <map>

#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/backdrop/bg_view.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/zone_states.h"
#include "features/hive/tips/ban_tip.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

// Name under which the journal records a group fetch. Counting it shows whether a change asked the
// host again or was handled from the data already held.
constexpr char kGetGroupInfo[] = "GroupChatInfoService/getGroupInfo";
// Asset id that tells an invitation from the other furniture of a room.
constexpr char kInvite[] = "332632810101878785";
/// 15:00 on 2024-06-15 in UTC+8.
constexpr std::int64_t kNow = 1718434800000;

// The constructor runs before a test opens its hive, so the clock and the skipped notices already
// hold when the zone starts.
class HiveUpdateSpaceTest : public test::HiveAppTest {
protected:
    HiveUpdateSpaceTest() {
        phone.SetWallClock(kNow);  // Invites join now.
        SkipNotices();
    }

    /// What a member does elsewhere: the host's group command, whose message then comes in.
    void Do(const std::string& command, host::Json params) {
        (*phone.services.FindCommand(command))(params);
        // Three frames let the message arrive and its immediate effects happen. Slower ones, such
        // as avatars and furniture, are awaited by the tests with RunUntil.
        RunFrames(3);
    }
    // Counts over the whole journal, so the fetch made on opening is included. Tests that care
    // about later fetches take the figure first and compare with it.
    std::size_t Calls(const host::Json& pattern) { return phone.journal.Find(pattern).size(); }

    /// In slot order.
    static std::vector<std::string> RoomIds() {
        // Keyed by slot, so the ids come out in slot order whatever the order of the collection.
        // Two live rooms on one slot would collapse into one entry and make the comparison fail.
        std::map<int, std::string> ids;
        for (const auto& room :
             Zone()->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
            if (room->Destroying()) continue;
            ids[room->GetComp<HiveZonePosIndexDataComponent>()->Value] =
                room->GetComp<SpaceIdDataComponent>()->SpaceId();
        }
        std::vector<std::string> inOrder;
        for (const auto& [slot, id] : ids) inOrder.push_back(id);
        return inOrder;
    }
    static int Invites(const Ref<CObject>& room) {
        int count = 0;
        for (const auto& each : room->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
            const auto asset = each->GetComp<AssetIdComponent>();
            // Furniture on its way out can still be in the collection, and a piece may have no
            // asset id component, so both are ruled out before the id is compared.
            if (!each->Destroying() && asset && asset->AssetId() == kInvite) ++count;
        }
        return count;
    }
    static int Avatars(const Ref<CObject>& room) {
        int count = 0;
        for (const auto& each : room->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            if (!each->Destroying()) ++count;
        }
        return count;
    }
    // Returns the panel of the current zone state. After a rebuild this is another object, which
    // is why a test keeps the earlier reference to compare.
    static Ref<HiveZonePreviewStatePanel> Panel() {
        return Zone()->GetAbility<HiveZonePreviewStatePanelAbility>()->PreviewUI();
    }
    // Moves the camera into the room and waits for it to rest. A failed ASSERT in here ends only
    // this helper, and the calling test goes on.
    void Fly(const Ref<CObject>& room) {
        Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(room, State::FarToNearMoving);
        ASSERT_TRUE(UntilRest());
        RunFrames(2);
    }
    static Ref<UITips2d> Tips() { return Zone()->GetContext<UITips2dContext>()->Tips2d(); }
};

TEST_F(HiveUpdateSpaceTest, ADepartureFromFourOrMoreMovesTheOthersOntoTheSmallerTable) {
    OpenHive("880002");  // 10002, 10001, 10005, 10006 (banned), 10004 on five slots.
    const auto backdrop = engine::FindNode(HiveBgView::kBackdropName);
    ASSERT_TRUE(backdrop);
    RunFrames(2);
    // The backdrop stands at its scene position moved to the middle of the rooms.
    Vector3 middle(0);
    for (const auto& id : RoomIds()) {
        // Each position is divided by the five rooms before it is added, so the sum is already
        // their mean.
        middle += Zone()->GetChildByKey<SpaceIdDataComponent>(id)->Transform()->Position() / 5.0f;
    }
    // The part of the backdrop's position that does not depend on the rooms. It must stay the same
    // when the middle moves.
    const Vector3 scene = backdrop->Position() - middle;
    // The badge has to be up before the removal, or the later check that it is gone would prove
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return Tips()->Get<HiveSpaceBanTip>().size() == 1; }));
    const auto leaving = Zone()->GetChildByKey<SpaceIdDataComponent>("10006");
    Fly(leaving);
    const std::size_t fetches = Calls({{"call", kGetGroupInfo}});

    Do("group_remove", {{"groupid", "880002"}, {"userids", {"10006"}}, {"type", "kickoff"}});
    EXPECT_TRUE(leaving->Destroyed());
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"10002", "10001", "10005", "10004"}));
    // Places follow the order among the rooms that are left, while slots do not. 10004 is now
    // fourth of four and stands at the fourth place, yet its slot is still 4.
    const struct {
        const char* id;
        Vector3 at;
        int slot;
    } expected[] = {{"10002", {0, 0, 0}, 0},
                    {"10001", {4.2f, -4.2f, 0}, 1},
                    {"10005", {0, -4.2f, 4.2f}, 2},
                    {"10004", {4.2f, -8.4f, 4.2f}, 4}};
    for (const auto& each : expected) {
        const auto room = Zone()->GetChildByKey<SpaceIdDataComponent>(each.id);
        ASSERT_TRUE(room) << each.id;
        EXPECT_NEAR(glm::distance(room->Transform()->LocalPosition(), each.at), 0, 1e-4) << each.id;
        // The slot stays: the arrows walk the rooms in the same order.
        EXPECT_EQ(room->GetComp<HiveZonePosIndexDataComponent>()->Value, each.slot);
    }
    // The new middle is the mean of the four places above: x is (0 + 4.2 + 0 + 4.2) / 4 = 2.1, y
    // is (0 - 4.2 - 4.2 - 8.4) / 4 = -4.2, and z is 2.1 again.
    EXPECT_NEAR(glm::distance(backdrop->Position() - scene, Vector3(2.1f, -4.2f, 2.1f)), 0, 1e-3);
    EXPECT_EQ(Zone()->GetComp<HiveGroupDataComponent>()->GetUserIdStrings(),
              "10002,10001,10005,10004");
    // Its room was in focus: back to the whole apartment. No request, no state change.
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
    EXPECT_EQ(Calls({{"call", kGetGroupInfo}}), fetches);
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
    // The banned room's badge went with it.
    EXPECT_TRUE(RunUntil([&] { return Tips()->Get<HiveSpaceBanTip>().empty(); }));
    EXPECT_TRUE(phone.journal.Find({{"message", "showGroupDetails"}}).empty());
}

TEST_F(HiveUpdateSpaceTest, ADepartureFromThreeSlotsLeavesAnEmptyRoomWithTheInvitation) {
    OpenHive("880001");  // 10001, 10002 and an empty room.
    const auto room = Room(1);
    ASSERT_EQ(room->GetComp<SpaceIdDataComponent>()->SpaceId(), "10002");
    ASSERT_EQ(Avatars(room), 1);

    Do("group_remove", {{"groupid", "880001"}, {"userids", "10002"}, {"type", "quit"}});
    // An empty room's id ends in its slot, so slot 1 becomes virtual_space_1 and cannot clash with
    // the empty room on slot 2.
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"10001", "virtual_space_1", "virtual_space_2"}));
    // The room is emptied and given a new key, not replaced, so references to it stay valid.
    EXPECT_EQ(Room(1), room);
    EXPECT_EQ(room->GetContext<SpaceIdContext>()->SpaceId, "virtual_space_1");
    // The key index follows the new key at once.
    EXPECT_EQ(Zone()->GetChildByKey<SpaceIdDataComponent>("virtual_space_1"), room);
    EXPECT_FALSE(Zone()->GetChildByKey<SpaceIdDataComponent>("10002"));
    // The ids change within the frames of Do, but the avatar's removal and the invitation's
    // arrival may take longer and are waited for.
    EXPECT_TRUE(RunUntil([&] { return Avatars(room) == 0 && Invites(room) == 1; }));
    EXPECT_EQ(Invites(Room(2)), 1);
    // The zone's own list of documents must drop the member as well. A document without an id
    // counts as the empty string and passes.
    for (const auto& document : Zone()->GetComp<HiveZoneSpaceModelDataComponent>()->SpaceList) {
        EXPECT_NE(document->SpaceId.value_or(""), "10002");
    }
    EXPECT_EQ(Zone()->GetComp<HiveGroupDataComponent>()->GetUserIdStrings(), "10001");
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
}

TEST_F(HiveUpdateSpaceTest, WhoeverLeavesSeesNoInvitationAndTheGroupsDetails) {
    OpenHive("880001");
    // The camera goes into the other member's room, not the one about to empty. Its return to Far
    // below therefore comes from the viewer's own departure, not from losing the focused room.
    Fly(Room(1));
    ASSERT_EQ(Invites(Room(2)), 1);
    // The activity book, on its way out, goes with the membership.
    const auto book = Zone()->GetAbility<HiveZoneActivityBookAbility>();
    book->ShowActivityBookMark(Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera(),
                               Vector3(600, 900, 0));
    // The book must have left None here, otherwise the final checks would pass without anything
    // having closed it.
    ASSERT_NE(book->CurrStepType(), HiveZoneActivityBookAbility::StepType::None);

    Do("group_remove", {{"groupid", "880001"}, {"userids", "10001"}, {"type", "quit"}});
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"virtual_space_0", "10002", "virtual_space_2"}));
    // The invitation goes from a room that was empty all along, and the room emptied just now is
    // given none, since somebody outside the group cannot invite.
    EXPECT_TRUE(RunUntil([&] { return Invites(Room(2)) == 0; }));
    EXPECT_EQ(Invites(Room(0)), 0);
    EXPECT_EQ(Avatars(Room(0)), 0);
    // The departure of another member sends no such message, as the first test checks.
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "showGroupDetails"},
         {"params", {{"groupId", "880001"}, {"isExpand", false}, {"applySource", 2}}}}));
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
    RunFrames(2);
    const auto& view = *Panel()->View<HiveZonePreviewStatePanelView>()->viewRef;
    EXPECT_FALSE(view.ShareBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(view.BookMarkBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(book->CurrStepType(), HiveZoneActivityBookAbility::StepType::None);
    EXPECT_FALSE(book->Book());
}

TEST_F(HiveUpdateSpaceTest, EachInviteFetchesTheGroupAndRebuildsTheApartment) {
    OpenHive("880001");
    const auto before = Room(0);
    const auto panel = Panel();
    const std::size_t fetches = Calls({{"call", kGetGroupInfo}});

    Do("group_invite", {{"groupid", "880001"}, {"userids", {"10007"}}});
    // The list of ids already holds the newcomer, so the rooms are requested only after the
    // refreshed group has come in.
    ASSERT_TRUE(RunUntilRecord({{"call", "api/proxy/userspace/zone/get_hive"},
                                {"params", {{"space_id_list", "10001,10002,10007"}}}}));
    EXPECT_TRUE(before->Destroyed());
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"10001", "10002", "10007"}));
    EXPECT_EQ(Calls({{"call", kGetGroupInfo}}), fetches + 1);
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZonePreviewState>(); }));
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    ASSERT_TRUE(Panel());
    EXPECT_NE(Panel(), panel);
    // Exactly one panel may be left. A second would mean the old zone state's panel outlived the
    // rebuild.
    EXPECT_EQ(MyApp::UI()->Get<HiveZonePreviewStatePanel>().size(), 1u);
    // The newcomer waits: their avatar, none of their furniture.
    const auto newcomer = Zone()->GetChildByKey<SpaceIdDataComponent>("10007");
    EXPECT_TRUE(RunUntil([&] { return Avatars(newcomer) == 1; }));
    EXPECT_EQ(newcomer->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList().size(), 0u);

    // Two in one message: two fetches, two rebuilds, and the rooms of both.
    Do("group_invite", {{"groupid", "880001"}, {"userids", "10003,10004"}});
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZonePreviewState>(); }));
    // One fetch for 10007 and one each for 10003 and 10004 make three since the count was taken.
    EXPECT_EQ(Calls({{"call", kGetGroupInfo}}), fetches + 3);
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"10001", "10002", "10007", "10003", "10004"}));
    for (const char* id : {"10003", "10004"}) {
        EXPECT_TRUE(RunUntil([&] {
            return Avatars(Zone()->GetChildByKey<SpaceIdDataComponent>(id)) == 1;
        })) << id;
    }
}

TEST_F(HiveUpdateSpaceTest, AFailedOrDissolvedRefreshKeepsTheZonesState) {
    OpenHive("880001");
    const auto before = Room(0);
    const auto update = Zone()->GetAbility<HiveZoneUpdateSpaceAbility>();

    phone.Override(kGetGroupInfo, {.code = 500}, 1);
    // Called directly on the ability, so the refresh is tested without the host's command and its
    // message.
    update->AddMember(HiveGroupMemberModel{.UserId = "10007"});
    update->AddMember(std::nullopt);  // No member: no fetch.
    RunFrames(5);
    phone.journal.TakeErrors();
    // One fetch from opening the hive and one from the failed refresh. The call without a member
    // adds none.
    EXPECT_EQ(Calls({{"call", kGetGroupInfo}}), 2u);
    EXPECT_FALSE(before->Destroyed());
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());

    host::Json dissolved = phone.Sample("groups").at("880001");
    // Only the status differs from the sample group, so the panel that appears is due to this
    // value alone.
    dissolved["status"] = 21;
    phone.Override(kGetGroupInfo, {.result = dissolved}, 1);
    update->AddMember(HiveGroupMemberModel{.UserId = "10007"});
    ASSERT_TRUE(RunUntil([] { return MyApp::UI()->GetFirst<HiveSpecialStatePanel>() != nullptr; }));
    EXPECT_EQ(MyApp::UI()->GetFirst<HiveSpecialStatePanel>()->Message(), "该群已解散");
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
    EXPECT_FALSE(before->Destroyed());
    // The fetched group is stored even though the rooms are not rebuilt from it.
    EXPECT_EQ(Zone()->GetComp<HiveGroupDataComponent>()->Value()->Status, 21);
}

TEST_F(HiveUpdateSpaceTest, AnEmptyRoomKeepsOneInvitationWhenAnotherMemberBecomesOfficial) {
    OpenHive("880004");  // 10001 alone: two empty rooms with the invitation.
    Do("group_invite", {{"groupid", "880004"}, {"userids", "10002"}});
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZonePreviewState>(); }));
    // The invited member takes slot 1, which leaves one empty room on slot 2.
    ASSERT_EQ(RoomIds(), (std::vector<std::string>{"10001", "10002", "virtual_space_2"}));
    ASSERT_TRUE(RunUntil([&] { return Invites(Room(2)) == 1; }));

    Do("group_official", {{"groupid", "880004"}, {"userid", "10002"}});
    // The count is already 1 before the command, so extra frames are run to give a duplicate
    // invitation time to show up.
    RunFrames(5);
    EXPECT_EQ(Invites(Room(2)), 1);
    EXPECT_TRUE(Zone()->GetComp<HiveGroupDataComponent>()->GetWaitingUserIdList().empty());
}

TEST_F(HiveUpdateSpaceTest, TheEmptyRoomIsTheTemplatesBareRoom) {
    const auto empty = HiveZoneUpdateSpaceAbility::CreateSpaceModel();
    EXPECT_EQ(empty->SpaceId, "");
    EXPECT_TRUE(empty->FurnitureList.empty());
    EXPECT_TRUE(empty->AvatarList.empty());
    ASSERT_EQ(empty->BlockList.size(), 1u);
    EXPECT_EQ(empty->BlockList[0]->Index, 0);

    // This piece has no asset id. It must survive the removal below, which may take only the piece
    // with the invitation's id.
    empty->FurnitureList.push_back(New<SpaceFurnitureModel>());
    const auto invite = New<SpaceFurnitureModel>();
    invite->AssetId = kInvite;
    empty->FurnitureList.push_back(invite);
    HiveZoneUpdateSpaceAbility::RemoveInviteIcon(empty);
    EXPECT_EQ(empty->FurnitureList.size(), 1u);
    // A model whose furniture list was never set: the removal must cope with the null list and
    // leave it null, not create an empty one.
    const auto bare = New<ZoneSpaceModel>();
    HiveZoneUpdateSpaceAbility::RemoveInviteIcon(bare);
    EXPECT_TRUE(bare->FurnitureList.IsNull());
}

}  // namespace
}  // namespace diorama
