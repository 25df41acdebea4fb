/*
 * Follows the preview panel from the notices and host pages shown on opening to the arrows, the
 * back action and the messages that tell the host which member is in view. Most tests skip the
 * notices, open a group, fly into a room and then act on the panel's ability. Arrow steps depend
 * on the camera being at rest and on the host having answered the last message, so the tests wait
 * for both. Stored flags and module parameters outlive a zone, which is why some tests close and
 * reopen the hive.
 */
#include "features/hive/preview/preview_panel.h"

#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/hive_module.h"
#include "features/hive/preview/confirm_panel.h"
#include "features/hive/states/zone_states.h"
#include "kit/local_storage.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

class HivePreviewPanelTest : public test::HiveAppTest {
protected:
    static Ref<HiveZonePreviewStatePanelAbility> Ability() {
        return Zone()->GetAbility<HiveZonePreviewStatePanelAbility>();
    }
    static Ref<CSOHiveConfirmPanel> Notice() {
        return MyApp::UI()->GetFirst<CSOHiveConfirmPanel>();
    }
    static std::string Focused() {
        return Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId();
    }
    std::size_t Messages(const std::string& type) {
        return phone.journal.Find({{"message", type}}).size();
    }
    // Passes the page parameters as given, for tests that need more than a group id.
    void OpenWith(host::Json params) {
        Open(HiveModuleEntry::kSceneName, std::move(params));
        // There may be no zone yet while the scene loads, so it is tested before its state is
        // read.
        ASSERT_TRUE(RunUntil([] { return Zone() && Zone()->IsInState<HiveZonePreviewState>(); }));
        RunFrames(3);
    }
    void CloseHive() {
        // The zone is held here before the page closes, so its destruction can still be observed
        // afterwards.
        const auto zone = Zone();
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([&] { return zone->Destroyed(); }));
    }
    void Fly(const Ref<CObject>& room) {
        Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(room, State::FarToNearMoving);
        ASSERT_TRUE(UntilRest());
        RunFrames(2);
    }
};

TEST_F(HivePreviewPanelTest, EachFirstVisitNoticeComesOnceAndAVisitorUsesNoneUp) {
    OpenHive("880001");
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->GetModel().title, "恭喜成为公寓主理人");
    // The default is true, so false can only come from a stored value: showing the notice has used
    // it up.
    EXPECT_FALSE(LocalStorage::GetBool(kHostFirstHiveNotice, true));
    const auto tip = Zone()->GetComp<HiveZoneNeedShowNewTip>();
    // The new tip stays pending while the notice is open and is cleared after it closes.
    EXPECT_TRUE(tip->NeedShowNewTip());
    Notice()->Close();
    RunFrames(2);
    EXPECT_FALSE(tip->NeedShowNewTip());
    CloseHive();

    OpenHive("880001");
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(Zone()->GetComp<HiveZoneNeedShowNewTip>()->NeedShowNewTip());
    CloseHive();

    OpenHive("880003");
    EXPECT_FALSE(Notice());
    // Reading true means that the visit to a group the viewer does not belong to has not used up
    // the member's notice. The next hive can still show it.
    EXPECT_TRUE(LocalStorage::GetBool(kMemberFirstHiveNotice, true));
    CloseHive();

    OpenHive("880002");
    ASSERT_TRUE(Notice());
    EXPECT_EQ(Notice()->GetModel().title, "合租公告");
    // Closing the apartment closes its notice.
    CloseHive();
    EXPECT_FALSE(Notice());
    OpenHive("880002");
    EXPECT_FALSE(Notice());
}

TEST_F(HivePreviewPanelTest, AfterTheNoticesTheHostShowsTheGroupsPages) {
    SkipNotices();
    OpenHive("880004");
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "showRecommendUsers"},
         {"params",
          {{"groupId", "880004"}, {"userOfficialTags", {"新人", "公寓主理人", "手作达人"}}}}}));
    CloseHive();

    OpenWith({{"groupId", "880003"}, {"applySource", 2}, {"state", 2}});
    EXPECT_EQ(phone.journal
                  .Find({{"call", "PageRouterService/push"},
                         {"params", {{"routePath", "min_group_join_edit_page"}}}})
                  .at(0)["params"]["params"],
              (host::Json{{"previousPage", ""}, {"groupId", "880003"}, {"applySource", 2}}));
    EXPECT_EQ(Messages("showGroupDetails"), 0u);
    // The module keeps the same parameters, so its next zone asks no more.
    EXPECT_EQ(Module()->Data()->state, 0);
    phone.pages.Close();
    EXPECT_TRUE(
        RunUntilRecord({{"message", "showGroupDetails"}, {"params", {{"groupId", "880003"}}}}));
    ASSERT_TRUE(RunUntil([] { return Zone() && Zone()->IsInState<HiveZonePreviewState>(); }));
    RunFrames(3);
    // The journal still holds the first zone's push, so a count of one proves that the second zone
    // made none.
    EXPECT_EQ(phone.journal
                  .Find({{"call", "PageRouterService/push"},
                         {"params", {{"routePath", "min_group_join_edit_page"}}}})
                  .size(),
              1u);
    CloseHive();

    // With a ceiling of two the group is full, so the same parameters now lead to a toast and the
    // group's details in place of the join page.
    phone.Sample("groups")["880003"]["ceiling"] = 2;
    OpenWith({{"groupId", "880003"}, {"applySource", 2}, {"state", 2}});
    EXPECT_TRUE(RunUntilRecord({{"toast", "成员已满，逛逛其他公寓吧"}}));
    EXPECT_TRUE(RunUntilRecord({{"message", "showGroupDetails"},
                                {"params", {{"groupId", "880003"}, {"applySource", 2}}}}));
}

TEST_F(HivePreviewPanelTest, TheArrowsStepBySlotWaitForTheHostAndWrap) {
    SkipNotices();
    OpenHive("880002");
    Fly(Room(2));
    EXPECT_TRUE(RunUntilRecord({{"message", "showGroupUser"}, {"params", {{"index", 2}}}}));

    // Holds back the host's answer, so the camera comes to rest while the ability is still
    // waiting.
    phone.Delay("SceneUIMessageService/onMessage", 1, 1);
    Ability()->OnNearMove(true);
    EXPECT_EQ(CameraState(), static_cast<int>(State::NearToNearMoving));
    EXPECT_FALSE(Ability()->IsCanMove());
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(Focused(), "10006");
    // A press during the wait is dropped, not queued: the focus is still on 10006 after it and
    // stays there.
    Ability()->OnNearMove(true);
    RunFrames(2);
    EXPECT_EQ(Focused(), "10006");
    EXPECT_TRUE(RunUntil([] { return Ability()->IsCanMove(); }));

    // The slots hold 10002, 10001, 10005, 10006 and 10004. From slot 3 the steps go to 4, wrap
    // right to 0, wrap left to 4, wrap to 0 again and end on 1.
    const struct {
        bool right;
        const char* reached;
    } steps[] = {
        {true, "10004"}, {true, "10002"}, {false, "10004"}, {true, "10002"}, {true, "10001"}};
    for (const auto& step : steps) {
        // Without this wait a step could fall into the time when presses are dropped, and the walk
        // would lose its place.
        ASSERT_TRUE(RunUntil([] { return Ability()->IsCanMove(); }));
        Ability()->OnNearMove(step.right);
        ASSERT_TRUE(UntilRest());
        EXPECT_EQ(Focused(), step.reached);
    }
    // The walk ends in the viewer's own room, where the other member's bar is hidden and the home
    // controls show.
    EXPECT_TRUE(RunUntilRecord({{"message", "hidGroupUser"}}));
    EXPECT_TRUE(Ability()
                    ->PreviewUI()
                    ->View<HiveZonePreviewStatePanelView>()
                    ->viewRef->SelfHome->ActiveSelf());
}

TEST_F(HivePreviewPanelTest, TheHostHearsTheMembersPlaceOnceARoomHasGone) {
    SkipNotices();
    OpenHive("880002");
    // 10006 leaves slot 3; 10004 keeps slot 4 but is fourth of four.
    (*phone.services.FindCommand("group_remove"))(
        {{"groupid", "880002"}, {"userids", "10006"}, {"type", "kickoff"}});
    // The list and index sent to the host depend on the rooms present, so the removal must be
    // complete before the flight.
    ASSERT_TRUE(RunUntil([] { return !Zone()->GetChildByKey<SpaceIdDataComponent>("10006"); }));
    Fly(Zone()->GetChildByKey<SpaceIdDataComponent>("10005"));
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "showGroupUser"},
         {"params", {{"userIds", {"10002", "10001", "10005", "10004"}}, {"index", 2}}}}));
    Ability()->OnNearMove(true);
    // The index is the place in the list of four ids, 3 for 10004, and not its slot, which is
    // still 4.
    EXPECT_TRUE(RunUntilRecord({{"message", "switchGroupUser"}, {"params", {{"index", 3}}}}));
    ASSERT_TRUE(UntilRest());
    EXPECT_EQ(Focused(), "10004");
}

// The group has one member and two empty rooms. Empty rooms are no stops for the arrows, so
// neither direction starts a flight.
TEST_F(HivePreviewPanelTest, AnOnlyRoomHasNoNeighbour) {
    SkipNotices();
    OpenHive("880004");
    Fly(Room(0));
    Ability()->OnNearMove(true);
    Ability()->OnNearMove(false);
    RunFrames(2);
    EXPECT_EQ(CameraState(), static_cast<int>(State::Near));
    EXPECT_EQ(Focused(), "10001");
}

TEST_F(HivePreviewPanelTest, TheBackActionLeavesARoomAndGoesToTheOpenBook) {
    SkipNotices();
    OpenHive("880001");
    // With the whole apartment in view there is nothing to leave, so the gesture is reported as
    // unhandled.
    EXPECT_FALSE(MyApp::UI()->BackGesture());
    Fly(Room(1));
    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CameraState(), static_cast<int>(State::NearToFarMoving));
    ASSERT_TRUE(UntilRest());

    // The book holds the back action: it is consumed, and with no book out nothing moves.
    Ability()->PreviewUI()->IsFreezeEscape = true;
    EXPECT_TRUE(MyApp::UI()->BackGesture());
    EXPECT_EQ(CameraState(), static_cast<int>(State::Far));
}

}  // namespace
}  // namespace diorama
