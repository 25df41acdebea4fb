/*
 * Looks up props in the catalogue by asset id, makes records for new furniture, finds the block
 * under a placement and prepares models for picking. The functions keep no state of their own.
 * Those that take an asset id go through GetPropConf, and an id without a row comes back as null,
 * None, false or nullopt, so callers must test the result. NewFurnitureRecord and TryGetPlacement
 * both ask the grid for free bounds and differ mainly in the check that they pass along.
 */
#include "space/elements/cso_furniture_helper.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/space_const.h"
#include "space/elements/cso_faster.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/grid_ability.h"

namespace diorama::CSOFurnitureHelper {

const ::Asset::Prop* GetPropConf(std::string_view assetId) {
    return ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(assetId);
}

::Asset::PropTypeNew GetPropType(std::string_view assetId,
                                 const google::protobuf::Message** detailInfo) {
    *detailInfo = nullptr;
    // The out pointer is required, and it is cleared before the look-up so that no early return
    // leaves an old value in it.
    const auto* prop = GetPropConf(assetId);
    if (!prop) return ::Asset::PropTypeNew_None;
    const auto& info = prop->prop_type_info();
    switch (info.prop_type()) {
        // Points into the catalogue row, which the caller doesn't own. For a type with its own
        // case it is non-null even if the row leaves the info unset, since protobuf then returns a
        // default message.
        case ::Asset::PropTypeNew_Furniture: *detailInfo = &info.furniture_type_info(); break;
        case ::Asset::PropTypeNew_Wall: *detailInfo = &info.wall_type_info(); break;
        case ::Asset::PropTypeNew_Floor: *detailInfo = &info.floor_type_info(); break;
        case ::Asset::PropTypeNew_WallOrnament:
            *detailInfo = &info.wall_ornament_type_info();
            break;
        // Such a type is logged and gets no detail, yet it is still returned below. The overload
        // without detailInfo returns it with no log.
        default: Log::Error("未知类型异常，待定义"); break;
    }
    return info.prop_type();
}

::Asset::PropTypeNew GetPropType(std::string_view assetId) {
    const auto* prop = GetPropConf(assetId);
    return prop ? prop->prop_type_info().prop_type() : ::Asset::PropTypeNew_None;
}

const ::Asset::PropTypeInfo* GetGetPropTypeInfo(std::string_view assetId) {
    const auto* prop = GetPropConf(assetId);
    // The presence test keeps a row without type info apart from one whose info holds default
    // values.
    return prop && prop->has_prop_type_info() ? &prop->prop_type_info() : nullptr;
}

bool IsContainer(std::string_view assetId) {
    const auto* info = GetGetPropTypeInfo(assetId);
    if (!info || info->prop_type() != ::Asset::PropTypeNew_Wall) return false;
    // A wall row with no wall info counts as a container; with the info present, a
    // container_wall_type of 0 means it isn't one.
    return !info->has_wall_type_info() || info->wall_type_info().container_wall_type() != 0;
}

bool IsMusicWall(std::string_view assetId) {
    const auto* info = GetGetPropTypeInfo(assetId);
    return info && info->prop_type() == ::Asset::PropTypeNew_WallOrnament &&
           info->wall_ornament_type_info().wall_ornament_type() == 1;
}

bool IsSitProp(std::string_view assetId, const ::Asset::Prop** prop) {
    const auto* row = GetPropConf(assetId);
    // Filled even when the answer is false, so a caller can go on with the row without a second
    // look-up. Pass null if it isn't wanted.
    if (prop) *prop = row;
    if (!row) return false;
    const auto& info = row->prop_type_info();
    return info.prop_type() == ::Asset::PropTypeNew_Furniture &&
           info.furniture_type_info().furniture_interaction_type() ==
               ::Asset::FurnitureInteractionType_Seat;
}

Ref<SpaceFurnitureModel> NewFurnitureRecord(std::string_view assetId, IGridAbility& gridAbility,
                                            bool noColider, bool inWorld, bool isEventColider) {
    const auto* prop = GetPropConf(assetId);
    if (!prop) return nullptr;

    FurniturePlacement placement;
    // The grid isn't consulted on this path, so it can't fail for lack of room; only the direction
    // is set, and position and rotation keep their initial values.
    if (noColider) {
        placement.Direction = static_cast<FaceDirection>(DirectionOf(*prop));
    } else {
        const bool isNote = (StackTypeOf(*prop) & StackType::IsNote) != StackType::None;
        // In the world the prop's own direction is ignored and the search is along Y.
        const auto direction = inWorld ? ::Asset::YDirection : DirectionOf(*prop);
        // Captures the grid by reference, which is enough because the check is used only during
        // the GetFreeBounds call below.
        const SpecialCheck check = [&gridAbility, isNote, isEventColider](const IntBounds& bounds,
                                                                          bool isLeft) {
            if (isEventColider && gridAbility.CheckEventColision(bounds)) return false;
            return CheckWallContainer(isNote, bounds, isLeft);
        };
        const auto free = gridAbility.GetFreeBounds(direction, SizeOf(*prop), kNoNearPoint, check);
        // Null therefore means either an unknown prop or no free place.
        if (!free) return nullptr;
        placement = free->Placement();
    }

    const auto record = New<SpaceFurnitureModel>();
    record->AssetId = std::string(assetId);
    record->Position = placement.Position;
    record->Rotation = placement.Rotation;
    record->Direction = placement.Direction;
    record->InWorld = inWorld;
    record->Owner = DataCenter::Instance()->MyUserId;
    return record;
}

Ref<CObject> MarkFurniture(const Ref<CObject>& cso) {
    cso->GetOrAddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Furniture);
    return cso;
}

std::optional<FurniturePlacement> TryGetPlacement(const Ref<CObject>& cso,
                                                  IGridAbility& gridAbility) {
    // The entity must have an AssetId part; it is dereferenced untested.
    const auto* prop = GetPropConf(FastFurniture(cso).AssetId()->AssetId());
    if (!prop) return std::nullopt;
    // Accepts candidates on the left side only, whatever their bounds.
    const SpecialCheck onlyLeft = [](const IntBounds&, bool isLeft) { return isLeft; };
    const auto free =
        gridAbility.GetFreeBounds(DirectionOf(*prop), SizeOf(*prop), kNoNearPoint, onlyLeft);
    return free ? std::optional(free->Placement()) : std::nullopt;
}

Ref<CObject> FindPlacementBlock(std::span<const Ref<CObject>> blocks,
                                const FurniturePlacement& placement) {
    // Floor division, so that a position left of the room finds no block.
    const auto cellOf = [](const Vector3Int& pos) {
        // Shifting right rounds down: -1 shifted by any amount stays -1, while dividing it by 2 or
        // more gives 0 and would match a block in cell 0. Height plays no part in the match.
        return Vector2Int(pos.x >> cGPCBits, pos.z >> cGPCBits);
    };
    const Vector2Int cell = cellOf(placement.Position);
    for (const auto& block : blocks) {
        // Blocks without a position are passed over, and the first match wins.
        const auto pos = FastBlock(block).Pos();
        if (pos && cellOf(pos->Pos()) == cell) return block;
    }
    return nullptr;
}

void SetSignAndLayer(const Ref<engine::Node>& obj, const std::string& uid) {
    if (!obj) return;
    auto colliders = obj->GetComponentsInChildren<engine::Collider>();
    // Picking needs a collider. A model without any gets a box on the node of the first mesh
    // renderer found, and the list is fetched again to include it.
    if (colliders.empty()) {
        if (const auto renderer = obj->GetComponentInChildren<engine::MeshRenderer>()) {
            renderer->GetNode()->AddComponent<engine::BoxCollider>();
            colliders = obj->GetComponentsInChildren<engine::Collider>();
        }
    }
    const int layer = engine::NameToLayer("Furniture");
    for (const auto& collider : colliders) {
        // Each call adds another tag, so call this once per model; ContainerView::SetData guards
        // it with isInit_.
        collider->GetNode()->AddComponent<BoxGetFurniture>()->Init(uid);
        collider->GetNode()->SetLayer(layer);
    }
    obj->SetLayer(layer);
}

// Asks by base class, so that a component derived from PropConfComponent is found too.
Ref<PropConfComponent> GetFurnitureConfComponet(const Ref<CObject>& cso) {
    return cso->GetCompByBaseClass<PropConfComponent>();
}

Vector3Int GetGlobalSize(const Ref<CObject>& cso) {
    const auto placement = cso->GetComp<SpacePlacementComponent>();
    const auto size = Fast(cso).Size();
    // A zero size stands for an entity that lacks a placement or a size.
    if (!placement || !size) return Vector3Int(0);
    return FurnitureHelper::GetGlobalSize(placement->Direction(), size->size(),
                                          placement->Rotation());
}

ColorParam GetColorParam(const Ref<CObject>& cso) {
    const auto extra = FastFurniture(cso).Extra();
    const auto color =
        extra ? extra->TryGetExtra<ColorParam>(FurnitureExtra::kColor) : std::nullopt;
    // Covers both an entity with no Extra part and one whose extras hold no colour.
    return color.value_or(SpaceConst::DefaultCubeColor);
}

}  // namespace diorama::CSOFurnitureHelper
