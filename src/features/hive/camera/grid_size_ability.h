#pragma once

#include "entity/ability.h"
#include "entity/collection.h"

namespace diorama {

/// Keeps the camera grid in step with the rooms: the layout's cells, as wide as the first room
/// and as many rooms as the layout spans. With no room the grid keeps its last value.
class HiveZoneGridSizeAbility final : public CSOAbilityComponent {
public:
    void OnColletionChange();

private:
    void OnStart() override;
    void OnRemove() override;
    void OnGridDirty(const Ref<CObject>& room, const Ref<CSODirtyComponent<>>& grid);
    void OnGridRemvoe(const Ref<CObject>& room);

    Ref<CSOCollection> collection_;
};

}  // namespace diorama
