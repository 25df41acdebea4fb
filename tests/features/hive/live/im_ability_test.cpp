/*
 * Relays group messages to an open hive zone and checks what each one changes. A message has to
 * name this group, a sender and a known kind, and its content has to be readable; otherwise rooms,
 * waiting list and state stay as they were. An official member's message fills that member's room
 * from data already loaded, and a dissolution moves the zone into its special state. Calls are
 * counted before and after a message, to show that it was handled without asking the host again.
 */
#include "features/hive/live/im_ability.h"

#include "bridge/native_im_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/components.h"
#include "features/hive/live/group_messages.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/zone_states.h"
#include "features/hive/tips/avatar_tips.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/ui_tips.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

constexpr char kGetGroupInfo[] = "GroupChatInfoService/getGroupInfo";
constexpr char kGetHive[] = "api/proxy/userspace/zone/get_hive";

class HiveIMAbilityTest : public test::HiveAppTest {
protected:
    HiveIMAbilityTest() { SkipNotices(); }

    /// A group message as the host relays it, with its content as JSON text.
    void Im(host::Json envelope) {
        // Runs three frames after sending, so callers can check the direct effects at once. It
        // gives no access to the reply; the test that needs one sends through the phone itself.
        phone.SendIm(std::move(envelope));
        RunFrames(3);
    }
    std::size_t Calls(const char* name) { return phone.journal.Find({{"call", name}}).size(); }
    static std::vector<std::string> RoomIds() {
        std::vector<std::string> ids;
        for (const auto& room :
             Zone()->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
            // A room on its way out may still be in the collection. Leaving it out makes a removal
            // show as soon as it starts.
            if (!room->Destroying())
                ids.push_back(room->GetComp<SpaceIdDataComponent>()->SpaceId());
        }
        return ids;
    }
    static int Furniture(const Ref<CObject>& room) {
        return static_cast<int>(
            room->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList().size());
    }
};

TEST_F(HiveIMAbilityTest, TheZoneHoldsTheHiveSlotWhileItLives) {
    OpenHive("880002");
    EXPECT_TRUE(NativeIMManager::Instance()->HasIMReceive(ImType::HiveZone));
    // Held past the closing of the page, so that the test can wait for the zone's destruction
    // before it looks at the slot.
    const auto zone = Zone();
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([&] { return zone->Destroyed(); }));
    EXPECT_FALSE(NativeIMManager::Instance()->HasIMReceive(ImType::HiveZone));
}

TEST_F(HiveIMAbilityTest, MessagesThatAreNotTheGroupsOrCannotBeReadChangeNothing) {
    OpenHive("880002");
    // Taken before any message is sent and compared after each one, so a change made by one case
    // also fails the cases after it.
    const auto rooms = RoomIds();
    const auto waiting = Zone()->GetComp<HiveGroupDataComponent>()->GetWaitingUserIdList();
    const std::size_t fetches = Calls(kGetGroupInfo);
    // These contents would have an effect in a sound envelope: 10004 is waiting, 10006 is a member
    // and 10007 is not one yet. A case that uses one of them unchanged is therefore dropped for
    // its envelope alone.
    const host::Json official = {{"operatorId", "10004"}, {"type", "official"}};
    const host::Json kickoff = {{"removeMembers", {{{"executeeId", "10006"}}}},
                                {"type", "kickoff"}};
    const host::Json invite = {{"invites", {{{"userid", "10007"}, {"user_type", 3}}}}};
    // One invite over the limit: 500 + 1 = 501, the number that the logged error names. The same
    // invite is repeated, as only the count matters.
    const host::Json tooMany = {
        {"invites", std::vector<host::Json>(AddMemberMsg::kMaxInvites + 1, invite["invites"][0])}};
    const struct {
        const char* why;
        host::Json envelope;
    } cases[] = {
        {"another group",
         {{"objectName", "QX:GroupUpdateMember"},
          {"targetId", "880001"},
          {"senderUserId", "10002"},
          {"content", official}}},
        {"no target",
         {{"objectName", "QX:RemoveMember"}, {"senderUserId", "10002"}, {"content", kickoff}}},
        {"no sender",
         {{"objectName", "QX:GroupAdded"}, {"targetId", "880002"}, {"content", invite}}},
        {"no object name",
         {{"targetId", "880002"}, {"senderUserId", "10002"}, {"content", official}}},
        {"another type",
         {{"objectName", "QX:GroupUpdateMember"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", {{"operatorId", "10004"}, {"type", "vote"}}}}},
        {"a departure of no kind",
         {{"objectName", "QX:RemoveMember"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", {{"removeMembers", {{{"executeeId", "10006"}}}}, {"type", "ban"}}}}},
        {"no invite",
         {{"objectName", "QX:GroupAdded"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", {{"invites", host::Json::array()}}}}},
        {"content that does not parse",
         {{"objectName", "QX:RemoveMember"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", "{\"removeMembers\": [{\"executeeId\": \"10006\"}"}}},
        {"content of the wrong shape",
         {{"objectName", "QX:RemoveMember"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", {{"removeMembers", "10006"}, {"type", "quit"}}}}},
        {"more invites than a message may carry",
         {{"objectName", "QX:GroupAdded"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", tooMany}}},
        {"an unknown message",
         {{"objectName", "QX:GroupRenamed"},
          {"targetId", "880002"},
          {"senderUserId", "10002"},
          {"content", {{"name", "x"}}}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.why);
        std::optional<host::Reply> reply;
        phone.SendIm(each.envelope, [&](const host::Reply& r) { reply = r; });
        // The callback writes to a local of this loop, so the reply has to arrive before the turn
        // ends.
        ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
        // A message that is dropped is still answered with code 0; the sender is not told that
        // nothing was done.
        EXPECT_EQ(reply->code, 0);
        RunFrames(3);
        EXPECT_EQ(RoomIds(), rooms);
        EXPECT_EQ(Zone()->GetComp<HiveGroupDataComponent>()->GetWaitingUserIdList(), waiting);
        EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
        // No new fetch either: a dropped message must not make the zone load the group again.
        EXPECT_EQ(Calls(kGetGroupInfo), fetches);
    }
    phone.journal.TakeErrors();
    // Contains is used because other unreadable cases may log errors of their own.
    EXPECT_THAT(
        TakeErrors(),
        testing::Contains(testing::HasSubstr("a message of 501 invites, more than the 500")));
}

TEST_F(HiveIMAbilityTest, AnOfficialMemberGetsTheRoomLoadedWithTheApartmentAtOnce) {
    OpenHive("880002");
    const auto room = Zone()->GetChildByKey<SpaceIdDataComponent>("10004");
    ASSERT_TRUE(room);
    EXPECT_EQ(Furniture(room), 0);  // Waiting: the avatar alone.
    // Turns the tips on by hand for each avatar. Only the one waiting member then gets a waiting
    // tip, hence the count of one below.
    for (const auto& avatar : Zone()->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        avatar->GetOrAddComp<HiveSpaceAvatarTipComp>()->SetValue(true);
    }
    const auto tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    // The tip has to be there first, or its absence after the message would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return tips->Get<HiveAvatarWaitingTip>().size() == 1; }));
    // Counted after the apartment has loaded, so that only calls caused by the message can raise
    // the numbers.
    const std::size_t hives = Calls(kGetHive);
    const std::size_t fetches = Calls(kGetGroupInfo);

    Im({{"objectName", "QX:GroupUpdateMember"},
        {"targetId", "880002"},
        {"senderUserId", "10002"},
        {"content", {{"operatorId", "10004"}, {"type", "official"}}}});
    EXPECT_TRUE(Zone()->GetComp<HiveGroupDataComponent>()->GetWaitingUserIdList().empty());
    // The member leaves the waiting list within the frames that Im runs, but the furniture may
    // take longer to build, so it is waited for.
    EXPECT_TRUE(RunUntil([&] { return Furniture(room) == 10; }));
    // Both kinds of waiting tip must be gone, whichever the camera's distance calls for.
    EXPECT_TRUE(tips->Get<HiveAvatarWaitingTip>().empty());
    EXPECT_TRUE(tips->Get<HiveAvatarWaitingTipNear>().empty());
    // The room's contents came with the apartment, so filling it needs no second call for the
    // hive.
    EXPECT_EQ(Calls(kGetHive), hives);
    EXPECT_EQ(Calls(kGetGroupInfo), fetches);
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
}

TEST_F(HiveIMAbilityTest, ADissolutionPutsTheZoneInItsSpecialStateWhateverItsState) {
    OpenHive("880001");
    const auto camera = engine::FindNode("Camera")->GetComponent<engine::Camera>();
    ASSERT_FALSE(camera->Enabled());  // Behind the apartment.
    // The content is an empty record: the object name and the target alone bring about the
    // dissolution.
    Im({{"objectName", "QX:GroupDissolution"},
        {"targetId", "880001"},
        {"senderUserId", "10001"},
        {"content", "{}"}});
    EXPECT_TRUE(Zone()->IsInState<HiveZoneSpecialState>());
    ASSERT_EQ(MyApp::UI()->Get<HiveSpecialStatePanel>().size(), 1u);
    EXPECT_EQ(MyApp::UI()->GetFirst<HiveSpecialStatePanel>()->Message(), "该群已解散");
    EXPECT_FALSE(MyApp::UI()->GetFirst<HiveZonePreviewStatePanel>());
    // The ability must have let go of the preview panel as well, not just the UI, or later code
    // could reach a closed panel through it.
    EXPECT_FALSE(Zone()->GetAbility<HiveZonePreviewStatePanelAbility>()->PreviewUI());
    // The scene's camera was off while the apartment covered it and has to be on again behind the
    // special panel.
    EXPECT_TRUE(camera->Enabled());

    // Again: still one panel.
    Im({{"objectName", "QX:GroupDissolution"},
        {"targetId", "880001"},
        {"senderUserId", "10001"},
        {"content", "{}"}});
    EXPECT_EQ(MyApp::UI()->Get<HiveSpecialStatePanel>().size(), 1u);
}

}  // namespace
}  // namespace diorama
