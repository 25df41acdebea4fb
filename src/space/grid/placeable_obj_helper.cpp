#include "space/grid/placeable_obj_helper.h"

#include "base/numbers.h"
#include "entity/cobject.h"
#include "space/document/placement_components.h"
#include "space/document/space_models.h"

namespace diorama::SpacePlaceableObjHelper {

FurniturePlacement GetCSOPlacement(const Ref<CObject>& obj) {
    const auto world = obj->GetComp<WorldPlacementComponent>();
    return world ? world->GetPlacement() : GetSpacePlacement(obj);
}

FurniturePlacement GetSpacePlacement(const Ref<CObject>& obj) {
    const auto placement = obj->GetComp<SpacePlacementComponent>();
    return placement ? placement->GetPlacement() : FurniturePlacement();
}

Vector3Int GetSize(const Ref<CObject>& obj) {
    const auto size = obj->GetComp<SizeComponent>();
    return size ? size->size() : Vector3Int(0);
}

IntBounds GetCSOBounds(const Ref<CObject>& obj) {
    return BoundsAt(GetSpacePlacement(obj), GetSize(obj));
}

void SwitchWorldToSpacePlaceable(const Ref<CObject>& obj) {
    obj->RemoveComp<WorldPlacementComponent>();
    obj->GetOrAddComp<SpacePlacementComponent>();
}

void SwitchSpaceToWorldPlaceable(const Ref<CObject>& obj) {
    obj->RemoveComp<SpacePlacementComponent>();
    obj->GetOrAddComp<WorldPlacementComponent>();
}

void BuildSpacePlaceable(const Ref<CObject>& obj, const Ref<SpaceElementModel>& model) {
    obj->GetOrAddComp<SpacePlacementComponent>()->SetPlacement(model->Placement());
    obj->GetOrAddComp<SizeComponent>()->SetSize(model->Size);
}

Vector3Int GetDoubleCenter(const Vector3Int& size, const FurniturePlacement& placement) {
    const IntBounds box = BoundsAt(placement, size);
    return box.min + box.max;
}

Vector3Int RotateYPoint(int rotate, const Vector3Int& point, const Vector3Int& doubleCenter) {
    Vector3Int arm = point - doubleCenter;
    for (int quarters = FloorMod(rotate / 90, 4); quarters > 0; --quarters) {
        arm = {arm.z, arm.y, -arm.x};
    }
    return doubleCenter + arm;
}

ObjRotation RotateToTarget(ObjRotation src, int rotate) {
    const std::int64_t degrees = static_cast<std::int64_t>(src) + rotate;
    return static_cast<ObjRotation>(FloorMod<std::int64_t>(degrees / 90, 4) * 90);
}

}  // namespace diorama::SpacePlaceableObjHelper
