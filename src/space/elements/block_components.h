#pragma once

#include "entity/cobject.h"
#include "entity/dirty_component.h"
#include "space/document/placement.h"

namespace diorama {

/// Marks a block of a room.
struct BlockComponent : CSODirtyComponent<> {};

enum class EmBlockColorType { None, enGreen, enRed };

/// The colour in which a block, a wall or a floor is outlined.
struct BlockOutlineComponent : CSODirtyComponent<EmBlockColorType> {
    EmBlockColorType BlockColorType() const { return Value(); }
    void SetBlockColorType(EmBlockColorType type) { SetValue(type); }
};

/// Which part of its block a floor or a wall is.
struct WallTypeComponent : CSODataComponent<> {
    enum : int { kUnset = -1, kFloor, kLeft, kRight };
    int wallType = kUnset;

    bool IsFloor() const { return wallType == kFloor; }
    bool IsLeft() const { return wallType == kLeft; }
    bool IsRight() const { return wallType == kRight; }
};

/// One of a block's two wall slots. Each setter announces a real change.
class WallComponent : public CSODirtyComponent<> {
public:
    const Ref<CObject>& Wall() const { return wall_; }
    /// Destroys the wall that was there.
    void SetWall(Ref<CObject> wall);

    /// The container on this wall; null if there is none, or it has been destroyed.
    Ref<CObject> Container() const;
    void SetContainer(Ref<CObject> container);

    /// False too while there is no wall.
    bool IsWallEnable() const { return enabled_.Get() && wall_; }
    void SetIsWallEnable(bool enabled) { Assign(enabled_, enabled); }

private:
    Ref<CObject> wall_;
    Ref<CObject> container_;
    TrackedValue<bool> enabled_{true};
};

/// On the block's low z face.
class LeftWallComponent : public WallComponent {};
/// On the block's low x face.
class RightWallComponent : public WallComponent {};

/// A block's floor slot.
class FloorComponent : public CSODirtyComponent<> {
public:
    const Ref<CObject>& Floor() const { return floor_.Get(); }
    /// Announces a real change. The floor that was there is not destroyed.
    void SetFloor(Ref<CObject> floor) { Assign(floor_, std::move(floor)); }

private:
    TrackedValue<Ref<CObject>> floor_;
};

/// Every wall has one.
struct WallEnableDataComponent : CSODirtyComponent<bool> {};

Ref<WallComponent> WallSlot(const Ref<CObject>& block, bool isLeft);

/// The slot that an element of that direction hangs against: left for FaceZ, right for FaceX, and
/// null for any other.
Ref<WallComponent> WallFacing(const Ref<CObject>& block, FaceDirection direction);

/// Whether an enabled wall stands in that slot.
bool HasWallFacing(const Ref<CObject>& block, FaceDirection direction);

}  // namespace diorama
