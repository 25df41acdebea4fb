/*
 * Checks the two lookups and the turn that snapshots rely on: keys map to poses by exact text,
 * with None for whatever does not match, and Face2Screen replaces a node's rotation and accepts
 * null.
 */
#include "features/portraits/poses/snap_actor_helper.h"

#include "support/engine_test.h"

namespace diorama {
namespace {

using SnapActorHelperTest = test::EngineTest;

TEST_F(SnapActorHelperTest, EachKeyNamesItsPoseExactly) {
    const std::pair<std::string_view, SnapPose> cases[] = {
        {"a_pose_path", SnapPose::APose},
        {"toy_card_path", SnapPose::ToyCardAPose},
        {"has_state_path", SnapPose::HasState},
        {"empty_state_path", SnapPose::EmptyState},
        {"head_path", SnapPose::Head},
        {"group_chat_path", SnapPose::GroupChat},
        {"collocation_path", SnapPose::CollocationAPose},
        {"state_share_path", SnapPose::StateShare},
        {"Head_Path", SnapPose::None},
        {"head_path ", SnapPose::None},
        {"a_pose_part_3d", SnapPose::None},
        {"", SnapPose::None},
    };
    for (const auto& [key, pose] : cases) EXPECT_EQ(SnapActorHelper::SnapPoseKey(key), pose) << key;
    // Eight is the number of cases above that have a pose; the other four are near misses.
    EXPECT_EQ(SnapActorHelper::SnapshotType().size(), 8u);
}

TEST_F(SnapActorHelperTest, FacingTheScreenIsAlmostAHalfTurn) {
    const auto node = engine::Node::Create();
    node->SetLocalEulerAngles({10, 20, 30});
    SnapActorHelper::Face2Screen(node);
    const Vector3 forward = node->Forward();
    // atan2(x, z) reads the heading about the vertical axis, with 0 along +z. The old yaw of 20
    // adds nothing to it.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 179.36f, 0.01f);
    EXPECT_NEAR(forward.y, 0, 1e-6f);
    SnapActorHelper::Face2Screen(nullptr);
}

}  // namespace
}  // namespace diorama
