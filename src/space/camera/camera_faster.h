#pragma once

#include "space/camera/camera_data_component.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_timeline_art_ability.h"
#include "space/camera/camera_tween_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"

namespace diorama {

// clang-format off
#define DIORAMA_CAMERA_PARTS(X)                                       \
    X(GetComp, CameraData, CameraDataComponent)                       \
    X(GetComp, GameObject, SceneObjectComponent)                      \
    X(GetComp, SpaceCSOCamera, SpaceCSOCameraComponent)               \
    X(GetAbility, CameraTimelineArtAbility, CameraTimelineArtAbility) \
    X(GetAbility, CameraTweenAbility, CameraTweenAbility)             \
    X(GetAbility, CameraUpdateAbility, CameraUpdateAbility)           \
    X(GetAbility, CameraEventAbility, CameraEventAbility)             \
    X(GetAbility, CameraInputAbility, CameraInputAbility)             \
    X(GetAbility, CameraFocusAbility, CameraFocusAbility)             \
    X(GetAbility, CameraShowAllAbility, CameraShowAllAbility)
// clang-format on

/// A camera's parts, whichever scene built it: `FastCamera(camera).CameraData()`.
DIORAMA_CSO_FASTER(Camera, DIORAMA_CAMERA_PARTS)

}  // namespace diorama
