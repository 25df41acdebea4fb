/*
 * Turns grid placements into world transforms, and rotates placements by quarter and half turns.
 * The centre functions take a box in room axes, pick the point on it that the direction asks for,
 * and leave the scaling by kGridUnit to one helper. The turning functions work in whole numbers
 * with doubled centres: they first advance the face or the rotation, then derive the new lowest
 * corner from the old one. No state is kept here; a turn changes the placement that the caller
 * passes in.
 */
#include "space/grid/furniture_helper.h"

#include "space/grid/placeable_obj_helper.h"

namespace diorama {
namespace {

using enum FaceDirection;

bool HasBit(FaceDirection direction, FaceDirection bit) {
    return (static_cast<int>(direction) & static_cast<int>(bit)) != 0;
}

TransformData InWorldUnits(const Vector3& gridPosition, float degrees) {
    return {gridPosition * kGridUnit, AngleAxis(degrees, kUp)};
}

/// A surface lies in the unit in front of its wall, which on a back wall is one unit lower.
void KeepOnSurface(FurniturePlacement& placement, FaceDirection oldDirection) {
    // From FaceZ to FaceXB this is 0 - 1 = -1, from FaceZB to FaceX it is 1 - 0 = 1, and between
    // two front or two back walls it is 0.
    const int shift = HasBit(oldDirection, Back) - HasBit(placement.Direction, Back);
    if (HasBit(placement.Direction, FaceX)) {
        placement.Position.x += shift;
    } else if (HasBit(placement.Direction, FaceZ)) {
        placement.Position.z += shift;
    }
}

// On a wall the face advances and the rotation stays. On the floor it is the reverse, since
// NextFace returns FaceY unchanged.
void TurnInPlace(FurniturePlacement& placement) {
    if (placement.Direction == FaceY) {
        placement.Rotation = OldFurnitureHelper::NextRotation(placement.Rotation);
    }
    placement.Direction = OldFurnitureHelper::NextFace(placement.Direction);
}

}  // namespace

namespace FurnitureHelper {

// A box of size (2, 3, 4) at (1, 0, 1) has its middle at (2, 1.5, 3). That gives (1, 1.5, 3) on
// FaceX, (3, 1.5, 3) on FaceXB and (2, 0, 3) on the floor, before scaling. On a wall the angle
// follows from the face alone, and objRotation is ignored.
TransformData GetCenterPosition(const Vector3Int& globalSize, const Vector3& position,
                                FaceDirection objFd, ObjRotation objRotation, bool rootAtFoot) {
    const Vector3 far = position + Vector3(globalSize);
    Vector3 c = (position + far) * 0.5f;
    if (rootAtFoot) c.y = position.y;
    switch (objFd) {
        case FaceX: return InWorldUnits({position.x, c.y, c.z}, 0);
        case FaceZ: return InWorldUnits({c.x, c.y, position.z}, -90);
        case FaceXB: return InWorldUnits({far.x, c.y, c.z}, 180);
        case FaceZB: return InWorldUnits({c.x, c.y, far.z}, 90);
        default: return InWorldUnits({c.x, position.y, c.z}, static_cast<float>(objRotation));
    }
}

TransformData GetCenterPosition(const Vector3& position, FaceDirection objFd,
                                const Vector3Int& objSize, ObjRotation objRotation,
                                bool rootAtFoot) {
    return GetCenterPosition(GetGlobalSize(objFd, objSize, objRotation), position, objFd,
                             objRotation, rootAtFoot);
}

TransformData GetCubeCenterPosition(const Vector3& position, FaceDirection objFd,
                                    const Vector3Int& objSize, ObjRotation objRotation) {
    // Halved as floats, so that an odd side keeps its half unit: a side of 3 puts the middle 1.5
    // from the corner.
    const Vector3 c = position + Vector3(GetGlobalSize(objFd, objSize, objRotation)) * 0.5f;
    switch (objFd) {
        case FaceZ: return InWorldUnits({c.x, c.y, position.z}, 0);
        case FaceY:
            return InWorldUnits({c.x, position.y, c.z}, static_cast<float>(objRotation) + 90);
        case FaceX: return InWorldUnits({position.x, c.y, c.z}, 90);
        default: return InWorldUnits(c, 0);
    }
}

}  // namespace FurnitureHelper

namespace OldFurnitureHelper {

Vector3Int GetGlobalSize(const Ref<CObject>& obj) {
    return SpacePlaceableObjHelper::GetCSOBounds(obj).sizeInt();
}

ObjRotation NextRotation(ObjRotation rot) {
    switch (rot) {
        case ObjRotation::Zero: return ObjRotation::Turn1;
        case ObjRotation::Turn1: return ObjRotation::Turn2;
        case ObjRotation::Turn2: return ObjRotation::Turn3;
        default: return ObjRotation::Zero;
    }
}

FaceDirection NextFace(FaceDirection dir) {
    switch (dir) {
        case FaceX: return FaceZ;
        case FaceZ: return FaceXB;
        case FaceXB: return FaceZB;
        case FaceZB: return FaceX;
        default: return dir;
    }
}

// An unturned floor element of size (2, 1, 3) at the origin has the doubled centre (2, 1, 3). With
// x lowered to 1, RotateY90 gets x = (1 - 3) / 2 = -1 and z = (1 + 3 - 4) / 2 = 0, so the turned
// box spans -1 to 2 on x and 0 to 2 on z.
void RotateY(FurniturePlacement& placement, const Vector3Int& size) {
    const Vector3Int g = GetGlobalSize(placement.Direction, size, placement.Rotation);
    Vector3Int center = 2 * placement.Position + g;
    // With one even and one odd side, the turned box would lie on half units.
    if (g.x % 2 == 0 && g.z % 2 != 0) --center.x;
    if (g.z % 2 == 0 && g.x % 2 != 0) --center.z;
    RotateY90(placement, center, size, false);
}

void RotateY90(FurniturePlacement& placement, const Vector3Int& center,
               const Vector3Int& originSize, bool isSurface) {
    const FurniturePlacement old = placement;
    TurnInPlace(placement);
    const Vector3Int g = GetGlobalSize(placement.Direction, originSize, placement.Rotation);
    // The turn takes an offset (x, z) from the centre to (z, -x). The new low x thus comes from
    // the old low z, and the new low z from the old high x; the old width on x is g.z by now, as
    // the sides have been exchanged. Integer division drops halves, so center.x and center.z must
    // be both even or both odd.
    placement.Position.x = (center.x - center.z + 2 * old.Position.z) / 2;
    placement.Position.z = (center.x + center.z - 2 * (old.Position.x + g.z)) / 2;
    if (isSurface) KeepOnSurface(placement, old.Direction);
}

void RotateY180(FurniturePlacement& placement, const Vector3Int& center,
                const Vector3Int& originSize, bool isSurface) {
    const FurniturePlacement old = placement;
    TurnInPlace(placement);
    TurnInPlace(placement);
    const Vector3Int g = GetGlobalSize(placement.Direction, originSize, placement.Rotation);
    // The old high end becomes the new low one, and two quarter turns leave the box's sides as
    // they were. With a doubled centre of 10, a box from 2 to 5 gets 10 - 2 - 3 = 5 and spans 5 to
    // 8.
    placement.Position.x = center.x - old.Position.x - g.x;
    placement.Position.z = center.z - old.Position.z - g.z;
    if (isSurface) KeepOnSurface(placement, old.Direction);
}

Vector3 GetEditPosition(FaceDirection faceDirection, const Vector3& oldPos) {
    return oldPos + Vector3(NormalOf(faceDirection)) * EditOffset;
}

std::pair<Vector3, Vector3> GetNotePosition(const Vector3& oldPos, FaceDirection faceDirection) {
    // Both points lie on the normal, 1.5 and 1.7 world units out from a floor or front wall.
    const Vector3 normal = NormalOf(faceDirection);
    const Vector3 start = oldPos + normal * NoteOffset;
    return {start, start + normal * 0.2f};
}

}  // namespace OldFurnitureHelper
}  // namespace diorama
