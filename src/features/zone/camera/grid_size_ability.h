#pragma once

#include "entity/ability.h"
#include "entity/collection.h"
#include "features/zone/records.h"

namespace diorama {

/// Keeps the camera's bounds, the union of the rooms' grids as they are turned, in step with them.
class PersonalZoneGridSizeAbility final : public CSOAbilityComponent {
public:
    static Vector3Int GetNewMinVector(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int GetNewMaxVector(const Vector3Int& a, const Vector3Int& b);

    /// The bounds of these rooms; with none, the extreme start values.
    static std::pair<Vector3Int, Vector3Int> CameraBounds(const EntityList& rooms);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnGridDirty(const Ref<CObject>& room, const Ref<CSODirtyComponent<>>& grid);

    Ref<CSOCollection> collection_;
};

}  // namespace diorama
