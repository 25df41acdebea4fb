/*
 * Drives a hive zone through its states from outside: a test sets up the phone's replies, opens a
 * group's apartment, runs the app until a state is reached and then reads rooms, furniture,
 * avatars, tips and the phone's journal. Overrides and delays must be in place before the opening,
 * since the hive request goes out during it. A test that opens twice must close the page and wait
 * for the zone to vanish in between, or the second wait would be met by the old zone.
 */
#include "features/hive/states/zone_states.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "features/hive/live/update_space_ability.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/tips/ban_tip.h"
#include "features/zone/loading/loading_panel.h"
#include "kit/local_storage.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

constexpr char kGetHive[] = "api/proxy/userspace/zone/get_hive";
constexpr char kInviteAssetId[] = "332632810101878785";

class HiveZoneTest : public test::AppTest {
protected:
    // The app is started afresh for each test, so stored flags and pages are set up by the test
    // itself.
    HiveZoneTest() {
        Restart();
        Boot();
    }

    /// Opens the group's apartment and runs until its zone has shown or given up.
    void OpenHive(const std::string& groupId) {
        Open(HiveModuleEntry::kSceneName, {{"groupId", groupId}, {"applySource", 2}});
        // The special state ends the wait too, so tests of failed loads can share this helper. A
        // failed ASSERT_TRUE returns from this helper only; the calling test runs on.
        ASSERT_TRUE(RunUntil([] {
            const auto zone = Zone();
            return zone && (zone->IsInState<HiveZonePreviewState>() ||
                            zone->IsInState<HiveZoneSpecialState>());
        }));
    }

    // Null when the current module is not the hive. Tests use that null to tell that a closed
    // apartment is gone, so they ask anew each time and keep no zone across a close.
    static Ref<CObject> Zone() {
        const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
        return module ? module->GetMyZoneCSO() : nullptr;
    }
    // Finds a room by its object name, so slot 2 is "HiveSpace2"; null if no child has that name.
    // The zone itself is not checked and must be open.
    static Ref<CObject> Room(int slot) {
        for (const auto& child :
             Zone()->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
            if (child->Name() == "HiveSpace" + std::to_string(slot)) return child;
        }
        return nullptr;
    }
    // Keeps the collection's order, which the tests compare as well as the ids.
    static std::vector<std::string> RoomIds() {
        std::vector<std::string> ids;
        for (const auto& child :
             Zone()->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
            ids.push_back(child->GetComp<SpaceIdDataComponent>()->SpaceId());
        }
        return ids;
    }
    // With no asset id every piece counts, even one without an AssetIdComponent; with an id, such
    // pieces are passed over.
    static int Furniture(const Ref<CObject>& room, const std::string& assetId = "") {
        int count = 0;
        for (const auto& each : room->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
            const auto asset = each->GetComp<AssetIdComponent>();
            if (assetId.empty() || (asset && asset->AssetId() == assetId)) ++count;
        }
        return count;
    }
    static int Avatars(const Ref<CObject>& room) {
        return static_cast<int>(room->GetCollection<AvatarUserIdComponent>()->ObjectList().size());
    }
};

TEST_F(HiveZoneTest, TwoMembersGetThreeRoomsOnTheHexCellsAndTheLoadingPanelWaitsForAll) {
    OpenHive("880001");
    EXPECT_TRUE(Zone()->IsInState<HiveZonePreviewState>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
    // Both members are asked for in a single request, with their ids joined by a comma in slot
    // order.
    EXPECT_EQ(phone.journal
                  .Find({{"call", kGetHive},
                         {"params", {{"group_id", "880001"}, {"space_id_list", "10001,10002"}}}})
                  .size(),
              1u);
    // Members take the first slots. The room left over has no owner, so its id is made from its
    // slot: slot 2 gives "virtual_space_2".
    EXPECT_EQ(RoomIds(), (std::vector<std::string>{"10001", "10002", "virtual_space_2"}));
    // Neighbouring cells differ by 4.2 along two axes. Slot 2 is the sum of the other two: (4.2,
    // -4.2, 0) + (0, -4.2, 4.2) = (4.2, -8.4, 4.2).
    const glm::vec3 expected[] = {{4.2f, -4.2f, 0}, {0, -4.2f, 4.2f}, {4.2f, -8.4f, 4.2f}};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const glm::vec3 at = Room(slot)->Transform()->LocalPosition();
        EXPECT_NEAR(at.x, expected[slot].x, 1e-4);
        EXPECT_NEAR(at.y, expected[slot].y, 1e-4);
        EXPECT_NEAR(at.z, expected[slot].z, 1e-4);
    }
    // The members' own rooms, and the invitation in the empty one for an official member.
    EXPECT_GT(Furniture(Room(0)), 3);
    EXPECT_EQ(Avatars(Room(0)), 1);
    // Together with the next check this shows that the invitation is the only piece in the empty
    // room.
    EXPECT_EQ(Furniture(Room(2), kInviteAssetId), 1);
    EXPECT_EQ(Furniture(Room(2)), 1);
}

TEST_F(HiveZoneTest, SlotsFollowTheMembersUnlessTheGroupAlwaysHasSix) {
    struct Case {
        const char* groupId;
        std::vector<std::string> ids;
        int originSlot;  ///< The slot at the origin, or -1.
    };
    // Five members in 880002 give five rooms and no spare one. 880003 has two members but is
    // filled up to six, so slots 2 to 5 get virtual ids, and slot 3 lands on the origin.
    const Case cases[] = {
        {"880002", {"10002", "10001", "10005", "10006", "10004"}, -1},
        {"880003",
         {"10005", "10006", "virtual_space_2", "virtual_space_3", "virtual_space_4",
          "virtual_space_5"},
         3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.groupId);
        OpenHive(each.groupId);
        EXPECT_EQ(RoomIds(), each.ids);
        if (each.originSlot >= 0) {
            EXPECT_EQ(Room(each.originSlot)->Transform()->LocalPosition(), glm::vec3(0));
        }
        phone.pages.Close();
        // The next OpenHive would accept this zone, still in its preview state, if it were not
        // gone by then.
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(HiveZoneTest, AWaitingMemberShowsOnlyTheirAvatarAndVisitorsGetNoInvitation) {
    OpenHive("880002");  // 10004 waits in slot 4.
    EXPECT_EQ(Furniture(Room(4)), 0);
    EXPECT_EQ(Avatars(Room(4)), 1);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));

    OpenHive("880003");  // 10001 is no member: the empty rooms stay empty.
    for (int slot = 2; slot < 6; ++slot) EXPECT_EQ(Furniture(Room(slot)), 0) << slot;
    // 10006's room is banned, and still shows its furniture.
    EXPECT_TRUE(Room(1)->GetComp<HiveSpaceBanStatusDataComponent>()->Value);
    EXPECT_FALSE(Room(0)->GetComp<HiveSpaceBanStatusDataComponent>()->Value);
    EXPECT_GT(Furniture(Room(1)), 0);
    // One lock badge, over the banned room; it goes with the zone.
    const auto tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    ASSERT_EQ(tips->Get<HiveSpaceBanTip>().size(), 1u);
    RunFrames(2);
    const Ref<HiveSpaceBanTip> badge = tips->Get<HiveSpaceBanTip>().front();
    EXPECT_TRUE(badge->GetNode()->ActiveInHierarchy());
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    RunFrames(2);
    // The test still holds the badge after the zone has gone, so its node may be null or merely
    // inactive; either counts as gone.
    EXPECT_FALSE(badge->GetNode() && badge->GetNode()->ActiveInHierarchy());
}

TEST_F(HiveZoneTest, PreviewFramesTheRoomLastInFocusForMembersOnly) {
    struct Case {
        const char* groupId;
        const char* focus;
        HiveCameraState state;
    };
    // Near needs both a room with the stored id and a viewer who belongs to the group; each of the
    // last two cases lacks one of these.
    const Case cases[] = {
        {"880001", "10002", HiveCameraState::Near},
        {"880001", "10009", HiveCameraState::Far},  // No such room.
        {"880003", "10006", HiveCameraState::Far},  // 10001 is no member.
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.groupId) + " " + each.focus);
        OpenHive(each.groupId);
        // The zone has already entered its preview here, so the stored focus can only tell on the
        // next one. Opening another scene over the hive takes the zone down, and closing that
        // scene builds it again while the module's focus is kept.
        ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>()->SetNearInfo(each.focus);
        phone.pages.OpenScene("Empty", "over");
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return Zone() && Zone()->IsInState<HiveZonePreviewState>(); }));
        EXPECT_EQ(Zone()->GetComp<HiveZoneCameraStateDataComponent>()->Value(), each.state);
        const auto current = Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>();
        EXPECT_TRUE(current->isEnterPreview);
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(HiveZoneTest, AFailedHiveRequestLeavesTheTemplateRoomsBehindTheSpecialPanel) {
    // Set before the opening so that the very first request fails.
    phone.Override(kGetHive, {.code = 500});
    OpenHive("880001");
    phone.journal.TakeErrors();
    EXPECT_TRUE(Zone()->IsInState<HiveZoneSpecialState>());
    ASSERT_EQ(MyApp::UI()->Get<HiveSpecialStatePanel>().size(), 1u);
    EXPECT_EQ(MyApp::UI()->GetFirst<HiveSpecialStatePanel>()->Message(), "公寓加载失败");
    EXPECT_EQ(RoomIds().size(), 3u);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
}

TEST_F(HiveZoneTest, AHiveReplyCountsOnlyWhileTheZoneWaitsForIt) {
    // Holding the reply back keeps the zone in HiveZoneLoadDataState long enough to act on it. The
    // page is opened directly because OpenHive would run on past that state.
    phone.Delay(kGetHive, 1, 1);
    Open(HiveModuleEntry::kSceneName, {{"groupId", "880001"}, {"applySource", 2}});
    ASSERT_TRUE(RunUntil([] { return Zone() && Zone()->IsInState<HiveZoneLoadDataState>(); }));
    phone.SendIm({{"objectName", "QX:GroupDissolution"},
                  {"targetId", "880001"},
                  {"senderUserId", "10001"},
                  {"content", "{}"}});
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZoneSpecialState>(); }));
    // The order matters: the group is dissolved first, then the late reply arrives. The extra
    // frames give that reply time to do harm, and the zone must still be in its special state with
    // a single panel.
    ASSERT_TRUE(RunUntilRecord({{"reply", kGetHive}}));
    RunFrames(5);
    EXPECT_TRUE(Zone()->IsInState<HiveZoneSpecialState>());
    ASSERT_EQ(MyApp::UI()->Get<HiveSpecialStatePanel>().size(), 1u);
    EXPECT_EQ(MyApp::UI()->GetFirst<HiveSpecialStatePanel>()->Message(), "该群已解散");
    EXPECT_EQ(Avatars(Room(0)), 0);  // The template rooms stay bare behind the panel.
}

TEST_F(HiveZoneTest, AReplyForMembersWhoHaveSinceChangedIsAskedForAgain) {
    phone.Delay(kGetHive, 1, 1);
    Open(HiveModuleEntry::kSceneName, {{"groupId", "880001"}, {"applySource", 2}});
    ASSERT_TRUE(RunUntil([] { return Zone() && Zone()->IsInState<HiveZoneLoadDataState>(); }));
    // A rebuild while the first request is out: the zone stays in LoadData.
    phone.Sample("groups")["880001"]["group_members"].push_back(
        {{"userid", "10007"}, {"user_type", 3}, {"join_time", 1718420000000}});
    // The request already out names 10001 and 10002 only. Its reply no longer fits the three
    // members, so the zone must ask again with 10007 in the list before it may show its preview.
    Zone()->GetAbility<HiveZoneUpdateSpaceAbility>()->RefreshHiveSpace("880001");
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZonePreviewState>(); }));
    // Only the id list is matched here, so the first request, with its shorter list, is not
    // counted.
    EXPECT_EQ(phone.journal
                  .Find({{"call", kGetHive}, {"params", {{"space_id_list", "10001,10002,10007"}}}})
                  .size(),
              1u);
    EXPECT_EQ(Avatars(Zone()->GetChildByKey<SpaceIdDataComponent>("10007")), 1);
}

TEST_F(HiveZoneTest, ABanBadgeGoesWithItsRoom) {
    OpenHive("880002");  // 10006's room is banned.
    const auto tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    ASSERT_EQ(tips->Get<HiveSpaceBanTip>().size(), 1u);
    const auto first = tips->Get<HiveSpaceBanTip>().front();
    Zone()->GetAbility<HiveZoneUpdateSpaceAbility>()->RefreshHiveSpace("880002");
    // Waiting for the load state first matters: right after the refresh the zone can still be in
    // its old preview, and a wait for the preview alone would end at once.
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZoneLoadDataState>(); }));
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<HiveZonePreviewState>(); }));
    RunFrames(2);
    ASSERT_EQ(tips->Get<HiveSpaceBanTip>().size(), 1u);
    // There is one badge before and after, so the count cannot tell a new badge from the old;
    // comparing the two objects does.
    EXPECT_NE(tips->Get<HiveSpaceBanTip>().front(), first);
}

TEST_F(HiveZoneTest, ABanBadgeStandsAboveTheHeadsInItsRoomFarAndNear) {
    OpenHive("880003");  // 10006's room is banned, and 10006 stands in it.
    const auto tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    const auto camera = Zone()->GetAbilityByBaseClass<SpaceCameraParamAbility>()->Camera();
    ASSERT_TRUE(camera);
    // The top of what each avatar of the room draws, hair and all, on the screen.
    const auto heads = [&] {
        std::vector<float> tops;
        for (const auto& avatar : Room(1)->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            // Starts far below any screen height, so the first projected corner replaces it.
            float& top = tops.emplace_back(-1e9f);
            for (const auto& renderer :
                 avatar->Transform()->GetComponentsInChildren<engine::Renderer>()) {
                const Bounds box = renderer->WorldBounds();
                // Tries the four upper corners of the box, since under a tilted camera any of them
                // may come out highest on the screen.
                for (const float x : {box.Min().x, box.Max().x}) {
                    for (const float z : {box.Min().z, box.Max().z}) {
                        top = std::max(top, camera->WorldToScreenPoint({x, box.Max().y, z}).y);
                    }
                }
            }
        }
        return tops;
    };
    // Takes foot and heads afresh on each call, as both move on the screen with the camera. Screen
    // heights grow upwards, so a greater value stands higher.
    const auto expectClear = [&] {
        RunFrames(2);
        ASSERT_EQ(tips->Get<HiveSpaceBanTip>().size(), 1u);
        // The badge stands on its lower edge.
        const auto badge = tips->Get<HiveSpaceBanTip>().front()->GetNode();
        const float foot = camera->WorldToScreenPoint(badge->Position()).y;
        const auto tops = heads();
        ASSERT_FALSE(tops.empty());
        for (const float top : tops) EXPECT_GT(foot, top);
    };
    {
        SCOPED_TRACE("far");
        expectClear();
    }
    {
        SCOPED_TRACE("near");
        // The focus starts in a moving state and settles on Near once the camera arrives.
        // Measuring earlier would catch a view in between.
        Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(
            Room(1), HiveCameraState::FarToNearMoving);
        ASSERT_TRUE(RunUntil(
            [] { return !Zone()->GetComp<HiveZoneCameraStateDataComponent>()->IsMoving(); }));
        ASSERT_EQ(Zone()->GetComp<HiveZoneCameraStateDataComponent>()->Value(),
                  HiveCameraState::Near);
        expectClear();
    }
}

TEST_F(HiveZoneTest, TheOwnRoomsFurnitureMovesInOnTheFirstVisitOnly) {
    // One flag per group, so a first visit to another apartment is not affected by this one.
    const std::string key = std::string(kSpaceBornAnimationKey) + "880001";
    EXPECT_FALSE(LocalStorage::GetBool(key));
    OpenHive("880001");
    EXPECT_TRUE(LocalStorage::GetBool(key));
    // Looks up Room(0) on each call, so it serves the rebuilt room of the second visit too.
    const auto tweened = [] {
        int count = 0;
        for (const auto& each :
             Room(0)->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
            const auto tween = each->GetComp<FurnitureMoveTweenOptions>();
            if (tween && tween->WithTween()) ++count;
        }
        return count;
    };
    // The flag is stored by now, yet no piece has its tween so soon after the opening; after 0.6
    // seconds all of them have.
    EXPECT_EQ(tweened(), 0);
    RunSeconds(0.6f);
    EXPECT_EQ(tweened(), Furniture(Room(0)));

    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    OpenHive("880001");
    // Waits as long as on the first visit, so the zero that follows does not just come from
    // looking too early.
    RunSeconds(0.6f);
    EXPECT_EQ(tweened(), 0);
}

}  // namespace
}  // namespace diorama
