/*
 * Puts one node under another, or at its spot, while a timeline clip plays. Each frame
 * ProcessFrame tries until Resolve has found both the child and the parent; then Transfer does the
 * move and sets isTransfer_, which stops further tries. A pause clears only that flag, so the next
 * play moves the child again with the nodes already found. ForgetPlay clears everything.
 */
#include "avatar/animation/tracks/transfer_expand_track.h"

#include "avatar/animation/tracks/ani_play_params.h"
#include "engine/render/lod_group.h"
#include "engine/timeline/body_mask.h"
#include "engine/timeline/director.h"
#include "look/lod_util.h"

namespace diorama {

using engine::Node;

REGISTER_TYPE(TransferExpandTrack);

bool TransferExpandBehaviour::ForgetPlay() {
    root_ = childTransform_ = parentTransform_ = mirrorParentTransform_ = nullptr;
    isTransfer_ = delayed_ = joinedLod_ = false;
    return true;
}

void TransferExpandBehaviour::ProcessFrame(const engine::ClipContext& context) {
    if (isTransfer_) return;

    // A spot is taken from the parent's pose, which the first frame has yet to set.
    if (type == TransferType::Location && !std::exchange(delayed_, true)) return;

    if (!root_) root_ = context.bound.As<Node>();
    // With no node or path yet, isTransfer_ stays false and the next frame tries again.
    if (!root_ || childPath.empty() || parentPath.empty()) return;
    Resolve(context.director);
    if (!childTransform_ || !parentTransform_) return;

    const TimelineRecordData* record = AniPlayParams::RecordFor(*root_.get(), context);
    Transfer(record ? record->mirror : mirror);
}

void TransferExpandBehaviour::Resolve(const engine::Director& director) {
    // The template's root is taken to be two levels above the director's node. Without it, only
    // the track's node is searched.
    const Ref<Node> timelines = director.GetNode()->Parent();
    const Ref<Node> templateRoot = timelines ? timelines->Parent() : nullptr;
    const auto byPath = [&](const std::string& path) {
        const Ref<Node> found = root_->Find(path);
        return found || !templateRoot ? found : templateRoot->Find(path);
    };
    const auto byPathOrName = [&](const std::string& path) {
        const Ref<Node> found = byPath(path);
        return found ? found : engine::FindAnimated(*root_.get(), path);
    };

    // A node once found is kept. After a Follow transfer the child hangs elsewhere, and childPath
    // may no longer lead to it.
    if (!childTransform_) childTransform_ = byPath(childPath);
    if (!parentTransform_) parentTransform_ = byPathOrName(parentPath);
    if (!mirrorParentTransform_ && !mirrorParentPath.empty()) {
        mirrorParentTransform_ = byPathOrName(mirrorParentPath);
    }
}

void TransferExpandBehaviour::Transfer(bool mirrored) {
    const Ref<Node> child = childTransform_;
    const Ref<Node> parent =
        mirrored && mirrorParentTransform_ ? mirrorParentTransform_ : parentTransform_;
    const Ref<Node> formerParent = child->Parent();
    isTransfer_ = true;

    // The local values are relative to the new parent, so they are set after the child is under
    // it.
    child->SetParent(parent);
    child->SetLocalPosition(mirrored ? mirrorLocalPosition : localPostion);
    child->SetLocalEulerAngles(mirrored ? mirrorLocalRotation : localRotation);
    child->SetLocalScale(mirrored ? mirrorLocalScale : localScale);
    // Going back keeps the world pose. With unrotated, unscaled parents, a new parent at x 5 and a
    // local x of 1 put the child at 6; under a former parent at x 2 its local x becomes 4.
    if (type == TransferType::Location) child->SetParent(formerParent, engine::Keep::World);

    if (std::exchange(joinedLod_, true)) return;  // A loop must not list them again.
    if (const auto group = parent->GetComponentInParent<engine::LodGroup>()) {
        LODUtil::AddToLod(group, child->GetComponentsInChildren<engine::Renderer>(),
                          /*addToDefault=*/true);
    }
}

}  // namespace diorama
