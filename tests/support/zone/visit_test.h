#pragma once

#include "entity/cso.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/snapshots/snapshot_abilities.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page.h"
#include "features/zone/visit/visit_page_panels.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "support/zone/zone_app_test.h"

namespace diorama::test {

/// The app against the development host: 10001 is signed in and 10002 is a friend with a room.
class VisitTest : public ::test::ZoneAppTest {
protected:
    VisitTest() { Boot(); }

    /// Opens the zone and runs until it shows a state past loading.
    void OpenZone(const std::string& userId, int cameraFovType, host::Json extra = {}) {
        host::Json params = {{"userId", userId}, {"cameraFovType", cameraFovType}};
        if (extra.is_object()) params.update(extra);
        Open("SpaceScene", std::move(params));
        ASSERT_TRUE(UntilShown());
    }

    /// From the card to the visit page, as the card's button does.
    void EnterPreview() {
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterPreviewState = true;
        ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
    }

    static Ref<PersonalZonePreviewUIAbility> Page() {
        return Zone()->GetAbility<PersonalZonePreviewUIAbility>();
    }

    static Ref<PersonalZonePreviewStatePanelView> PageView() {
        const auto panel = MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>();
        return panel ? panel->View<PersonalZonePreviewStatePanelView>() : nullptr;
    }

    std::size_t Count(const host::Json& pattern) const {
        return phone.journal.Find(pattern).size();
    }
};

}  // namespace diorama::test
