/*
 * Records a limb's bones at construction, then overlays poses on them by bone name. LateUpdate has
 * to run after the animation, or the animation would overwrite the held pose.
 */
#include "avatar/model/hand_or_foot_shape.h"

namespace diorama {

HandOrFootShape::HandOrFootShape(const engine::Node& rootBone) {
    rootBone.ForEachNode(
        [&](engine::Node& bone) { defaultPose_.emplace_back(&bone, BonePoseData::Of(bone)); });
}

void HandOrFootShape::SetShapeData(const BonePoseMap& map) {
    Pose pose;
    for (const auto& [bone, rest] : defaultPose_) {
        if (const auto* data = map.Find(bone->Name())) {
            // The scale stays at 1 in this entry, but Apply writes only position and rotation.
            pose.push_back({bone, {data->position, FromEuler(data->rotation)}});
        }
    }
    Apply(pose);
    // Later poses are applied once but not held until SetDefaultShape clears the hold.
    if (!heldPose_) heldPose_ = std::move(pose);
}

void HandOrFootShape::SetDefaultShape() {
    Apply(defaultPose_);
    heldPose_.reset();
}

void HandOrFootShape::LateUpdate() const {
    if (heldPose_) Apply(*heldPose_);
}

void HandOrFootShape::Apply(const Pose& pose) {
    for (const auto& [bone, data] : pose) {
        bone->SetLocalPosition(data.position);
        bone->SetLocalRotation(data.rotation);
    }
}

}  // namespace diorama
