/*
 * Drives a booted zone scene as the signed-in user and checks what a used bag asset, a tapped card
 * or a picked seat does to the avatar, the room and the posted batches. A zone has to be open
 * first, since the avatar and element lookups go through the current room. Requests enter through
 * the room's sync ability, the status picker or the indicate panel; frames are then run so that
 * their effects land. What went out is read back from the phone's journal as lists of op numbers.
 * The last tests turn to the life of the panels over the room and to the list of furniture in use.
 */
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/components.h"
#include "features/zone/decoration/in_use_menu.h"
#include "features/zone/posing/bag_asset_use.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/posing/status_picker.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/sync/room_sync.h"
#include "services/cards/space_cards.h"
#include "space/camera/camera_paramters.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_view.h"
#include "space/elements/space_furniture_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_view.h"
#include "space/interaction/space_avatar_ability.h"
#include "zone_support/zone_app_test.h"

namespace diorama {
namespace {

constexpr char kInteract[] = "api/proxy/userspace/zone/interact";
constexpr char kStand[] = "203894894882910209";
constexpr char kSleep[] = "320000000000000401";
// This asset becomes an element that the avatar sits on, the next one an element that it holds.
// Both go out as ops 9 and 4, and interact_type tells them apart: 1 for the seat, 2 for the held
// prop.
constexpr char kBeanBag[] = "130200300000000001";
constexpr char kCocoa[] = "130200300000000002";

/// The signed-in user 10001 in a zone, full screen.
class PostureTest : public test::ZoneAppTest {
protected:
    // Only the app is booted here, not the zone, so a test can still change the phone's samples
    // before it calls OpenZone.
    PostureTest() { Boot(); }

    // Returns once the zone has reached its preview state. A fatal assertion leaves this helper
    // only: after a timeout the calling test still goes on with its next line.
    void OpenZone(const std::string& userId) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", 1}});
        ASSERT_TRUE(
            RunUntil([] { return Zone() && Zone()->IsInState<PersonalZonePreviewState>(); }));
    }

    // The id joins the zone's user and the avatar's user. The default is user 10001 at home;
    // "10002_10001" is the same user as a visitor in the zone of 10002.
    static Ref<CObject> Avatar(std::string_view id = "10001_10001") {
        return Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar(id);
    }

    // Looks up by object id, not by asset id, since two elements may share one asset. Elements
    // that a bag asset brought into the room are found here too.
    static Ref<CObject> Element(std::string_view objectId) {
        return Room()->GetAbility<SpaceFurnitureAbility>()->GetFurniture(objectId);
    }

    /// The op numbers of each batch posted since the test began, in order.
    std::vector<std::vector<int>> Batches() const {
        // A call adds its entry even when its op list is empty, so a post without ops shows as {}
        // instead of vanishing. Ops 9 and 4 in one post give {{9, 4}}, in two posts {{9}, {4}}.
        std::vector<std::vector<int>> batches;
        for (const host::Json& call : phone.journal.Find({{"call", kInteract}})) {
            // The reference is good for this pass only, because the next emplace_back may move the
            // inner vectors.
            auto& ops = batches.emplace_back();
            for (const host::Json& op : call["params"]["opt_list"]) ops.push_back(op["opt_type"]);
        }
        return batches;
    }

    /// Asks the room's sync ability, as the picker does, and tells what came back.
    std::optional<std::string> Use(const std::string& assetId) {
        // Three outcomes can be told apart: the id handed back on success, "failed" when the
        // callback ran with false, and no value when it did not run within the frames below.
        std::optional<std::string> applied;
        Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>()->ProcessOwnMsg(
            {.assetId = assetId,
             .callBack = [&](bool ok, const std::string& id) { applied = ok ? id : "failed"; }});
        // The frames run before the return so that a caller can look at the room and the batches
        // straight away.
        RunFrames(2);
        return applied;
    }

    Ref<CSOSpacePostStatusPanel> OpenPicker() {
        const auto panel = MyApp::UI()->Open<CSOSpacePostStatusPanel>({Room(), Zone()});
        // The view and its cards arrive some frames after Open, and callers tap or measure them at
        // once. EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(RunUntil([&] {
            const auto view = panel->View<CSOSpacePostStatusPanelView>();
            return view && view->Menu()->GetSelectedMenuChildCount() > 0;
        }));
        return panel;
    }
};

TEST_F(PostureTest, APostureGoesToTheOwnAvatarAndOutAsOp4) {
    OpenZone("10001");
    EXPECT_EQ(Use(kSleep), kSleep);
    EXPECT_TRUE(Avatar()->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    // The whole list is compared, so a second post or an extra op in the first would fail as well.
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{4}}));
    const host::Json sent = phone.journal.Find({{"call", kInteract}}).back()["params"];
    // At home the room posts under the id of the zone's user.
    EXPECT_EQ(sent["space_id"], "10001");
    EXPECT_EQ(sent["space_version"], 0);
}

TEST_F(PostureTest, AVisitorsAvatarChangesHereButNothingIsPosted) {
    OpenZone("10002");
    // The preview state alone does not promise that the visitor's avatar is there, so the test
    // waits for it before asking for a posture.
    ASSERT_TRUE(RunUntil([] { return Avatar("10002_10001") != nullptr; }));
    const auto visitor = Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    // An optional keeps a refusal (false) apart from a callback that never ran (no value).
    std::optional<bool> applied;
    visitor->ProcessOwnMsg(
        {.assetId = kSleep, .callBack = [&](bool ok, const std::string&) { applied = ok; }});
    RunFrames(2);
    EXPECT_EQ(applied, true);
    EXPECT_TRUE(Avatar("10002_10001")->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    EXPECT_TRUE(Batches().empty());
}

TEST_F(PostureTest, WhatCannotBeUsedFromTheBagIsNotAnswered) {
    OpenZone("10001");
    const auto sync = Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>();
    // One flag serves all three requests: a callback from any of them sets it, even one that
    // reports a failure.
    bool called = false;
    const auto listen = [&](bool, const std::string&) { called = true; };
    // The sleeping posture is accepted elsewhere, so here it is the Rotate type alone that rules
    // the request out.
    sync->ProcessOwnMsg({.type = motionType::Rotate, .assetId = kSleep, .callBack = listen});
    sync->ProcessOwnMsg({.assetId = "196074434229068115", .callBack = listen});  // a climate
    sync->ProcessOwnMsg({.assetId = "999", .callBack = listen});
    RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Batches().empty());
}

TEST_F(PostureTest, ABagSeatSeatsTheStandingAvatarWhereItFoundRoom) {
    OpenZone("10001");
    EXPECT_EQ(Use(kBeanBag), kBeanBag);
    const auto avatar = Avatar();
    const auto& bag = avatar->GetComp<AvatarBagSitFurnitureComponent>()->Furniture();
    // Fatal, because the next line dereferences begin(), which an empty map does not allow.
    ASSERT_EQ(bag.size(), 1u);
    // The key is the object id of the element just made. It leads to the seat in the room and,
    // further down, to the avatar's Sit entry.
    const auto seat = Element(bag.begin()->first);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->GetComp<AssetIdComponent>()->AssetId(), kBeanBag);
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.Find(bag.begin()->first));
    EXPECT_EQ(avatar->GetComp<SpacePlacementComponent>()->Pos(),
              seat->GetComp<SpacePlacementComponent>()->Pos());
    // Op 9 brings in the element and op 4 follows in the same post. The order matters to the lines
    // below, which read the placed element's data at index 0.
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{9, 4}}));
    const host::Json placed = phone.journal.Find({{"call", kInteract}}).back();
    EXPECT_EQ(placed["params"]["opt_list"][0]["opt_data"]["interact_type"], 1);
    EXPECT_EQ(placed["params"]["opt_list"][0]["opt_data"]["userid"], "10001");

    // The same seat again places nothing, and still says so with an empty batch.
    EXPECT_EQ(Use(kBeanBag), kBeanBag);
    // Still one entry: the seat already in use is kept and no second one is made.
    EXPECT_EQ(avatar->GetComp<AvatarBagSitFurnitureComponent>()->Furniture().size(), 1u);
    EXPECT_EQ(Batches().back(), std::vector<int>{});

    // A posture stands it up at the corner of the room that it found.
    EXPECT_EQ(Use(kStand), kStand);
    // Standing up clears the Sit entry, and the post then holds op 4 alone, with nothing placed.
    EXPECT_TRUE(avatar->GetComp<AvatarInteractComponent>()->Sit.empty());
    EXPECT_EQ(Batches().back(), std::vector<int>{4});
}

TEST_F(PostureTest, AHeldPropIsParkedAndHeld) {
    OpenZone("10001");
    EXPECT_EQ(Use(kCocoa), kCocoa);
    const auto interact = Avatar()->GetComp<AvatarInteractComponent>();
    ASSERT_EQ(interact->Hold.size(), 1u);
    const auto cup = Element(interact->Hold.begin()->first);
    ASSERT_TRUE(cup);
    // Compared by pointer: the avatar's own record and the room's lookup must lead to the same
    // object, not to two with equal data.
    EXPECT_EQ(interact->holdFurniture.Find(interact->Hold.begin()->first)->get(), cup.get());
    // A held prop takes up no place among the furniture; its position is the fixed value 999.
    EXPECT_EQ(cup->GetComp<SpacePlacementComponent>()->Pos(), Vector3Int(999));
    ASSERT_EQ(Batches(), (std::vector<std::vector<int>>{{9, 4}}));
    EXPECT_EQ(phone.journal.Find({{"call", kInteract}})
                  .back()["params"]["opt_list"][0]["opt_data"]["interact_type"],
              2);
}

TEST_F(PostureTest, AFullRoomToastsAndChangesNothing) {
    // One block, its floor covered with sofas: no room for a sleeping avatar.
    host::Json& room = phone.Sample("rooms")["10001"]["space_info"]["sf_space"];
    // With a single block left, no other block can offer the space that the sofas take away. The
    // sample has to be changed before OpenZone loads the room.
    room["block_infos"] = host::Json::array({room["block_infos"][0]});
    host::Json sofas = host::Json::array();
    // x takes 0 and 8, z takes 0, 4, 8 and 12, which makes eight sofas, each with an object id
    // built from its own corner.
    for (int x = 0; x < 16; x += 8) {
        for (int z = 0; z < 16; z += 4) {
            sofas.push_back({{"object_id", fmt::format("sofa_{}_{}", x, z)},
                             {"asset_id", "130200100000000001"},
                             {"position", {{"x", x}, {"y", 0}, {"z", z}}},
                             {"rotation", 0},
                             {"direction", 2}});
        }
    }
    room["all_furniture_infos"] = sofas;
    OpenZone("10001");
    // No value rather than "failed": without room the callback is not run at all, and the toast is
    // the only answer.
    EXPECT_EQ(Use(kSleep), std::nullopt);
    EXPECT_TRUE(RunUntilRecord({{"toast", "空间不足，需要房主扩建"}}));
    EXPECT_FALSE(Avatar()->GetComp<AvatarMotionComponent>()->Motion().Find(kSleep));
    EXPECT_TRUE(Batches().empty());
}

TEST_F(PostureTest, ThePickerLaysOutItsMenusAndSquareCards) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    const auto view = panel->View<CSOSpacePostStatusPanelView>();
    EXPECT_FLOAT_EQ(CSOSpacePostStatusPanelView::CellSide(), 153.5f);
    EXPECT_EQ(view->viewRef->Content->CellSize(), Vector2(153.5f));
    EXPECT_EQ(view->viewRef->RootContent->ChildCount(), 2);       // actions and props
    EXPECT_EQ(view->viewRef->ChildRootContent->ChildCount(), 4);  // statuses ... dances
    EXPECT_TRUE(view->viewRef->ChildRoot->ActiveSelf());
    EXPECT_EQ(view->viewRef->ScrollRectTrans->SizeDelta().y, 662);
    EXPECT_FALSE(view->viewRef->NoneTip->ActiveSelf());

    view->SetSecondMenuHidden(true);
    // The scroll area takes over the height that the second menu gives up: 662 becomes 718, which
    // is 56 more.
    EXPECT_EQ(view->viewRef->ScrollRectTrans->SizeDelta().y, 718);
    EXPECT_FALSE(view->viewRef->ChildRoot->ActiveSelf());

    // Only one row of cards is made, however many pages come.
    RunFrames(3);
    EXPECT_LE(view->viewRef->ScrollRect->GetChildrenItem().size(),
              static_cast<std::size_t>(view->Menu()->GetSelectedMenuChildCount()));

    // The picker's camera follows it, and leaves with it.
    const auto camera = FindZoneCamera(Zone());
    EXPECT_TRUE(camera->IsInState<PersonalZoneCameraStatePost>());
    panel->Close();
    // The camera changes state in a later frame than the Close call, so it is read only after
    // frames have run.
    RunFrames(2);
    EXPECT_TRUE(camera->IsInState<PersonalZoneCameraStateCenter>());
}

TEST_F(PostureTest, TheTwentySecondRapidRequestIsTurnedAway) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    int answered = 0;
    std::optional<bool> last;
    const auto request = [&] {
        panel->PostStatusMenuSelected(kStand, [&](bool ok, const std::string&) {
            ++answered;
            last = ok;
        });
    };
    for (int i = 0; i < 21; ++i) request();
    EXPECT_EQ(panel->ProcessTimes(), 21);
    // No frame has run since the first request, so each answer must have come within its own call.
    EXPECT_EQ(answered, 21);

    request();
    EXPECT_EQ(last, false);
    EXPECT_TRUE(RunUntilRecord({{"toast", "点慢一点"}}));
    RunFrames(2);
    // 21 posts for 22 requests: the refused one was answered and sent nothing.
    EXPECT_EQ(Batches().size(), 21u);

    // One is forgiven for each 0.9 s of frames.
    panel->ProcessTimesCircle(0.5f);
    // The 0.5 s falls short of a full step but is kept; together with the 0.4 s of the next call
    // it makes up the 0.9 s.
    EXPECT_EQ(panel->ProcessTimes(), 21);
    panel->ProcessTimesCircle(0.4f);
    EXPECT_EQ(panel->ProcessTimes(), 20);
    // A request passes at a count of 20 and is refused at 21, so one forgiven step is enough to be
    // let in again.
    request();
    EXPECT_EQ(last, true);
}

TEST_F(PostureTest, ATappedCardIsAppliedOnceAndAgainSendsNothing) {
    OpenZone("10001");
    const auto panel = OpenPicker();
    const auto view = panel->View<CSOSpacePostStatusPanelView>();
    // The first card of the selected menu is taken as it comes, so the test is not tied to one
    // asset id.
    const auto card =
        view->Menu()->GetSelectedMenu()->children.front()->ValueAs<StatusAssetUIItemInfo>();
    const std::string assetId = card->GetFirstAssetId();

    view->OnClickItem(assetId, nullptr);
    // The tap is not applied within the call, so the test waits for the view to name the asset as
    // its current one.
    ASSERT_TRUE(RunUntil([&] { return view->CurrentAssetId() == assetId; }));
    RunFrames(2);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_TRUE(view->viewRef->OperationRect->ActiveSelf());
    EXPECT_EQ(view->QueueSize(), 0);

    view->OnClickItem(assetId, nullptr);
    // Many more frames than the first tap needed, so that a late second post would still be seen.
    RunFrames(30);
    EXPECT_EQ(Batches().size(), 1u);
}

TEST_F(PostureTest, AFreeChairOffersItsSeatAndTheSeatIsSentTwice) {
    OpenZone("10001");
    const auto chair = Element("chair_a");
    ASSERT_TRUE(chair);
    // The avatar must have been given its position before the chair is selected, or the test would
    // depend on how fast the room settles.
    ASSERT_TRUE(RunUntil([] {
        const auto pos = Avatar()->GetComp<AvatarPosInfoComponent>();
        return pos && pos->IsAvatarAssigned();
    }));
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(chair);
    // The owner drops the panel on closing, so a reference of its own lets the test read the
    // panel's status afterwards.
    const auto panel = owner->UI();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(RunUntil([&] { return panel->View() != nullptr; }));
    EXPECT_TRUE(panel->IsOpenFurnitureModule());
    EXPECT_FALSE(panel->IsOpenArrowModule());
    const auto& ref = *panel->View<PersonalZoneIndicatePanelView>()->viewRef;
    EXPECT_TRUE(ref.PropSignBut->GetNode()->ActiveSelf());
    EXPECT_FALSE(ref.PropDIYBut->GetNode()->ActiveSelf());

    ref.PropSignBut->onClick();
    RunFrames(2);
    EXPECT_TRUE(Avatar()->GetComp<AvatarInteractComponent>()->Sit.Find("chair_a"));
    // One tap gives two equal batches. A seat that already stands in the room goes out as op 8,
    // where a seat from the bag goes out as op 9.
    EXPECT_EQ(Batches(), (std::vector<std::vector<int>>{{8, 4}, {8, 4}}));
    const auto seat = chair->GetView<FurnitureViewComponent>()->Root()->FindDeep("Seat0");
    ASSERT_TRUE(seat);
    // The Sit entry is there first; the avatar's node may move under the seat node some frames
    // later, hence the wait.
    EXPECT_TRUE(RunUntil(
        [&] { return Avatar()->GetView<AvatarViewComponent>()->root()->Parent() == seat; }));
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    EXPECT_FALSE(owner->UI());

    // Taken now: the chair offers no seat.
    owner->ShowPersonalZoneIndicateUI(chair);
    // UI() is asked again because the earlier panel is closed and this selection has made another
    // one.
    ASSERT_TRUE(RunUntil([&] { return owner->UI()->View() != nullptr; }));
    EXPECT_FALSE(owner->UI()->IsOpenFurnitureModule());
}

TEST_F(PostureTest, ASecondSelectionRetargetsTheOpenPanel) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Element("chair_a"));
    const auto first = owner->UI();
    ASSERT_TRUE(RunUntil([&] { return first->View() != nullptr; }));
    owner->ShowPersonalZoneIndicateUI(Avatar());
    // The same object as before: a selection while the panel is open changes its target and opens
    // no second panel.
    EXPECT_EQ(owner->UI(), first);
    EXPECT_TRUE(first->IsOpenAvatarModule());
    EXPECT_EQ(first->Target(), Avatar());

    owner->CloseIndicateUI();
    RunFrames(2);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>());
}

TEST_F(PostureTest, AnAvatarThatLeavesTakesItsPanelAlong) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    const auto panel = owner->UI();
    ASSERT_TRUE(RunUntil([&] { return panel->View() != nullptr; }));
    // Nothing calls the owner here. The panel has to notice within the next frames that its target
    // is gone.
    Avatar()->Destroy();
    RunFrames(3);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    EXPECT_FALSE(owner->UI());
}

TEST_F(PostureTest, ZoomingOutFarClosesThePanelOutsideDecoration) {
    OpenZone("10001");
    const auto owner = Zone()->GetAbility<PersonalZoneIndicateUIAbility>();
    owner->ShowPersonalZoneIndicateUI(Avatar());
    const auto panel = owner->UI();
    // Middle is sent first to show that a change of size alone does not close the panel; Far does.
    Zone()->SendEvt(CSOSpaceEvt::CameraChangeSize, {CameraSizeStatus::Middle});
    RunFrames(2);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Open);
    Zone()->SendEvt(CSOSpaceEvt::CameraChangeSize, {CameraSizeStatus::Far});
    RunFrames(2);
    EXPECT_EQ(panel->PanelStatus(), CSOPanelStatus::Close);
    EXPECT_FALSE(owner->UI());
}

TEST_F(PostureTest, LeavingThePreviewClosesThePanelsOverTheRoom) {
    OpenZone("10001");
    Zone()->GetAbility<PersonalZoneIndicateUIAbility>()->ShowPersonalZoneIndicateUI(Avatar());
    OpenPicker();
    // The flag only asks for the change. The zone enters the home state in a later frame, so the
    // test waits for it.
    Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    RunFrames(2);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneIndicatePanel>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<CSOSpacePostStatusPanel>());
}

TEST_F(PostureTest, TheInUseListCountsItsFirstChangeAndLeavesOutTheShell) {
    OpenZone("10001");
    const auto menu = Zone()->GetAbility<PersonalZoneInUseMenuAbility>();
    const auto update = Zone()->GetComp<PersonalZoneInUseMenuUpdateComponent>();
    ASSERT_TRUE(menu->HasInUseFurniture());
    // Already above zero, because filling the list on opening counts as a change.
    EXPECT_GT(update->Value(), 0);
    for (const auto& obj : menu->InUseFurniture()) {
        EXPECT_FALSE(obj->HasComp<SpaceCSOContainerComponent>());
        EXPECT_FALSE(obj->HasComp<SpaceCSOLightComponent>());
    }
    // Newest first.
    EXPECT_EQ(menu->InUseFurniture().back()->GetComp<ObjectIdComponent>()->ObjId(), "plant");

    // The count depends on how the room was loaded, so the test compares with the value just read
    // and not with a fixed number.
    const auto before = update->Value();
    Room()->GetAbility<SpaceFurnitureAbility>()->FurnitureRemove("plant");
    RunFrames(2);
    EXPECT_EQ(update->Value(), before + 1);
}

TEST_F(PostureTest, TwoChairsOfOneAssetAskOnceAndMakeTwoCards) {
    OpenZone("10001");
    const auto menu = Zone()->GetAbility<PersonalZoneInUseMenuAbility>();
    // The task is held in a local until the end of the test, so it is still alive while its reply
    // is being handled.
    auto task = menu->GetInUseFurniture({});
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
    const auto asked =
        phone.journal.Find({{"call", "api/proxy/economy-api/asset/get_use_prop_list"}});
    ASSERT_EQ(asked.size(), 1u);
    // Adds one for each entry with the chair's prop id. Both chairs share that id, so a list
    // without repeats gives 1 and a list by element would give 2.
    int chairs = 0;
    for (const host::Json& item : asked[0]["params"]["data"]) {
        chairs += item["prop_id"] == "130200100000000004";
        EXPECT_EQ(item["prop_type"], 1);
    }
    EXPECT_EQ(chairs, 1);
    (void)task;
}

}  // namespace
}  // namespace diorama
