#pragma once

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// The zone's shared environment: the template's light and climate, and applying a newer
/// environment to the elements in place. No flow of the hive asks for it yet, so the apartment
/// stands in the scene's own light.
class HiveZoneCommonElementAbility final : public CSOAbilityComponent {
public:
    /// The first light of `HiveZoneCommonDataComponent`, and its climate, as children of the zone.
    void CreateCommonElement();
    /// Gives the zone's first background, climate and light the model's ids, assets and colour,
    /// and has the camera placed again. Nothing for null.
    void RefreshCommonElement(const Ref<SpaceCommonModel>& spaceCommonModel);
};

}  // namespace diorama
