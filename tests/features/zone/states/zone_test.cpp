/*
 * Opens zones through the scene entry and checks the state entered, the panels shown and the
 * calls, messages and toasts in the phone's journal. An app test prepares the phone where needed,
 * by editing sample rooms or by overriding or delaying replies, then opens a zone and inspects it,
 * its room or its camera. ZoneTest supplies opening and state reading; the fixtures derived from
 * it add access to the refusal panel, the camera and the walls. The version and behaviour record
 * tests use plain objects and open no zone.
 */
#include <set>

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/camera/grid_size_ability.h"
#include "features/zone/components.h"
#include "features/zone/hooks.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_builder.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/home_state_panel.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/states/special_state_panel.h"
#include "features/zone/zone_module.h"
#include "kit/compress_utility.h"
#include "services/modules/module_mgr.h"
#include "services/users/content_info.h"
#include "space/camera/avatar_anchors.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/space_avatar_ability.h"
#include "widgets/dialogs/update_resource_panel.h"
#include "zone_support/zone_app_test.h"

namespace diorama {
namespace {

// The same name selects the replies to override or delay and finds the call or its reply in the
// journal.
constexpr char kGetSpace[] = "api/proxy/userspace/zone/get_space";

/// The app against the development host, where 10001 is signed in, 10002 is a friend with a room
/// and 10007 a stranger without one.
class ZoneTest : public test::ZoneAppTest {
protected:
    // Booting in the constructor leaves the test body free to change samples and replies before it
    // opens a zone.
    ZoneTest() { Boot(); }

    // For a room that loads normally, a cameraFovType of 0 ends in the home card and 1 in the
    // preview.
    void OpenZone(const std::string& userId, int cameraFovType = 0) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", cameraFovType}});
    }

    // After a failed load this can also be an error code cast to SpaceState, as the test of a
    // reply without a room shows.
    static SpaceState StateCode() {
        return Zone()->GetComp<PersonalZoneStateDataComponent>()->SpaceState;
    }
};

TEST_F(ZoneTest, TheOwnRoomOpensAsACardAfterItsCheckpoints) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());
    EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
    EXPECT_EQ(phone.journal.Find({{"call", kGetSpace}, {"params", {{"space_id", "10001"}}}}).size(),
              1u);
    // A count of exactly one catches a checkpoint that is reported twice as well as one that is
    // missing.
    for (const char* checkpoint :
         {"opcp_spaceLoadCP1", "opcp_spaceLoadCP2", "opcp_spaceLoadCP3", "opcp_spaceLoadCPend"}) {
        EXPECT_EQ(phone.journal.Find({{"params", {{"event", checkpoint}}}}).size(), 1u)
            << checkpoint;
    }
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneHomeStatePanel>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
}

TEST_F(ZoneTest, AnExportGivesBackTheLoadedRoom) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    // The expected sizes come from the sample the phone serves, so editing that room does not
    // break the test.
    const host::Json& stored = phone.Sample("rooms")["10001"]["space_info"]["sf_space"];

    const auto room = PersonalZoneSpaceBuilder::Export(Room(), false, false);
    EXPECT_EQ(room->SpaceId, "10001");
    EXPECT_EQ(room->BlockList.size(), stored["block_infos"].size());
    EXPECT_EQ(room->FurnitureList.size(), stored["all_furniture_infos"].size());
    EXPECT_EQ(room->DataVersion, 3);
    // Without the avatar flag the list is null rather than empty; the second export below passes
    // true and gets a list.
    EXPECT_TRUE(room->AvatarList.IsNull());
    const auto withAvatars = PersonalZoneSpaceBuilder::Export(Room(), true, false);
    EXPECT_FALSE(withAvatars->AvatarList.IsNull());

    // The zone export wraps the room export: sf_space holds the same furniture, and space_common
    // adds the lights and background that belong to the zone.
    const auto zone = PersonalZoneBuilder::Export(Zone(), true, false);
    ASSERT_TRUE(zone->space_common);
    EXPECT_EQ(zone->space_common->LightModel.size(), 1u);
    EXPECT_TRUE(zone->space_common->BackgroundModel);
    EXPECT_EQ(zone->sf_space->FurnitureList.size(), room->FurnitureList.size());
}

TEST_F(ZoneTest, OfThreeLightsOneIsMade) {
    // The reference writes into the phone's own sample, so the edit has to come before OpenZone
    // for the load to receive three lights.
    host::Json& lights = phone.Sample("rooms")["10001"]["space_info"]["space_common"]["light"];
    lights = {{{"asset_id", "209061255602958337"}},
              {{"asset_id", "140100100000000003"}},
              {{"asset_id", "140100100000000004"}}};
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    // Counting in an export shows what was really built, since the stored data still lists three.
    EXPECT_EQ(PersonalZoneBuilder::Export(Zone(), false, false)->space_common->LightModel.size(),
              1u);
}

// One row of the refusal table: who is visited, the error code to reply with, the state code
// expected afterwards, and whether the reply's message appears as a toast. A code of 0 means that
// no override is set.
struct Refusal {
    const char* userId;
    int code;
    SpaceState stored;
    bool toast;
};

// Whatever the code, the outcome is the special state with its panel; the rows differ in the
// stored state and the toast. For example, -109 leaves Normal and toasts, while 30412 stores Baned
// and stays silent.
TEST_F(ZoneTest, ARefusalOpensTheSpecialStateWithItsCase) {
    const Refusal cases[] = {
        {"10007", 0, SpaceState::NotInitialized, false},  // the host's own answer: no room
        {"10002", 30412, SpaceState::Baned, false},
        {"10002", -109, SpaceState::Normal, true},
        {"10002", -1, SpaceState::Normal, true},
        {"10002", 30420, SpaceState::NetworkError, false},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.code);
        // The code is part of the text because the journal is shared by the whole loop: a toast
        // from the -109 row cannot be taken for one from the -1 row.
        const std::string msg = fmt::format("不行{}", refusal.code);
        if (refusal.code != 0) phone.Override(kGetSpace, {.code = refusal.code, .msg = msg}, 1);
        OpenZone(refusal.userId, 1);
        ASSERT_TRUE(UntilShown());
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
        EXPECT_EQ(StateCode(), refusal.stored);
        EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());
        EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
        EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
        // Both sides are negated: for a row with a toast the search must not be empty, and for a
        // silent row it must be.
        EXPECT_EQ(phone.journal.Find({{"toast", msg}}).empty(), !refusal.toast);
        phone.pages.Close();
        // The old zone must be gone before the next row opens, or the checks could look at the
        // previous row's state.
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(ZoneTest, AReplyWithoutARoomIsAFailedLoad) {
    // Two shapes of a missing room: a result with nothing in it, and one whose space_info is there
    // but empty.
    for (const host::Json& record :
         {host::Json::object(), host::Json{{"space_info", host::Json::object()}}}) {
        // Only the result is replaced and no error code is given, so the failure has to come from
        // reading the contents.
        phone.Override(kGetSpace, {.result = record}, 1);
        OpenZone("10002", 1);
        ASSERT_TRUE(UntilShown());
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
        // The parse error itself is stored in the state field, hence the cast.
        EXPECT_EQ(StateCode(), static_cast<SpaceState>(ErrorCode::PaseError));
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(ZoneTest, ARetryStaysSpecialUntilTheReplyAndThenShowsTheRoom) {
    // The override covers one reply, so the retry receives the phone's ordinary answer for 10002.
    phone.Override(kGetSpace, {.code = -109, .msg = "网络不给力"}, 1);
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());

    // The delay opens a window in which the retry is pending; the ten frames below would reveal a
    // state that is left too early.
    phone.Delay(kGetSpace, 1, 1);
    MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()->OnRetry();
    RunFrames(10);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());

    ASSERT_TRUE(RunUntil([] { return !Zone()->IsInState<PersonalZoneSpecialState>(); }));
    // The retry keeps the cameraFovType of 1 from the first opening and therefore ends in the
    // preview, not the home card.
    EXPECT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());
    ASSERT_TRUE(Room());
    // A room built by a retry needs the same contexts and contents as one built on the first
    // attempt, so these are checked as well as the state.
    EXPECT_TRUE(Zone()->GetContext<SpaceIdContext>());
    EXPECT_GT(PersonalZoneSpaceBuilder::Export(Room(), false, false)->FurnitureList.size(), 0u);
}

TEST_F(ZoneTest, AFailedRetryKeepsTheSpecialState) {
    // Two refusals are needed, one for the opening and one for the retry; with a single one the
    // retry would succeed as in the test above.
    phone.Override(kGetSpace, {.code = -109, .msg = "网络不给力"}, 2);
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>()->OnRetry();
    EXPECT_TRUE(RunUntilRecord({{"reply", kGetSpace}, {"code", -109}}));
    // A few more frames give a wrong state change after the reply time to show itself.
    RunFrames(5);
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
    EXPECT_EQ(StateCode(), SpaceState::Normal);
}

TEST_F(ZoneTest, ANewerRoomFormatAsksForAnUpgrade) {
    // One above the version 3 that an export of the ordinary sample room carries.
    phone.Sample("rooms")["10002"]["space_info"]["sf_space"]["data_version"] = 4;
    OpenZone("10002", 1);
    // The zone still reaches a shown state; the upgrade dialog comes on top of that and does not
    // replace it.
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(Zone()->GetAbility<PersonalZoneVersionCheckAbility>()->VersionNotice(),
              VersionCompatibilityNotice::UPGRADE_APP);
    EXPECT_TRUE(MyApp::UI()->GetFirst<CSOUpdateResourcePanel>());
}

TEST_F(ZoneTest, AReviewFetchesByOperatorAndOpensTheReview) {
    // A state of 7 selects the review route, which has its own endpoint: get_space must not be
    // called at all, and the first load checkpoint is not reported.
    Open("SpaceScene", {{"userId", "10002"}, {"cameraFovType", 1}, {"state", 7}});
    ASSERT_TRUE(UntilShown());
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneReviewModeState>());
    EXPECT_EQ(phone.journal.Find({{"call", "api/proxy/userspace/zone/get_space_by_op"}}).size(),
              1u);
    EXPECT_TRUE(phone.journal.Find({{"call", kGetSpace}}).empty());
    EXPECT_TRUE(phone.journal.Find({{"params", {{"event", "opcp_spaceLoadCP1"}}}}).empty());
}

TEST_F(ZoneTest, ThePreviewUsesUpTheParametersItActsOnForTheModuleToo) {
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}, {"giftId", "7"}});
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    // The module and the zone component must give equal parameters, so that what the preview
    // clears for one is also gone for the other.
    EXPECT_EQ(module->Params(), Zone()->GetComp<PersonalZoneModuleDataComponent>()->Params());
    EXPECT_FALSE(module->Params()->giftId);

    // The same rule for state: a value set through the module is used up by CheckState and reads 0
    // afterwards, so it cannot trigger a second time.
    module->Params()->state = static_cast<int>(PersonalZoneState::Capture);
    Zone()->GetAbility<PersonalZoneCheckStateAbility>()->CheckState();
    EXPECT_EQ(module->Params()->state, 0);
}

TEST_F(ZoneTest, TheCameraMessageWaitsForTheFirstShownState) {
    phone.Delay(kGetSpace, 1, 1);
    OpenZone("10001");
    // There is no UntilShown here on purpose: when Message returns with its reply, the zone must
    // already have been shown and moved on to the preview.
    const host::Reply reply = Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 1}});
    EXPECT_EQ(reply.result, true);
    EXPECT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
}

TEST_F(ZoneTest, SwitchStateForAnotherUserAsksForANewPage) {
    OpenZone("10001");
    // A switch to another user is only answered with openPage true; this zone stays as it is,
    // which the last check confirms by finding it still in the home state.
    ASSERT_TRUE(UntilShown());
    EXPECT_EQ(Message("switchState", {{"userId", "10002"}}).result,
              host::Json({{"openPage", true}}));
    EXPECT_EQ(Message("switchState", {{"userId", "10001"}}).result,
              host::Json({{"openPage", false}}));
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());
}

TEST_F(ZoneTest, LeavingAGuestZoneReportsTheVisitAndLeavingMidLoadIsClean) {
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    phone.pages.Close();
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "api/proxy/userspace/zone/visit_upload"}, {"params", {{"space_id", "10002"}}}}));

    // The reply is held for longer than the five frames the zone lives, so the page closes in the
    // middle of the load.
    phone.Delay(kGetSpace, 2, 1);
    OpenZone("10001");
    RunFrames(5);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    // Running three seconds passes the two second delay, so the late reply has had its chance to
    // do harm before the journal is searched.
    RunSeconds(3);
    EXPECT_TRUE(phone.journal
                    .Find({{"call", "api/proxy/userspace/zone/visit_upload"},
                           {"params", {{"space_id", "10001"}}}})
                    .empty());
    // An abandoned load still closes its checkpoints, once, with the state cancel.
    EXPECT_EQ(
        phone.journal
            .Find({{"params",
                    {{"event", "opcp_spaceLoadCPend"}, {"params", {{"cp_state", "cancel"}}}}}})
            .size(),
        1u);
}

TEST_F(ZoneTest, TheCameraBoundsAreTheRoomsGridTurnedWithTheRoom) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto& grid = *Room()->GetComp<SpaceGridDataComponent>()->spaceGrid;
    const auto rooms = Zone()->GetCollection<SpaceIdDataComponent>()->ObjectList();
    auto [min, max] = PersonalZoneGridSizeAbility::CameraBounds(rooms);
    // Unturned, the bounds are the grid's own corners, which gives the baseline for the turned
    // case.
    EXPECT_EQ(min, grid.RoomMin());
    EXPECT_EQ(max, grid.RoomMax());

    // A quarter turn about y swaps the room's x and z extents and reverses the direction of one
    // axis.
    Room()->Transform()->SetLocalEulerAngles({0, 90, 0});
    std::tie(min, max) = PersonalZoneGridSizeAbility::CameraBounds(rooms);
    // Because of that reversal the turned corners must be put in order again; turning them alone
    // could leave min above max.
    EXPECT_LE(min.z, max.z);
    EXPECT_EQ(max.x - min.x, grid.RoomMax().z - grid.RoomMin().z);
}

TEST_F(ZoneTest, AFriendOnTheOnlineListJoinsTheRoom) {
    OpenZone("10001", 1);
    ASSERT_TRUE(UntilShown());
    Message("onlineListChange", {{"userid", "10003"}, {"nickname", "桃桃"}, {"selected", 1}});
    // The avatar's key joins the room owner's id and the friend's id with an underscore.
    EXPECT_TRUE(Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar("10001_10003"));
}

// Gives the tests a zone that has already been refused, together with access to the panel's
// widgets and to the messages sent.
class SpecialPanelTest : public ZoneTest {
protected:
    /// Opens the zone of `userId` refused with `code`, and gives its panel.
    Ref<PersonalZoneSpecialStatePanel> Refused(const std::string& userId, int code,
                                               int cameraFovType = 0) {
        // The refusal applies to one reply and must be in place before the opening sends its
        // request.
        phone.Override(kGetSpace, {.code = code, .msg = "refused"}, 1);
        OpenZone(userId, cameraFovType);
        EXPECT_TRUE(UntilShown());
        // The completion message is awaited so that it is already in the journal when a test
        // starts counting.
        EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
        return MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>();
    }

    static const PersonalZoneSpecialStatePanelRef& Widgets(
        const Ref<PersonalZoneSpecialStatePanel>& panel) {
        return *panel->View<PersonalZoneSpecialStatePanelView>()->viewRef;
    }

    std::size_t Messages(const std::string& type, const host::Json& params = "*") {
        return phone.journal.Find({{"message", type}, {"params", params}}).size();
    }
};

TEST_F(SpecialPanelTest, AGuestOnABannedRoomGetsNoButtons) {
    const auto panel = Refused("10002", 30412);
    ASSERT_TRUE(panel);
    const auto& view = Widgets(panel);
    EXPECT_TRUE(view.TopBanMasterPanel->ActiveSelf());
    // The viewer here is 10002's guest; the owner's test below uses the same code and finds the
    // appeal button active.
    EXPECT_FALSE(view.TopAppealButton->ActiveSelf());
    EXPECT_FALSE(view.TopClearEnterButton->ActiveSelf());
    EXPECT_EQ(Messages("personalSpaceLoadingCompleted", nullptr), 1u);  // the failed load's own
    // Called although no button offers it: the handler itself has to refuse full screen to a
    // guest.
    panel->OnFullScreen();
    EXPECT_FALSE(panel->IsFullScreenMode());
}

TEST_F(SpecialPanelTest, TheOwnersCardGoesFullScreenAndBackThenLeaves) {
    const auto panel = Refused("10001", 30412);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Widgets(panel).TopAppealButton->ActiveSelf());
    panel->OnFullScreen();
    EXPECT_TRUE(panel->IsFullScreenMode());
    EXPECT_TRUE(Widgets(panel).MiddleBanMasterPanel->ActiveSelf());
    // Going full screen also sends a camera message with type 1, and returning sends one with type
    // 0, so the host can follow the change.
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "ChangePersonalSpaceCameraFov"}, {"params", {{"cameraFovType", 1}}}}));
    panel->OnReturn();
    EXPECT_FALSE(panel->IsFullScreenMode());
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "ChangePersonalSpaceCameraFov"}, {"params", {{"cameraFovType", 0}}}}));
    // Return has two meanings: in full screen it goes back to the card, and from the card it
    // closes the zone.
    panel->OnReturn();
    EXPECT_TRUE(RunUntil([] { return !Zone(); }));
}

TEST_F(SpecialPanelTest, ADisbandedRoomCannotGoFullScreen) {
    const auto panel = Refused("10001", 30413);
    ASSERT_TRUE(panel);
    // The button stays in place but cannot be pressed, unlike the guest's buttons, which are
    // inactive.
    EXPECT_FALSE(Widgets(panel).FullScreenBtn->interactable);
    EXPECT_TRUE(Widgets(panel).TopDisbandPanel->ActiveSelf());
}

TEST_F(SpecialPanelTest, AnAppealUnderReviewOnlyToasts) {
    const auto panel = Refused("10001", 30412, 1);
    ASSERT_TRUE(panel);
    // Sent after the panel is up, so OnAppeal must act on the latest status rather than on the one
    // it was opened with.
    phone.services.FindCommand("zone_appeal")
        ->operator()({{"userid", "10001"}, {"appeal_status", 1}});
    panel->OnAppeal();
    EXPECT_TRUE(RunUntilRecord({{"toast", "申诉正在审核中"}}));
    // With the status back at 0 the same press opens the appeal page.
    phone.services.FindCommand("zone_appeal")
        ->operator()({{"userid", "10001"}, {"appeal_status", 0}});
    panel->OnAppeal();
    EXPECT_TRUE(RunUntilRecord({{"page", "appeal_page"}}));
}

TEST_F(ZoneTest, TheLoadingBarCreepsToNinetyPercentAndHolds) {
    // A long delay keeps the loading panel alive while its bar is driven by hand.
    phone.Delay(kGetSpace, 10, 1);
    OpenZone("10001");
    const auto panel = MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>();
    ASSERT_TRUE(panel);
    const auto view = panel->View<PersonalZoneLoadingPanelView>();
    ASSERT_TRUE(view);
    const auto bar = view->viewRef->LoadingBar;
    // Opening may already have moved the bar, so it starts again from a known value.
    bar->SetValueWithoutNotify(0);
    // The bar gains 0.9 per second: a step of 1/30 s adds 0.03.
    view->RefreshProgress(1.0f / 30);
    EXPECT_NEAR(bar->Value(), 0.9f / 30, 1e-5);
    // At 0.03 a step the bar is full to 0.9 after about 30 steps; the other 270 must leave it
    // there.
    for (int frame = 0; frame < 300; ++frame) view->RefreshProgress(1.0f / 30);
    EXPECT_EQ(bar->Value(), 0.9f);
    // One step of ten seconds would add 9 at that rate, so the limit has to hold for a single long
    // frame too.
    view->RefreshProgress(10);
    EXPECT_EQ(bar->Value(), 0.9f);
}

/// A status message of the zone's channel that carries `batch`.
host::Json StatusMessage(const host::Json& batch,
                         const char* objectName = "QX:ServerToUnityStatusIMMessage") {
    // The batch is packed in layers: its JSON text is compressed, put into an inner object, and
    // that object is turned into text again.
    const host::Json inner = {{"msgName", "UserSpaceOnTheFly"},
                              {"gzip_data", CompressUtility::GZipCompressStr(batch.dump())}};
    // The content is itself a string of JSON whose own content field is the inner text, so a
    // reader has to parse twice before it can unpack the batch.
    return {{"objectName", objectName},
            {"senderUserId", "10002"},
            {"content", host::Json{{"content", inner.dump()}}.dump()}};
}

TEST_F(ZoneTest, AChangedGiftInTheZoneChannelReloadsTheGifts) {
    int reloads = 0;
    // The hook is replaced by a counter, so the test sees the request to reload without depending
    // on how gifts are loaded.
    ZoneHooks::Get().ReloadGifts.Function = [&](const Ref<CObject>&) { ++reloads; };
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    // Type 18 is the one that counts here, written once as a number and once as a string; type 2
    // is ignored. The batch therefore gives two reloads.
    const host::Json batch = {
        {"space_id", "10001"},
        {"opt_list", {{{"opt_type", 18}}, {{"opt_type", "2"}}, {{"opt_type", "18"}}}}};
    phone.SendIm(StatusMessage(batch));
    // The reply marks the message as handled, so the counter can be read after it.
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads, 2);
    // The same batch under another object name must leave the counter at 2.
    phone.SendIm(StatusMessage(batch, "QX:OtherMessage"));
    EXPECT_TRUE(RunUntilRecord({{"reply", "UnityIM/AllType"}}));
    EXPECT_EQ(reloads, 2);
    // The hook outlives this test and its function refers to the local counter, so it must be
    // cleared before that counter goes out of scope.
    ZoneHooks::Get().ReloadGifts.Function = nullptr;
}

TEST(ZoneVersionTest, ZonesThisBuildCannotShowNeedAnUpgrade) {
    using enum VersionCompatibilityNotice;
    const auto zone = New<ZoneDataModel>();
    zone->sf_space = New<ZoneSpaceModel>();
    // No app runs here to advance a task, so the check must finish at once; IsDone is tested
    // before the result is taken.
    const auto check = [&] {
        auto task = PersonalZoneVersionCheckAbility::VersionCheckAsync(zone);
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    };
    zone->sf_space->DataVersion = 3;
    EXPECT_EQ(check(), SUCCESS);
    // The limit lies between 3, which still loads, and 4, which does not.
    zone->sf_space->DataVersion = 4;
    EXPECT_EQ(check(), UPGRADE_APP);
    // Back to an accepted data version, so that only the minimum app version can be the reason for
    // the upgrade.
    zone->sf_space->DataVersion = 1;
    zone->sf_space->MinApiVersion = "9";  // Above any empty app version.
    EXPECT_EQ(check(), UPGRADE_APP);
}

TEST(ZoneVersionTest, OnlyDigitsMakeAnAssetId) {
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly(""));
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("0123"));
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly("12a"));
    EXPECT_FALSE(PersonalZoneVersionCheckAbility::IsDigitsOnly("default"));
    // Decimal digits of other scripts count too, so the text must be judged by character and not
    // by byte.
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("١٢٣"));   // Arabic-Indic
    EXPECT_TRUE(PersonalZoneVersionCheckAbility::IsDigitsOnly("１２"));  // full width
}

// Note ranks above AvatarShow, so setting AvatarShow second changes nothing. Default is the
// exception to that rule: it clears the record, and the lower value is then accepted.
TEST(ZoneRecordTest, TheHighestBehaviourIsKeptUntilAReset) {
    PersonalZoneBehaviorRecordDataComponent record;
    record.SetValue(PersonalZoneBehaviorRecord::Note);
    record.SetValue(PersonalZoneBehaviorRecord::AvatarShow);
    EXPECT_EQ(record.Value(), PersonalZoneBehaviorRecord::Note);
    record.SetValue(PersonalZoneBehaviorRecord::Default);
    record.SetValue(PersonalZoneBehaviorRecord::AvatarShow);
    EXPECT_EQ(record.Value(), PersonalZoneBehaviorRecord::AvatarShow);
}

}  // namespace
}  // namespace diorama

namespace diorama {
namespace {

/// The zone camera of a room that has opened.
class ZoneCameraTest : public ZoneTest {
protected:
    // Looked up afresh at each call, so a test holds no stale camera; a zone must be open.
    static Ref<CObject> Camera() { return FindZoneCamera(Zone()); }
    static float Height() { return Camera()->GetComp<CameraDataComponent>()->Heigh(); }
};

TEST_F(ZoneCameraTest, HomeLooksFromAboveAndPreviewLevel) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(Camera());
    EXPECT_TRUE(Camera()->IsInState<PersonalZoneCameraStateHome>());
    EXPECT_EQ(Height(), -4);
    EXPECT_FALSE(Camera()->GetComp<CameraDataComponent>()->IsLockSpringMode);
    const auto view = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->GetNode()->ActiveInHierarchy());

    // The checks follow without running frames, so the camera must have changed state by the time
    // the message returns.
    Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 1}});
    EXPECT_TRUE(Camera()->IsInState<PersonalZoneCameraStateCenter>());
    EXPECT_EQ(Height(), 0);
    EXPECT_TRUE(Camera()->GetComp<CameraDataComponent>()->IsLockSpringMode);
}

TEST_F(ZoneCameraTest, TheHomeViewFramesTheWholeRoomAtOnce) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto grid = Zone()->GetComp<SpaceCameraGridDataComponent>();
    const Vector3 size(grid->CameraMaxSize - grid->CameraMinSize);
    // An empty grid would make the centre and the fit trivially zero, so the size is checked
    // first.
    ASSERT_GT(size.x, 0);
    // The factor is one half for the midpoint times 0.25 for the size of a cell: bounds of 0 and
    // 40 have their middle at 20 cells, which is 5 units.
    const Vector3 centre = Vector3(grid->CameraMinSize + grid->CameraMaxSize) * 0.125f;
    const auto data = Camera()->GetComp<CameraDataComponent>();
    EXPECT_EQ(data->VCenter.x, centre.x);
    EXPECT_EQ(data->VCenter.z, centre.z);
    // The diagonal with a margin of 30 %, across the screen's width.
    const auto view = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
    // An orthographic size is half the view's height, so the width is twice the size times the
    // aspect. A diagonal of 40 cells is 10 units, 13 with the margin; at an aspect of 0.5 the size
    // is 13.
    const float fit = std::hypot(size.x, size.z) * 0.25f * 1.3f / (2 * view->Aspect());
    EXPECT_NEAR(view->orthographicSize, fit, 1e-4f);
}

TEST_F(ZoneCameraTest, FramedStatesTakeTheirHeightsOnEntry) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    // Passing through the none state first makes every call a real entry, because entering the
    // state the camera is already in is ignored.
    const auto enter = [&]<class T>(Args args) {
        Camera()->EnterState<PersonalZoneCameraNoneState>();
        Camera()->EnterState<T>(std::move(args));
        return Height();
    };
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({}), -4);
    // For the edit state the second argument decides the height once the first is true: true gives
    // -4 and false gives 0.
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, true}), -4);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, false}), 0);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateGift>({}), -4.5f);
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStatePost>({true, true}), -6.5f);
    // The home state takes its height from the second argument, here -2, and the next entry
    // without arguments must still give it.
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateHome>({false, -2.0f}), -2);
    // Absent arguments keep what the last entry gave.
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateHome>({}), -2);

    // Entering the current state again changes nothing.
    Camera()->EnterState<PersonalZoneCameraStateEdit>({true, true});
    EXPECT_EQ(enter.operator()<PersonalZoneCameraStateEdit>({true, false}), 0);
    // Without the none state in between this entry is ignored: the height stays at 0 from the line
    // above instead of becoming -4.
    Camera()->EnterState<PersonalZoneCameraStateEdit>({true, true});
    EXPECT_EQ(Height(), 0);
    EXPECT_FALSE(Camera()->GetComp<CameraDataComponent>()->SpringSwipeMode);
}

TEST_F(ZoneCameraTest, TheCameraFocusesOnTheOwnersAvatar) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto avatar = Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar("10001_10001");
    ASSERT_TRUE(avatar);
    // The anchors are optional and may not be there as soon as the room is shown, so the test
    // waits before it reads them.
    ASSERT_TRUE(RunUntil([&] { return AvatarAnchors::Of(avatar).has_value(); }));
    const auto anchors = *AvatarAnchors::Of(avatar);
    EXPECT_GT(anchors.head.y, anchors.body.y);

    const auto data = Camera()->GetComp<CameraDataComponent>();
    const auto focus = Zone()->GetAbility<SpaceCameraFocusAbility>();
    focus->FocusPlayer("10001_10001", 3.5f, true);
    // The wanted orthographic size, whatever zoom multiplier the room's framing set.
    EXPECT_GT(data->BaseScale(), 1);
    // The stored size is the wanted one divided by the multiplier: at a multiplier of 2 it would
    // be 1.75 for a wanted 3.5.
    EXPECT_FLOAT_EQ(data->m_fSize() * data->BaseScale(), 3.5f);
}

TEST_F(ZoneCameraTest, TheBrushOrbitsAndAClickEndsTheDrag) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto data = Camera()->GetComp<CameraDataComponent>();
    PersonalZoneBrushSpaceCamera brush(Zone());
    const float yaw = data->m_v3Angle().y;

    brush.OneFingerDown();
    brush.UpdateDrag({100, 400});
    // The first step only fixes the starting point; this one moves 60 across from it and turns the
    // camera.
    brush.UpdateDrag({160, 400});
    EXPECT_NE(data->m_v3Angle().y, yaw);
    brush.EndDrag();
    EXPECT_EQ(data->InputState, InputState::DragEnd);

    // A click in the middle of a drag makes the next step start a new drag, from its own point.
    brush.UpdateDrag({100, 400});
    brush.Click();
    const float afterClick = data->m_v3Angle().y;
    // The finger is now 200 away from the last point, but as the start of a new drag this step
    // must not turn the camera.
    brush.UpdateDrag({300, 400});
    EXPECT_EQ(data->m_v3Angle().y, afterClick);

    brush.SetEnabled(false);
    // A disabled brush ignores the step, although it lies 200 further on.
    brush.UpdateDrag({500, 400});
    EXPECT_EQ(data->m_v3Angle().y, afterClick);
}

TEST_F(ZoneCameraTest, TheSecondInputSettlesOnTheNearestListedYaw) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    const auto input = Camera()->AddAbility<PersonalZoneCameraInputAbility1>();
    const auto data = Camera()->GetComp<CameraDataComponent>();
    data->SetLimitAngleY(-1000, 1000);  // The zone's own ±30° would hide the turns.
    // Puts the camera at rest at the given yaw, ends a drag there and returns the yaw it settles
    // on after the frames have run.
    const auto settle = [&](float shownYaw) {
        // At rest where it is shown.
        data->Shadow().Angle.y = shownYaw;
        data->Setm_v3Angle({data->m_v3Angle().x, shownYaw, 0});
        // Leftover momentum would carry the yaw on and blur which angle was chosen.
        data->m_Moment.Angle.y = 0;
        data->InputState = InputState::DragEnd;
        RunFrames();
        EXPECT_EQ(data->InputState, InputState::None);
        return data->m_v3Angle().y;
    };
    // No angles: the drag ends where it is.
    EXPECT_EQ(settle(20), 20);

    input->spaceAngles = {0, 90, 180, 270};
    // 100 is 10 away from 90 and 80 away from 180.
    EXPECT_EQ(settle(100), 90);
    // Distances go round the circle: -100 is the same direction as 260, nearest to 270, and the
    // result is given as -90 so that the camera turns 10 and not a whole circle.
    EXPECT_EQ(settle(-100), -90);
    EXPECT_EQ(settle(45), 0);  // A tie goes to the first listed.
}

/// The sample user's room, with its photo wall and music wall.
class ZoneWallsTest : public ZoneTest {
protected:
    // Finds the first container of the photo wall type in the open room, or null if the room has
    // none.
    static Ref<CObject> PhotoWall() {
        for (const auto& wall : Room()->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
            if (wall->GetComp<ContainerTypeDataComponent>()->Value() ==
                ::Asset::ContainerWallType_PhotoWall)
                return wall;
        }
        return nullptr;
    }

    // Lists the wall's posts in their order as ids, with a caret after those that are pinned, so
    // one comparison covers order and pinning. The room must have a photo wall.
    static std::vector<std::string> Posts() {
        std::vector<std::string> ids;
        for (const auto& post : PhotoWall()->GetComp<FeedContentInfoComponent>()->Value()) {
            ids.push_back(post->content_id + (post->feed_top == 1 ? "^" : ""));
        }
        return ids;
    }

    // Sends the publish event the way the host does and runs three frames for the wall to take it
    // in; a feedTop of 1 publishes a pinned post.
    void Publish(const std::string& id, const std::string& spaceId, int feedTop) {
        phone.SendEvent("kContentPublishNotification", {{"publish_scene", 1},
                                                        {"content_id", id},
                                                        {"space_id", spaceId},
                                                        {"feed_top", feedTop}});
        RunFrames(3);
    }
};

TEST_F(ZoneWallsTest, TheRoomShowsItsWallsAndPlaysItsMusicWall) {
    OpenZone("10001", 1);
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(PhotoWall());
    // Posts can arrive after the room is shown, so the test waits for them instead of checking
    // once.
    ASSERT_TRUE(RunUntil([] { return !Posts().empty(); }));
    // A set, because what matters is which types occur, not how many ornaments there are.
    std::set<::Asset::WallOrnamentType> ornaments;
    for (const auto& ornament : Room()->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        ornaments.insert(ornament->GetComp<WallOrnamentTypeComponent>()->Value());
    }
    EXPECT_EQ(ornaments, std::set{::Asset::WallOrnamentType_Music});
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    EXPECT_TRUE(RunUntil([&] { return audio->IsPlaying(); }));

    // Back to the card stops the music.
    Message("ChangePersonalSpaceCameraFov", {{"cameraFovType", 0}});
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
    EXPECT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    EXPECT_FALSE(audio->IsPlaying());
}

TEST_F(ZoneWallsTest, APublishedPhotoGoesOnlyOntoItsOwnRoomsWallsAfterThePinnedOnes) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    ASSERT_TRUE(RunUntil([] { return !Posts().empty(); }));
    const std::vector<std::string> loaded = Posts();

    // A post for another room must leave the wall untouched.
    Publish("elsewhere", "10002", 0);
    EXPECT_EQ(Posts(), loaded);

    Publish("pinned", "10001", 1);
    Publish("fresh", "", 0);
    std::vector<std::string> expected = loaded;
    // A new pinned post goes to the very front, before pinned posts that were there already.
    expected.insert(expected.begin(), "pinned^");
    const auto firstUnpinned =
        std::ranges::find_if(expected, [](const std::string& id) { return !id.ends_with('^'); });
    // The unpinned post goes after the last of the leading pinned ones: a loaded wall of a^, b
    // becomes pinned^, a^, fresh, b. If all are pinned, the search gives the end, and so does the
    // insertion.
    expected.insert(firstUnpinned, "fresh");
    EXPECT_EQ(Posts(), expected);

    // A wall of pinned posts alone takes an unpinned one at its end.
    PhotoWall()->GetComp<FeedContentInfoComponent>()->SetValue({});
    Publish("top", "10001", 1);
    Publish("last", "10001", 0);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"top^", "last"}));

    phone.SendEvent("kContentDeleteNotification",
                    {{"publish_scene", 1}, {"content_id", "top"}, {"space_id", "10001"}});
    // Deletion is by content id, and one of the two posts must remain.
    EXPECT_TRUE(RunUntil([] { return Posts().size() == 1; }));
}

}  // namespace
}  // namespace diorama
