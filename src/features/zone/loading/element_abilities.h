#pragma once

#include <vector>

#include "entity/ability.h"
#include "features/zone/records.h"

namespace diorama {

/// Makes the zone's rooms and lays the first one into the world grid.
class PersonalZoneCreateSpaceElementAbility final : public CSOAbilityComponent {
public:
    static constexpr Vector3Int WorldGridDefaultSize{26, 26, 26};

    void CreateSpaceElement(const std::vector<Ref<ZoneSpaceModel>>& rooms);
    void InitWorldSpace();
};

/// Makes the background, the first light and the climate from the loaded environment.
class PersonalZoneCreateCommonElementAbility final : public CSOAbilityComponent {
public:
    void CreateCommonElement();
};

/// Applies a newer environment to the zone's background, light and climate in place.
class PersonalZoneEnviromentRefreshAbility final : public CSOAbilityComponent {
public:
    /// Nothing for null; a part without a model or an element is left as it is.
    void OnRefreshEnviroment(const Ref<CObject>& target, const Ref<SpaceCommonModel>& common);
};

}  // namespace diorama
