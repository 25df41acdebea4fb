/*
 * Opens a zone full screen and gives tests a short way to the avatars and furniture of its room,
 * to the status picker and to the sync ability that applies an asset. What the app sent is read
 * back from the phone's journal rather than from the app's own state, so a test can compare what
 * the room shows with what was posted. OpenZone comes first, since the other helpers, apart from
 * the journal's, use the zone or its room without a null check.
 */
#pragma once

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
#include "support/zone/zone_app_test.h"

namespace diorama::test {

constexpr char kInteract[] = "api/proxy/userspace/zone/interact";

/// The signed-in user 10001 in a zone, full screen.
class PostureTest : public ::test::ZoneAppTest {
protected:
    PostureTest() { Boot(); }

    void OpenZone(const std::string& userId) {
        Open("SpaceScene", {{"userId", userId}, {"cameraFovType", 1}});
        // The zone is null until its module has one, so that is tested before the state on each
        // frame.
        ASSERT_TRUE(
            RunUntil([] { return Zone() && Zone()->IsInState<PersonalZonePreviewState>(); }));
    }

    static Ref<CObject> Avatar(std::string_view id = "10001_10001") {
        return Room()->GetAbility<SpaceAvatarAbility>()->GetAvatar(id);
    }

    static Ref<CObject> Element(std::string_view objectId) {
        return Room()->GetAbility<SpaceFurnitureAbility>()->GetFurniture(objectId);
    }

    /// The op numbers of each batch posted since the test began, in order.
    std::vector<std::vector<int>> Batches() const {
        // One inner list for each post, even if its op list is empty: a post with ops 3 and 5,
        // then one with op 3, gives {{3, 5}, {3}}.
        std::vector<std::vector<int>> batches;
        for (const host::Json& call : phone.journal.Find({{"call", kInteract}})) {
            auto& ops = batches.emplace_back();
            for (const host::Json& op : call["params"]["opt_list"]) ops.push_back(op["opt_type"]);
        }
        return batches;
    }

    /// Asks the room's sync ability, as the picker does, and tells what came back.
    std::optional<std::string> Use(const std::string& assetId) {
        // Stays empty if no answer comes by the end of the two frames, which sets silence apart
        // from a refusal, told as "failed", and from success, told as the id that came back.
        std::optional<std::string> applied;
        Room()->GetAbility<PersonalZoneSpaceSyncAbilityComponent>()->ProcessOwnMsg(
            {.assetId = assetId,
             .callBack = [&](bool ok, const std::string& id) { applied = ok ? id : "failed"; }});
        RunFrames(2);
        return applied;
    }

    Ref<CSOSpacePostStatusPanel> OpenPicker() {
        const auto panel = MyApp::UI()->Open<CSOSpacePostStatusPanel>({Room(), Zone()});
        // The view may come later than the panel and its cards later still, so both are awaited.
        // This is an EXPECT because ASSERT macros need a function that returns void; after a
        // timeout the panel is returned all the same.
        EXPECT_TRUE(RunUntil([&] {
            const auto view = panel->View<CSOSpacePostStatusPanelView>();
            return view && view->Menu()->GetSelectedMenuChildCount() > 0;
        }));
        return panel;
    }
};

}  // namespace diorama::test
