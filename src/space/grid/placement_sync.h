#pragma once

#include "engine/scene/node.h"
#include "space/grid/placeable_obj_helper.h"

// From placements to nodes. Positions are in world units, relative to the space's root.

namespace diorama::SpacePlaceableObjHelper {

struct SyncOptions {
    Vector3 offset{};
    bool isEdit = false;  ///< Lifts the node off its face.
    bool withTween = false;
    FurnitureMoveTweenType tweenType = FurnitureMoveTweenType::Normal;
    bool isOnFoot = false;  ///< The model's origin is at its foot.
    bool isCube = false;
};

/// Puts the node, which may be null, where the placement says. The last request wins: any move,
/// turn or bounce that is under way ends at once.
void SyncPos(const Ref<engine::Node>& obj, const FurniturePlacement& placement,
             const Vector3Int& size, const SyncOptions& options = {});

/// The two halves of that. A tweened turn always goes the positive way.
void setPosition(const Ref<engine::Node>& obj, const Vector3& pos, FaceDirection faceDirection,
                 const Vector3& startPos, const SyncOptions& options);
void setRotation(const Ref<engine::Node>& obj, const Quaternion& rotation, bool withTween);

/// `startPos` is where a gift preview rises from.
void MoveWithTween(const Ref<engine::Node>& obj, const Vector3& realPose,
                   FurnitureMoveTweenType type, FaceDirection faceDirection,
                   const Vector3& startPos);

/// The spot in the middle of a room from which a new element rises.
Vector3 GetSpaceCenterPosition(const FurniturePlacement& placement, const Vector3Int& size);

/// Where the element's node rests.
Vector3 GetRealPosition(const Ref<CObject>& obj);

/// The anchor above an element for tips and arrows.
Vector3 GetTopPosition(const Ref<CObject>& obj);
/// The element's very top, which serves as that anchor in the world.
Vector3 OldGetTopPosition(const Ref<CObject>& obj);

}  // namespace diorama::SpacePlaceableObjHelper
