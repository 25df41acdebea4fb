#pragma once

#include <string_view>

#include "bridge/json_payload.h"
#include "entity/cobject.h"
#include "features/zone/forward.h"
#include "features/zone/records.h"
#include "space/camera/space_camera_abilities.h"

namespace diorama {

/// What the zone's states share.

/// The zone's module parameters.
Ref<PersonalZoneModuleParams> ParamsOf(const Ref<CObject>& zone);
/// Whether the zone is being made ahead of being shown.
bool IsPreloading(const Ref<CObject>& zone);
/// The open zone module, or null.
Ref<PersonalZoneModuleEntry> ZoneModule();
/// A message to the host's page, through the open module; nothing while none is open.
void SendUIMessage(std::string_view type, JsonPayload params = {});

/// Puts the zone camera into state `T`; nothing while the zone has no camera.
template <class T>
void EnterCamera(const Ref<CObject>& zone, Args args = {}) {
    if (const auto camera = zone->GetAbility<SpaceCameraStateAbility>()) {
        camera->EnterState<T>(std::move(args));
    }
}

}  // namespace diorama
