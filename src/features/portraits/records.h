#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "services/users/avatar_info.h"

// The input and the result of an avatar picture run, and the host's request for one.

namespace diorama {

/// One picture of the avatar. docs/portraits.md has, for each, its key, camera, size, crop and
/// file name. `GroupChat` and `StateShare` have keys but are never taken.
enum class SnapPose {
    None = 0,
    APose = 1,
    ToyCardAPose = 2,
    HasState = 3,
    EmptyState = 4,
    Head = 5,
    GroupChat = 6,
    CollocationAPose = 7,
    StateShare = 8,
};
BOOST_DESCRIBE_ENUM(SnapPose, None, APose, ToyCardAPose, HasState, EmptyState, Head, GroupChat,
                    CollocationAPose, StateShare)

/// What one run draws. A run changes it: the avatar's `uid` gets "_Snapshot", and the empty-state
/// picture replaces its status.
struct SnapshotRequest final : Object {
    std::vector<SnapPose> snapImages;  ///< Order and repeats do not matter.
    Ref<AvatarInfo> avatarData;        ///< Shared with the caller.
    std::string status = "normal";     ///< The dress state that the avatar is made in.
};

/// What a run has made so far, sent to the host as it stands: twelve keys in this order, and null
/// for a path that was never set.
struct SnapshotResponseBean final : Object {
    std::optional<std::string> scene;  ///< The active scene when the last picture was taken.
    bool success = false;              ///< Whether the last picture attempted was written.
    bool finish = false;               ///< Set as the pictures begin.
    std::optional<std::string> error;  ///< Set once a picture is missing, and never cleared.
    std::optional<std::string> a_pose_path;
    std::optional<std::string> has_state_path;
    std::optional<std::string> empty_state_path;
    std::optional<std::string> head_path;
    std::optional<std::string> toy_card_path;
    std::optional<std::string> a_pose_part_3d;  ///< Never set.
    std::optional<std::string> group_chat_path;
    std::optional<std::string> collocation_path;

    FIELDS(scene, success, finish, error, a_pose_path, has_state_path, empty_state_path, head_path,
           toy_card_path, a_pose_part_3d, group_chat_path, collocation_path)
};

/// The host's "Snapshot" parameters. Only `snapImages`, the keys of the pictures, is used: the
/// pictures are always of the signed-in user.
struct SnapshotRequestBean {
    std::string userInfo;
    std::vector<std::string> userInfoGroup;
    std::vector<std::string> snapImages;

    FIELDS(userInfo, userInfoGroup, snapImages)
};

}  // namespace diorama
