/*
 * Translates between picture keys and poses through one fixed table, checks the list of keys that
 * a request brings, and turns a node to face the cameras.
 */
#include "features/portraits/poses/snap_actor_helper.h"

#include <array>

namespace diorama::SnapActorHelper {
namespace {

constexpr std::array<std::pair<SnapPose, std::string_view>, 8> kKeys{{
    {SnapPose::APose, "a_pose_path"},
    {SnapPose::ToyCardAPose, "toy_card_path"},
    {SnapPose::HasState, "has_state_path"},
    {SnapPose::EmptyState, "empty_state_path"},
    {SnapPose::Head, "head_path"},
    {SnapPose::GroupChat, "group_chat_path"},
    {SnapPose::CollocationAPose, "collocation_path"},
    {SnapPose::StateShare, "state_share_path"},
}};

}  // namespace

std::span<const std::pair<SnapPose, std::string_view>> SnapshotType() {
    return kKeys;
}

std::vector<std::string> ReadSnapImages(const Json& keys) {
    try {
        // Null is no array either, so it is refused here and not read as an empty list.
        if (!keys.is_array()) base::detail::ThrowUnexpected(keys, "a list of picture keys");
        // Counted before the conversion, so an overlong list is never copied: 16 keys pass, 17
        // throw.
        if (keys.size() > kMaxSnapImages) {
            throw JsonError(
                fmt::format("a list of {} keys, more than the {} that one request may "
                            "ask for",
                            keys.size(), kMaxSnapImages));
        }
        return FromJson<std::vector<std::string>>(keys);
    } catch (const JsonError& error) {
        throw error.Within("snapImages");
    }
}

// Compares whole keys, case included: "head_path" gives `Head`, "Head_path" gives `None`.
SnapPose SnapPoseKey(std::string_view str) {
    for (const auto& [pose, key] : kKeys) {
        if (key == str) return pose;
    }
    return SnapPose::None;
}

void Face2Screen(const Ref<engine::Node>& target) {
    if (!target) return;
    // Not a half turn: the rotation is kept as the original art direction set it.
    target->SetLocalRotation(Quaternion(1, 0, 180, 0));
}

}  // namespace diorama::SnapActorHelper
