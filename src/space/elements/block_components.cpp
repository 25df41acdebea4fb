/*
 * Changes what stands in a block's wall slots and picks a slot by side or by direction.
 */
#include "space/elements/block_components.h"

#include "space/elements/cso_faster.h"

namespace diorama {

void WallComponent::SetWall(Ref<CObject> wall) {
    // Without this check, setting the same wall again would destroy it and then keep it.
    if (wall == wall_) return;
    if (wall_) wall_->Destroy();
    wall_ = std::move(wall);
    ForceDirty();
}

Ref<CObject> WallComponent::Container() const {
    // The slot may still hold a destroyed container; callers see null instead.
    return container_ && !container_->Destroyed() ? container_ : nullptr;
}

void WallComponent::SetContainer(Ref<CObject> container) {
    // Compares the stored reference, so clearing a destroyed container still announces a change.
    // Unlike a wall, the old container is not destroyed.
    if (container == container_) return;
    container_ = std::move(container);
    ForceDirty();
}

Ref<WallComponent> WallSlot(const Ref<CObject>& block, bool isLeft) {
    if (isLeft) return FastBlock(block).LeftWall();
    return FastBlock(block).RightWall();
}

Ref<WallComponent> WallFacing(const Ref<CObject>& block, FaceDirection direction) {
    if (direction == FaceDirection::FaceZ) return FastBlock(block).LeftWall();
    if (direction == FaceDirection::FaceX) return FastBlock(block).RightWall();
    return nullptr;
}

bool HasWallFacing(const Ref<CObject>& block, FaceDirection direction) {
    const auto wall = WallFacing(block, direction);
    return wall && wall->IsWallEnable();
}

}  // namespace diorama
