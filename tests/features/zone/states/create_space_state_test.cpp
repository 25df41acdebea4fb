#include "features/zone/states/create_space_state.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/loading/loading_panel.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::ZoneTest;

// While the room's pieces and people load, the loading card stands over the background alone; the
// room shows with every piece and its owner in it, in the frame in which the card goes.
TEST_F(ZoneTest, TheRoomShowsWholeOnceEveryPieceAndAvatarHasLoaded) {
    // Whether the zone's camera would draw any renderer of the room.
    const auto anyOfTheRoomDrawn = [] {
        const auto room = Room();
        const auto camera = Zone()->GetAbility<PersonalZoneCreateCameraAbility>()->Camera();
        if (!room || !room->Transform() || !camera) return false;
        for (const auto& renderer :
             room->Transform()->GetComponentsInChildren<engine::Renderer>()) {
            if (renderer->Enabled() && renderer->GetNode()->ActiveInHierarchy() &&
                camera->cullingMask.Has(renderer->GetNode()->Layer())) {
                return true;
            }
        }
        return false;
    };
    OpenZone("10001");
    ASSERT_TRUE(
        RunUntil([] { return Zone() && Zone()->IsInState<PersonalZoneCreateSpaceState>(); }));
    int creatingFrames = 0;
    while (Zone()->IsInState<PersonalZoneCreateSpaceState>() && creatingFrames < 600) {
        ASSERT_TRUE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
        EXPECT_FALSE(anyOfTheRoomDrawn()) << "frame " << creatingFrames;
        RunFrames(1);
        ++creatingFrames;
    }
    EXPECT_GE(creatingFrames, 1);
    ASSERT_TRUE(UntilShown());
    EXPECT_TRUE(anyOfTheRoomDrawn());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
    const auto avatars = Room()->GetCollection<SpaceCSOAvatarComponent>()->ObjectList();
    ASSERT_FALSE(avatars.empty());
    for (const auto& avatar : avatars) {
        EXPECT_TRUE(avatar->GetComp<CreateCompleteComponent>()->Value()) << avatar->Name();
        EXPECT_TRUE(avatar->Transform()->ActiveInHierarchy()) << avatar->Name();
    }
}

}  // namespace
}  // namespace diorama
