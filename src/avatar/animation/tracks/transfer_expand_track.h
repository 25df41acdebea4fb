#pragma once

#include "engine/timeline/timeline.h"

namespace diorama {

/// Whether the child stays under its new parent, or is only put at that spot.
BOOST_DEFINE_ENUM_CLASS(TransferType, Follow, Location)

/// Moves a node to another, such as a cup into a hand, once each time the clip plays. It neither
/// shows the node nor moves it back.
///
/// A path leads from the track's node, or else from the root of the director's template. A parent
/// may also be named as a clip names a bone.
class TransferExpandBehaviour final : public engine::TimelineClip {
public:
    void ProcessFrame(const engine::ClipContext& context) override;
    void OnPause(const engine::ClipContext&) override { isTransfer_ = false; }
    bool ForgetPlay() override;

    std::string childPath;
    std::string parentPath;
    std::string mirrorParentPath;  ///< If it leads nowhere, a mirrored play uses `parentPath`.
    TransferType type = TransferType::Follow;
    bool mirror = false;  ///< The play's record overrides it.

    Vector3 localPostion;
    Vector3 localRotation;  ///< Euler degrees.
    Vector3 localScale{1};
    Vector3 mirrorLocalPosition;
    Vector3 mirrorLocalRotation;
    Vector3 mirrorLocalScale{1};

    FIELDS(childPath, parentPath, mirrorParentPath, type, mirror, localPostion, localRotation,
           localScale, mirrorLocalPosition, mirrorLocalRotation, mirrorLocalScale, (TimelineClip))

private:
    void Resolve(const engine::Director& director);
    void Transfer(bool mirrored);

    Weak<engine::Node> root_;
    Weak<engine::Node> childTransform_;
    Weak<engine::Node> parentTransform_;
    Weak<engine::Node> mirrorParentTransform_;
    bool isTransfer_ = false;
    bool delayed_ = false;
    bool joinedLod_ = false;
};

class TransferExpandTrack final : public engine::TrackOf<TransferExpandBehaviour> {};

}  // namespace diorama
