#pragma once

#include <utility>

#include "catalog/stack_type.h"
#include "entity/forward.h"
#include "space/document/placement.h"

// The arithmetic of placements. A "global" size is that of an element's box in room axes. A doubled
// centre is twice the centre of a box, which is whole for odd sizes too.

namespace diorama {

/// Where an element's node goes: in world units, relative to its space.
struct TransformData {
    Vector3 position;
    Quaternion angle;
};

namespace FurnitureHelper {

/// Exchanges x and z on a Z wall, and on the floor at a quarter or three quarters of a turn.
inline Vector3Int GetGlobalSize(FaceDirection objFd, const Vector3Int& objSize,
                                ObjRotation objRotation) {
    const bool quarter = objRotation == ObjRotation::Turn1 || objRotation == ObjRotation::Turn3;
    const bool exchanged = objFd == FaceDirection::FaceZ || objFd == FaceDirection::FaceZB ||
                           (objFd == FaceDirection::FaceY && quarter);
    return exchanged ? Vector3Int(objSize.z, objSize.y, objSize.x) : objSize;
}

/// Whether the two share a bit.
constexpr bool Test(StackType stackType, StackType other) {
    return (stackType & other) != StackType::None;
}

/// The middle of the face by which the box at `position` touches its floor or wall; with
/// `rootAtFoot`, at the height of its base.
TransformData GetCenterPosition(const Vector3Int& globalSize, const Vector3& position,
                                FaceDirection objFd, ObjRotation objRotation, bool rootAtFoot);
TransformData GetCenterPosition(const Vector3& position, FaceDirection objFd,
                                const Vector3Int& objSize, ObjRotation objRotation,
                                bool rootAtFoot);

/// The same for a cube-shaped element, whose model is a quarter turn further round.
TransformData GetCubeCenterPosition(const Vector3& position, FaceDirection objFd,
                                    const Vector3Int& objSize, ObjRotation objRotation);

}  // namespace FurnitureHelper

namespace OldFurnitureHelper {

/// How far, in world units, an element is lifted off its face while it is edited.
inline constexpr float EditOffset = 1;
/// How far, in world units, a note flies out from its surface.
inline constexpr float NoteOffset = 1.5f;

enum class RangeStrategy { Allright, Nearest, Drop };

using FurnitureHelper::GetCenterPosition;
using FurnitureHelper::GetGlobalSize;

/// From the element's size and its placement in the room; zero where it lacks them.
Vector3Int GetGlobalSize(const Ref<CObject>& obj);

inline Vector3Int GetOriginSize(FaceDirection objFd, const Vector3Int& globalSize,
                                ObjRotation objRotation) {
    return GetGlobalSize(objFd, globalSize, objRotation);
}

/// Zero follows Turn3, and any value that is no quarter turn.
ObjRotation NextRotation(ObjRotation rot);
/// Round the four walls; any other direction stays.
FaceDirection NextFace(FaceDirection dir);

/// A quarter turn about the centre of its own box.
void RotateY(FurniturePlacement& placement, const Vector3Int& size);

/// A quarter or a half turn about a doubled centre. `isSurface`: the element has no thickness.
void RotateY90(FurniturePlacement& placement, const Vector3Int& center,
               const Vector3Int& originSize, bool isSurface);
void RotateY180(FurniturePlacement& placement, const Vector3Int& center,
                const Vector3Int& originSize, bool isSurface);

Vector3 GetEditPosition(FaceDirection faceDirection, const Vector3& oldPos);

/// Where a note's flight starts, and its farthest point.
std::pair<Vector3, Vector3> GetNotePosition(const Vector3& oldPos, FaceDirection faceDirection);

}  // namespace OldFurnitureHelper

/// The unit vector that points away from a floor or a front wall; zero for any other direction.
constexpr Vector3Int NormalOf(FaceDirection face) {
    return {face == FaceDirection::FaceX, face == FaceDirection::FaceY,
            face == FaceDirection::FaceZ};
}

}  // namespace diorama
