/*
 * Chooses touch tools by object kind and camera state, and finds the object under a screen point
 * by raycasts. The constructor only stores rule functions; they read the zone's camera state when
 * they are called, so the table needs no update when the camera moves. The selection tool follows
 * the same state and decides which object the kind rules are asked about. Outside Far and Near the
 * state-based rules name no tool, though a tool supplied by the book still takes precedence.
 */
#include "features/hive/touch/input_type.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "entity/linker.h"
#include "features/hive/book/book_input.h"
#include "features/hive/components.h"
#include "features/hive/touch/brushes.h"
#include "features/hive/touch/operations.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/space_contexts.h"
#include "space/gestures/layer_helper.h"

namespace diorama {
namespace {

// A null zone, or one without the camera state component, counts as Far, so the rules fall back to
// the tools for the whole apartment.
HiveCameraState CameraStateOf(const Ref<CObject>& zone) {
    const auto state = zone ? zone->GetComp<HiveZoneCameraStateDataComponent>() : nullptr;
    return state ? state->Value() : HiveCameraState::Far;
}

// One rule for several kinds: in Near the target's components decide, not the kind it was
// registered under. The first match wins, so an object with both the container and the furniture
// component gets the container tool. The target is read only in Near and must not be null there;
// Far never looks at it.
OperationToolType OperationByCameraState(const Ref<CObject>& zone, const Ref<CObject>& target) {
    switch (CameraStateOf(zone)) {
        case HiveCameraState::Far: return OperationToolType::Of<HiveZoneOperationSpace>();
        case HiveCameraState::Near:
            if (target->HasComp<SpaceCSOAvatarComponent>()) {
                return OperationToolType::Of<HiveZoneOperationNearAvatar>();
            }
            if (target->HasComp<SpaceCSOContainerComponent>()) {
                return OperationToolType::Of<HiveZoneOperationNearContainer>();
            }
            if (target->HasComp<SpaceCSOFurnitureComponent>()) {
                return OperationToolType::Of<HiveZoneOperationNearFurniture>();
            }
            // A block or DIY object with none of these components has no click tool near a room.
            return {};
        default: return {};
    }
}

// Kept apart from the rule above because the kind alone settles the Near tool; the target's
// components are not consulted.
OperationToolType WallOrnamentByCameraState(const Ref<CObject>& zone, const Ref<CObject>&) {
    switch (CameraStateOf(zone)) {
        case HiveCameraState::Far: return OperationToolType::Of<HiveZoneOperationSpace>();
        case HiveCameraState::Near:
            return OperationToolType::Of<HiveZoneOperationNearWallOrnament>();
        default: return {};
    }
}

/// The book's step overrides the Far brushes while it runs.
BrushToolType BrushByCameraState(const Ref<CObject>& zone, const Ref<CObject>&) {
    // Asked before the camera state, so a brush from the book holds in Near and during a flight
    // too.
    if (const auto book = HiveBookBrushType(zone)) return book;
    if (CameraStateOf(zone) == HiveCameraState::Far) return BrushToolType::Of<HiveZoneBrushSpace>();
    return {};
}

/// The room that holds the object is the one in focus.
bool InFocusedRoom(const Ref<CObject>& object, const std::string& focused) {
    const auto spaceId = object ? object->GetContext<SpaceIdContext>() : nullptr;
    // An empty focus id matches nothing, not even an object whose own id is empty. With no room in
    // focus, Near therefore picks nothing.
    return spaceId && !focused.empty() && spaceId->SpaceId == focused;
}

Ref<CObject> LinkedObject(const engine::RaycastHit& hit) {
    // The linker is sought downwards from the hit node, whereas the furniture and avatar tags are
    // sought upwards.
    const auto linker = hit.node->GetComponentInChildren<CSOWeakLinker>();
    return linker ? linker->GetCObject() : nullptr;
}

Ref<CObject> FurnitureOf(const engine::RaycastHit& hit, const Ref<CObject>& zone) {
    // The tag carries only an id, and the object itself comes from the zone's children. The zone
    // is used unchecked, so callers must have ruled out null, as both selections do.
    const auto tag = hit.node->GetComponentInParent<BoxGetFurniture>();
    return tag ? zone->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid) : nullptr;
}

}  // namespace

// Blocks and furniture enter both tables, so they have a rule for a tap and one for a drag. The
// book has only a brush rule; avatars, containers, DIY objects and wall ornaments have only an
// operation rule.
HiveZoneInputType::HiveZoneInputType() {
    InputOperationTypes.insert_or_assign(CSOType::Avatar, OperationByCameraState);
    InputOperationTypes.insert_or_assign(CSOType::Furniture, OperationByCameraState);
    InputOperationTypes.insert_or_assign(CSOType::Block, OperationByCameraState);
    InputOperationTypes.insert_or_assign(CSOType::Container, OperationByCameraState);
    InputOperationTypes.insert_or_assign(CSOType::DIY, OperationByCameraState);
    InputOperationTypes.insert_or_assign(CSOType::WallOrnament, WallOrnamentByCameraState);
    InputBrushTypes.insert_or_assign(CSOType::Book, BrushByCameraState);
    InputBrushTypes.insert_or_assign(CSOType::Block, BrushByCameraState);
    InputBrushTypes.insert_or_assign(CSOType::Furniture, BrushByCameraState);
}

CameraToolType HiveZoneInputType::GetCameraBursh(const Ref<CObject>&) const {
    return CameraToolType::Of<HiveZoneBrushSpaceCamera>();
}

OperationToolType HiveZoneInputType::GetOperationNone(const Ref<CObject>&) const {
    return OperationToolType::Of<HiveZoneOperationNearNone>();
}

SelectToolType HiveZoneInputType::GetSelection(const Ref<CObject>& zone) const {
    // The book's selection goes first, so while it supplies one the camera state is not consulted.
    if (const auto book = HiveBookSelectionType(zone)) return book;
    switch (CameraStateOf(zone)) {
        case HiveCameraState::Far: return SelectToolType::Of<HiveZoneFarSelection>();
        case HiveCameraState::Near: return SelectToolType::Of<HiveZoneNearSelection>();
        default: return {};
    }
}

void HiveZoneInputType::Dispose() {
    InputOperationTypes.clear();
}

// Casts twice, and the order of the casts outranks distance: with a furniture 4 units away and a
// linked block 9 units away on the same ray, the block is returned. A hit on the space layer that
// leads to no object does not end the search; the furniture layer is then tried.
Ref<CObject> HiveZoneFarSelection::SelectCsObject(const Vector3& position,
                                                  const Ref<engine::Camera>& camera,
                                                  const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector2(position));
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::SpaceLayer())) {
        if (auto linked = LinkedObject(*hit)) return linked;
    }
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::FurnitureLayer())) {
        return FurnitureOf(*hit, zoneCsoProxy);
    }
    return nullptr;
}

Ref<CObject> HiveZoneNearSelection::SelectCsObject(const Vector3& position,
                                                   const Ref<engine::Camera>& camera,
                                                   const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const auto current = zoneCsoProxy->GetComp<HiveZoneCurrentSpaceDataComponent>();
    // Without the component the id stays empty, and the room check at the end then refuses every
    // pick.
    const std::string focused = current ? current->SpaceId() : std::string();
    const Ray ray = camera->ScreenPointToRay(Vector2(position));
    // The nearest of the three: a room's floor and walls stand behind everything in it, so
    // testing the "Space" layer first would leave its avatars and furniture out of reach.
    const auto mask =
        LayerHelper::SpaceLayer() | LayerHelper::PlayerLayer() | LayerHelper::FurnitureLayer();
    const auto hit = engine::Physics::Raycast(ray, mask);
    if (!hit) return nullptr;
    const int layer = hit->node->Layer();
    Ref<CObject> picked;
    // The layer of the hit node tells which lookup applies. The mask admits three layers, so what
    // is neither space nor player must be furniture.
    if (LayerHelper::SpaceLayer().Has(layer)) {
        picked = LinkedObject(*hit);
    } else if (LayerHelper::PlayerLayer().Has(layer)) {
        if (const auto tag = hit->node->GetComponentInParent<BoxGetAvatar>()) {
            picked = zoneCsoProxy->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid);
        }
    } else {
        picked = FurnitureOf(*hit, zoneCsoProxy);
    }
    // The room is checked after the pick, and there is no second cast: an object of another room
    // standing in front hides one of the focused room behind it, and the touch counts as nothing.
    return InFocusedRoom(picked, focused) ? picked : nullptr;
}

HiveZoneSelectCObject& HiveZoneSelectCObject::Instance() {
    // Built on the first call and shared by all callers, which is harmless because the rule holds
    // no state.
    static HiveZoneSelectCObject rule;
    return rule;
}

}  // namespace diorama
