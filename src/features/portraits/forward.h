#pragma once

// The avatar pictures' types, for headers that only pass them on.

namespace diorama {

enum class SnapPose;
struct SnapshotRequest;
struct SnapshotResponseBean;
struct SnapshotRequestBean;
class SnapActorAbility;
class SnapShotNetServierAbility;

}  // namespace diorama
