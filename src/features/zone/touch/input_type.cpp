/*
 * Decides from the zone's state and the touched element which tool answers a touch, and finds that
 * element by raycast. The constructor fills two tables, one for brushes and one for operations,
 * that map an element kind to a rule function; a rule returns a tool type, or an empty one where
 * no tool applies. Picking works apart from the tables: GetSelection names a picker class, whose
 * SelectCsObject turns a screen position into a ray and the collider it hits into an element. The
 * rules keep no state of their own, so a change of zone state counts from the next call.
 */
#include "features/zone/touch/input_type.h"

#include <set>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "entity/linker.h"
#include "features/zone/camera/camera.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/touch/brushes.h"
#include "features/zone/touch/operations.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/gift_components.h"
#include "space/elements/prop_conf_component.h"
#include "space/gestures/layer_helper.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

constexpr char kAvatarOutsideToast[] = "房间外无法拖动人偶~";

// An avatar gets a brush only in the preview state and only for the user it stands for. The
// placement check comes before the state check, so the toast appears in whatever state the zone
// is.
BrushToolType GetAvatarBurshType(const Ref<CObject>& zone, const Ref<CObject>& avatar) {
    if (!avatar->HasComp<SpacePlacementComponent>()) {
        if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast(kAvatarOutsideToast);
        return {};
    }
    if (ZoneStateOf(zone) != ZoneToolState::Preview) return {};
    const auto uid = FastAvatar(avatar).AvatarUserId();
    // The avatar carries a space uid while MyUserId is compared as a real uid, so the id is
    // converted first.
    const std::string realUid = AvatarHelper::SpaceUid2RealUid(uid ? uid->Id_string() : "");
    if (realUid != DataCenter::Instance()->MyUserId) return {};
    return BrushToolType::Of<PersonalZoneBrushAvatar>();
}

// Furniture can be dragged in two states. In Gift it must be a piece whose gift status is Preview;
// in Edit it must not carry SpaceCSOContainerComponent. The container test is not made in Gift,
// nor the gift test in Edit.
BrushToolType GetFurnitureBurshType(const Ref<CObject>& zone, const Ref<CObject>& furniture) {
    switch (ZoneStateOf(zone)) {
        case ZoneToolState::Gift: {
            const auto gift = FastFurniture(furniture).PersonalZoneFurnitureGiftStatusData();
            if (gift && gift->ToStatus() == GiftStatus::Preview) {
                return BrushToolType::Of<PersonalZoneBrushXYZ>();
            }
            return {};
        }
        case ZoneToolState::Edit:
            if (furniture->HasComp<SpaceCSOContainerComponent>()) return {};
            return BrushToolType::Of<PersonalZoneBrushXYZ>();
        default: return {};
    }
}

BrushToolType GetDiyBurshType(const Ref<CObject>& zone, const Ref<CObject>&) {
    if (ZoneStateOf(zone) != ZoneToolState::Edit) return {};
    return BrushToolType::Of<PersonalZoneBrushPhoto>();
}

// Written as a list of exclusions, so Preview, Edit and Other all get the tool, and a newly added
// state would get it too. The tool's OnStart then ignores Edit by itself.
OperationToolType GetAvatarOperationType(const Ref<CObject>& zone, const Ref<CObject>&) {
    switch (ZoneStateOf(zone)) {
        case ZoneToolState::Gift:
        case ZoneToolState::Home:
        case ZoneToolState::ReviewMode: return {};
        default: return OperationToolType::Of<PersonalZoneOperationAvatar>();
    }
}

OperationToolType GetFurnitureOperationType(const Ref<CObject>& zone,
                                            const Ref<CObject>& furniture) {
    const auto conf = FastFurniture(furniture).PropConf();
    // A piece without a prop configuration gets no tool in any state.
    if (ZoneStateOf(zone) == ZoneToolState::ReviewMode || !conf) return {};
    const auto assetId = FastFurniture(furniture).AssetId();
    // A piece of kind Furniture can still be a container by its asset id. It then gets the same
    // tool as the Container kind, so a tap opens its contents instead of selecting it. A piece
    // without an asset id is handled as plain furniture.
    if (assetId && CSOFurnitureHelper::IsContainer(assetId->Value())) {
        return OperationToolType::Of<PersonalZoneOperationContainer>();
    }
    return OperationToolType::Of<PersonalZoneOperationFurniture>();
}

/// A tool that serves every state but the review.
template <class Operation>
OperationToolType UnlessReviewing(const Ref<CObject>& zone) {
    // Only the review state is ruled out here, and the tools narrow it further themselves. In
    // Home, for example, a block still gets its tool, but that tool's OnStart returns at once
    // because the state is not Edit.
    if (ZoneStateOf(zone) == ZoneToolState::ReviewMode) return {};
    return OperationToolType::Of<Operation>();
}

OperationToolType GetBlockOperationType(const Ref<CObject>& zone, const Ref<CObject>&) {
    return UnlessReviewing<PersonalZoneOperationBlock>(zone);
}

OperationToolType GetContainerOperationType(const Ref<CObject>& zone, const Ref<CObject>&) {
    return UnlessReviewing<PersonalZoneOperationContainer>(zone);
}

OperationToolType GetDiyOperationType(const Ref<CObject>& zone, const Ref<CObject>&) {
    return UnlessReviewing<PersonalZoneOperationDiyContainer>(zone);
}

OperationToolType GetWallOrnamentType(const Ref<CObject>& zone, const Ref<CObject>&) {
    return UnlessReviewing<PersonalZoneOperationWallOrnament>(zone);
}

/// The element under the ray on the "Furniture" layer, by the tag on the collider it hits.
Ref<CObject> FurnitureUnder(const Ray& ray, const Ref<CObject>& zone) {
    // The ray finds a collider, not an element. The tag at or below the hit node holds the entity
    // id, which is the key of the element among the zone's children. A miss or an untagged
    // collider gives null.
    const auto hit = engine::Physics::Raycast(ray, LayerHelper::FurnitureLayer());
    if (!hit) return nullptr;
    const auto tag = hit->node->GetComponentInChildren<BoxGetFurniture>();
    return tag ? zone->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid) : nullptr;
}

Ray RayOf(const Vector3& position, const Ref<engine::Camera>& camera) {
    return camera->ScreenPointToRay(Vector2(position));
}

}  // namespace

// A null zone, or one without a current state, counts as Other, so callers need not check for
// either.
ZoneToolState ZoneStateOf(const Ref<CObject>& zone) {
    const TypeInfo* state = zone ? zone->GetCurState() : nullptr;
    if (!state) return ZoneToolState::Other;
    if (*state == TypeOf<PersonalZoneHomeState>()) return ZoneToolState::Home;
    if (*state == TypeOf<PersonalZonePreviewState>()) return ZoneToolState::Preview;
    if (*state == TypeOf<PersonalZoneReviewModeState>()) return ZoneToolState::ReviewMode;
    if (*state == TypeOf<PersonalZoneEditState>()) return ZoneToolState::Edit;
    // This state is matched by its name as text. If the class were renamed without changing this
    // string, the zone would read as Other: gift pieces would lose their brush, and avatars would
    // get the click tool that Gift denies them.
    if (state->Name() == "PersonalZoneGiftState") return ZoneToolState::Gift;
    return ZoneToolState::Other;
}

Ref<CObject> RoomOfElement(const Ref<CObject>& zone, const Ref<CObject>& element) {
    if (!zone || !element) return nullptr;
    const auto spaceId = element->GetContext<SpaceIdContext>();
    return spaceId ? zone->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
}

PersonalZoneInputType::PersonalZoneInputType() {
    OnInitBursh();
    OnInitOperation();
}

void PersonalZoneInputType::OnInitBursh() {
    // Block, Container and WallOrnament have no brush rule here, only operation rules below.
    // insert_or_assign replaces a rule already held for the same kind.
    InputBrushTypes.insert_or_assign(CSOType::Avatar, GetAvatarBurshType);
    InputBrushTypes.insert_or_assign(CSOType::Furniture, GetFurnitureBurshType);
    InputBrushTypes.insert_or_assign(CSOType::DIY, GetDiyBurshType);
}

void PersonalZoneInputType::OnInitOperation() {
    InputOperationTypes.insert_or_assign(CSOType::Avatar, GetAvatarOperationType);
    InputOperationTypes.insert_or_assign(CSOType::Furniture, GetFurnitureOperationType);
    InputOperationTypes.insert_or_assign(CSOType::Block, GetBlockOperationType);
    InputOperationTypes.insert_or_assign(CSOType::Container, GetContainerOperationType);
    InputOperationTypes.insert_or_assign(CSOType::DIY, GetDiyOperationType);
    InputOperationTypes.insert_or_assign(CSOType::WallOrnament, GetWallOrnamentType);
}

CameraToolType PersonalZoneInputType::GetCameraBursh(const Ref<CObject>&) const {
    return CameraToolType::Of<PersonalZoneBrushSpaceCamera>();
}

// Given in every state; the tool itself acts only in Edit.
OperationToolType PersonalZoneInputType::GetOperationNone(const Ref<CObject>&) const {
    return OperationToolType::Of<PersonalZoneOperationNone>();
}

SelectToolType PersonalZoneInputType::GetSelection(const Ref<CObject>& zone) const {
    // The runtime switch comes first: while the moment photo is up, nothing is picked in any state.
    const auto runtime = zone ? zone->GetComp<PersonalZoneSpaceRuntimeDataComponent>() : nullptr;
    if (runtime && !runtime->IsCanSelect) return {};
    // Preview is settled before IsHardMode is read, so a flag left set cannot bring block picking
    // into the preview. With IsHardMode true, Edit gets the hard picker but Preview still gets its
    // own. A zone without the runtime component counts as selectable and not in hard mode.
    if (ZoneStateOf(zone) == ZoneToolState::Preview) {
        return SelectToolType::Of<PersonalZonePreviewSelection>();
    }
    if (runtime && runtime->IsHardMode) return SelectToolType::Of<PersonalZoneEditHardSelection>();
    return SelectToolType::Of<PersonalZoneEditNormalSelection>();
}

Ref<CObject> PersonalZonePreviewSelection::SelectCsObject(const Vector3& position,
                                                          const Ref<engine::Camera>& camera,
                                                          const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = RayOf(position, camera);
    // A hit on the player layer ends the search: if it has no tag, or the tag matches no child of
    // the zone, the result is null and furniture behind it is not tried.
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::PlayerLayer())) {
        const auto tag = hit->node->GetComponentInChildren<BoxGetAvatar>();
        return tag ? zoneCsoProxy->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid)
                   : nullptr;
    }
    return FurnitureUnder(ray, zoneCsoProxy);
}

Ref<CObject> PersonalZoneEditNormalSelection::SelectCsObject(const Vector3& position,
                                                             const Ref<engine::Camera>& camera,
                                                             const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    return FurnitureUnder(RayOf(position, camera), zoneCsoProxy);
}

Ref<CObject> PersonalZoneEditHardSelection::SelectCsObject(const Vector3& position,
                                                           const Ref<engine::Camera>& camera,
                                                           const Ref<CObject>& zoneCsoProxy) {
    if (!camera || !zoneCsoProxy) return nullptr;
    const Ray ray = RayOf(position, camera);
    // Unlike an avatar hit in the preview picker, a hit that leads to no block does not end the
    // search. A missing linker, a linker without an object, or an object without BlockComponent
    // all go on to the furniture ray.
    if (const auto hit = engine::Physics::Raycast(ray, LayerHelper::SpaceLayer())) {
        const auto linker = hit->node->GetComponentInChildren<CSOWeakLinker>();
        const auto block = linker ? linker->GetCObject() : nullptr;
        if (block && block->HasComp<BlockComponent>()) return block;
    }
    return FurnitureUnder(ray, zoneCsoProxy);
}

void BrushHelper::SetPlaceableObjEdit(const Ref<CObject>& obj, bool edit) {
    if (!obj) return;
    // The element itself starts the list, so it is flagged even when it has no relation component
    // and nothing stacked on it.
    std::vector<Ref<CObject>> stack{obj};
    if (const auto relation = Fast(obj).FurnitureRelationComponet()) {
        relation->GetAllChilds(stack);
    }
    for (const auto& element : stack) {
        auto state = element->GetComp<EditStateComponent>();
        // The component is made on first need, even when edit is false, so each element in the
        // list ends up with one that holds the given value.
        if (!state) state = element->AddComp<EditStateComponent>();
        state->SetIsEdit(edit);
    }
}

}  // namespace diorama
