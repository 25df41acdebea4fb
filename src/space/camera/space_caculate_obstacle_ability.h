#pragma once

#include <utility>
#include <vector>

#include "base/math.h"
#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

/// Finds what stands around or in front of an element of a room, and hides or shows it as a group:
/// the avatars, furniture and photo containers in a box around the element, and the pieces of the
/// room's shell in that box on the box centre's side of the element, and those on the line from
/// the camera to a point. The set lasts from one CaculateBundingBlocks to the next, so that it can
/// be hidden and shown again; whatever has gone meanwhile is skipped. Vectors are world units,
/// angles Euler degrees.
class SpaceCaculateObstacleAbility final : public CSOAbilityComponent {
public:
    using Found = std::pair<std::vector<Ref<CObject>>, std::vector<Ref<engine::Node>>>;

    /// Empties the sets, then adds both results of the box query and the shell pieces on the line.
    void CaculateBundingBlocks(const Ref<CObject>& targetEntity, const Vector3& boxCenter,
                               const Vector3& boxSizeHalf, const Vector3& BoxAngle,
                               const Vector3& pos);
    /// The box query: (avatars, furniture and photo containers; shell pieces). Never the target,
    /// nor a container.
    Found GetEntityPlayerAndFurnitureFromBox(const Ref<CObject>& targetContainerCObject,
                                             const Vector3& boxCenter, const Vector3& boxSizeHalf,
                                             const Vector3& BoxAngle) const;
    /// The shell pieces between the camera and the point.
    std::vector<Ref<engine::Node>> GetBlockEntityFromLine(const Vector3& movePos) const;
    void ClearBlocksCache();

    void SetVisibleBlockAndPlayerAndFurniture(bool visible);
    void SetBlockVisible(bool visible);
    void SetEntityPlayerAndFurnitureVisible(bool visible);

    /// Each once, in the order found.
    const std::vector<Weak<CObject>>& BoxRangeEntity() const { return boxRangeEntity_; }
    const std::vector<Weak<engine::Node>>& BoxRangeBlock() const { return boxRangeBlock_; }

private:
    void OnAdd() override;

    std::vector<Weak<CObject>> boxRangeEntity_;
    std::vector<Weak<engine::Node>> boxRangeBlock_;
};

}  // namespace diorama
