/*
 * Shows an open zone's page a second time and checks what that sets off: the custom shadow is
 * switched on again, and the elements that carry the visibility message component are told. The
 * fixture opens the zone and finds the scene's shadow controller, and ShowAgain plays the host's
 * resume call.
 */
#include "features/zone/loading/zone_builder.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "entity/cso.h"
#include "features/zone/loading/zone_faster.h"
#include "look/custom_shadow.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

/// An open zone in its scene, which has a shadow controller.
class ZoneBuilderTest : public test::ZoneTest {
protected:
    ZoneBuilderTest() {
        OpenZone("10001");
        EXPECT_TRUE(UntilShown());
        const auto found = engine::FindComponents<CustomShadowRenderByCamera>();
        EXPECT_EQ(found.size(), 1u);
        // An ASSERT cannot be used in a constructor, so this guard keeps front() from being called
        // on an empty list.
        if (!found.empty()) shadows = found.front();
    }

    /// The host shows the zone's page again, as after a page above it has gone.
    void ShowAgain() {
        // The resume call names its container, so the id is taken from the one now current on the
        // module stack.
        const std::string id = ModuleMgr::Instance()->Stack.CurrentContainer()->ContainerId();
        EXPECT_TRUE(CallLibrary("UnitySceneStackService/onResume", {{"containerId", id}}).Ok());
        RunFrames(2);
    }

    Ref<CustomShadowRenderByCamera> shadows;
};

TEST_F(ZoneBuilderTest, TheCustomShadowComesBackOnWheneverTheZoneIsShownAgain) {
    const auto shadow = FastPersonalZone(Zone()).SpaceShadowAbility();
    ASSERT_EQ(shadow->ShadowController(), shadows) << "the zone's camera found the controller";
    shadow->DisableCustomShadow();
    EXPECT_FALSE(shadows->isUserCurrentShadow);
    ShowAgain();
    EXPECT_TRUE(shadows->isUserCurrentShadow);
}

TEST_F(ZoneBuilderTest, ShowingTheZoneAgainTellsEveryElementThatWaitsForIt) {
    const auto collection = Zone()->GetCollection<ZoneOnVisibleMsgComponent>();
    CSO::CreateWithParent(Room(), "board")->AddComp<ZoneOnVisibleMsgComponent>();
    CSO::CreateWithParent(Room(), "photos")->AddComp<ZoneOnVisibleMsgComponent>();
    // The opened room may already hold such elements, so the expected number is read from the
    // collection and not set to 2.
    const auto waiting = static_cast<int>(collection->ObjectList().size());
    int told = 0;
    const Connection heard = collection->OnDirty.Connect([&](const auto&, const auto&) { ++told; });
    ShowAgain();
    EXPECT_EQ(told, waiting);
}

}  // namespace
}  // namespace diorama
