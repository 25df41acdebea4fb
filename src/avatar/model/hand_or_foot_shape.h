#pragma once

#include <optional>

#include "avatar/model/body_hand_bone_pose.h"
#include "engine/scene/node.h"

namespace diorama {

/// A bone's local placement.
struct BonePoseData {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};

    static BonePoseData Of(const engine::Node& bone) {
        return {bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()};
    }
};

/// Holds the pose that a glove, a prop or a shoe gives to one limb, against the animation.
class HandOrFootShape {
public:
    /// The limb's present pose becomes its default.
    explicit HandOrFootShape(const engine::Node& rootBone);

    /// Poses the bones that `map` names. The first pose since the default is the one that is held.
    void SetShapeData(const BonePoseMap& map);
    void SetDefaultShape();

    /// Applies the held pose again.
    void LateUpdate() const;

private:
    using Pose = std::vector<std::pair<Ref<engine::Node>, BonePoseData>>;

    static void Apply(const Pose& pose);

    Pose defaultPose_;
    std::optional<Pose> heldPose_;
};

}  // namespace diorama
