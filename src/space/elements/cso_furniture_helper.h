#pragma once

#include <optional>
#include <string_view>

#include "catalog/forward.h"
#include "engine/scene/node.h"
#include "entity/cso.h"
#include "space/document/color_param.h"
#include "space/document/placement.h"
#include "space/document/space_models.h"
#include "space/grid/int_bounds.h"

namespace Asset {
class PropTypeInfo;
class WallTypeInfo;
enum PropTypeNew : int;
}  // namespace Asset

namespace diorama {

class IGridAbility;
class PropConfComponent;

/// The furniture helpers that the element set, the interaction rules, the editor, the gifts and
/// the chat scene share: a new furniture at a free place, catalogue questions by asset id, and
/// small questions of an entity. What the catalogue lacks reads as none, false or zero.
namespace CSOFurnitureHelper {

/// Null if the row is not exactly a prop.
const ::Asset::Prop* GetPropConf(std::string_view assetId);

/// With the type info of the kind (furniture, wall, floor or ornament), or null for any other.
::Asset::PropTypeNew GetPropType(std::string_view assetId,
                                 const google::protobuf::Message** detailInfo);
::Asset::PropTypeNew GetPropType(std::string_view assetId);
const ::Asset::PropTypeInfo* GetGetPropTypeInfo(std::string_view assetId);

/// A wall that holds a container: one without wall type info counts as one.
bool IsContainer(std::string_view assetId);
bool IsMusicWall(std::string_view assetId);
/// A seat. `prop` gets the row if it is a prop at all.
bool IsSitProp(std::string_view assetId, const ::Asset::Prop** prop = nullptr);

/// The record of a new furniture of that asset, owned by this user, at a free place found at
/// random; null if the asset is no prop or there is no room. With `noColider` it is placed at the
/// origin, without a search. In the world, it stands on the floor.
Ref<SpaceFurnitureModel> NewFurnitureRecord(std::string_view assetId, IGridAbility& gridAbility,
                                            bool noColider, bool inWorld, bool isEventColider);

/// Sets the element's kind to furniture, and returns it.
Ref<CObject> MarkFurniture(const Ref<CObject>& cso);

/// A new furniture under `parent` built by `Builder`, at a free place as above. It is not put on a
/// grid: the caller lays it down.
template <class Builder>
Ref<CObject> CreateFurniture(std::string_view assetId, const Ref<CObject>& parent,
                             IGridAbility& gridAbility, bool noColider, bool inWorld,
                             bool isEventColider) {
    const auto record =
        NewFurnitureRecord(assetId, gridAbility, noColider, inWorld, isEventColider);
    return record ? MarkFurniture(CSO::CreateWithParent<Builder>(parent, "", {record})) : nullptr;
}

/// A free place on the left wall or the floor, as its row allows, for the furniture's asset.
std::optional<FurniturePlacement> TryGetPlacement(const Ref<CObject>& cso,
                                                  IGridAbility& gridAbility);

/// A note may hang on either wall; anything else only on the left.
inline bool CheckWallContainer(bool isNote, const IntBounds& /*bounds*/, bool isleft) {
    return isNote || isleft;
}

/// The first block, in the order given, whose cell holds the placement's position.
Ref<CObject> FindPlacementBlock(std::span<const Ref<CObject>> blocks,
                                const FurniturePlacement& placement);

/// Puts a loaded prop on the layer "Furniture", with colliders tagged with the object id. A model
/// without colliders gets a box round its first mesh.
void SetSignAndLayer(const Ref<engine::Node>& obj, const std::string& uid);

/// Its prop row, or null. An avatar answers through a stand-in of its own, which it adds as its
/// PropConfComponent.
Ref<PropConfComponent> GetFurnitureConfComponet(const Ref<CObject>& cso);

/// Its box on the room grid, from its placement and size.
Vector3Int GetGlobalSize(const Ref<CObject>& cso);

/// The "color" of its extra settings, or the default cube colour.
ColorParam GetColorParam(const Ref<CObject>& cso);

}  // namespace CSOFurnitureHelper
}  // namespace diorama
