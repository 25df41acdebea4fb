/*
 * Assembles the space camera in three steps: data, then the view and abilities, then states. The
 * data comes first because abilities look up CameraDataComponent as they start. Each step can be
 * overridden by itself, but an override has to add the parts that it replaces.
 */
#include "space/camera/camera_builder.h"

#include "entity/entity.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_timeline_art_ability.h"
#include "space/camera/camera_tween_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/camera/camera_view_ability.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    BuildDataComponent(cso);
    BuildAbility(cso);
    BuildState(cso);
}

void CameraBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    // Narrows the yaw offset from the component's default of 180 degrees either way to 30.
    cso->AddComp<CameraDataComponent>()->SetLimitAngleY(-30, 30);
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<SpaceCSOCameraComponent>();
}

void CameraBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<CameraViewAbility>();
    cso->AddAbility<CameraTimelineArtAbility>();
    cso->AddAbility<CameraTweenAbility>();
    cso->AddAbility<CameraUpdateAbility>();
    cso->AddAbility<CameraEventAbility>();
    cso->AddAbility<CameraInputAbility>();
    cso->AddAbility<CameraFocusAbility>();
    cso->AddAbility<CameraShowAllAbility>();
}

}  // namespace diorama
