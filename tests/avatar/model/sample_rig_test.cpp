/*
 * Loads the sample body through the asset service and holds its bones against three other sources:
 * the rotation constants, the hand and foot rows of the tables, and the body masks. The tests
 * share no node, since each asks Body() for its own reference and then looks bones up by name. A
 * change to the rig, a constant, a table row or a mask can therefore fail here.
 */
#include "avatar/model/body_hand_bone_pose.h"
#include "avatar/model/dressup_const.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/scene/assets.h"
#include "engine/timeline/body_mask.h"
#include "services/assets/service_asset_mgr.h"
#include "support/avatar/mannequin_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace DressupConst;
using engine::Node;
using test::Near;

/// The sample body as it is bound, with which the code's angles, the tables and the masks must
/// agree.
class SampleRigTest : public test::SamplePackTest {
protected:
    Ref<Node> Body() {
        return Await(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(DEFAULT_BODY))
            ->GetDefaultInstance(nullptr);
    }
};

// Otherwise the arms would jump whenever a clip starts or stops moving them.
TEST_F(SampleRigTest, IsBoundInTheRestPose) {
    const Ref<Node> body = Body();
    for (const std::string side : {"_L", "_R"}) {
        for (const auto& [bone, angles] :
             {std::pair{"Shoulder", DefaultShoulderRotation}, {"Wrist", DefaultWristRotation}}) {
            // Compares a turned vector and not the quaternions, because q and -q are the same
            // turn. The components differ, so a swapped or mirrored axis shows up.
            EXPECT_THAT(body->FindDeep(bone + side)->LocalRotation() * Vector3(1, 2, 3),
                        Near(FromEuler(angles) * Vector3(1, 2, 3)))
                << bone << side;
        }
    }
}

TEST_F(SampleRigTest, LimbPosesTurnTheirBonesWithoutDisplacingThem) {
    const Ref<Node> body = Body();
    const auto hand = SchemaTool::GetTableItem<cfg::TbHandTypeData, int>(1)->bonedata();
    const auto foot = SchemaTool::GetTableItem<cfg::TbFootTypeData, int>(1)->bonedata();
    for (const auto& limb : {BodyHandBonePose::Parse(hand).ext_info.handBone,
                             BodyHandBonePose::Parse(foot).ext_info.footShapeBones}) {
        for (const auto& [name, pose] : limb.Mapping()) {
            // Checks the position alone: a pose whose position differed from the bound one would
            // shift the bone as well as turn it.
            EXPECT_THAT(body->FindDeep(name)->LocalPosition(), Near(pose.position)) << name;
        }
    }
}

TEST_F(SampleRigTest, EveryBoneIsInOneMask) {
    const Ref<Node> body = Body();
    std::vector<Ref<engine::BodyMask>> masks;
    for (int part = 1; part <= 7; ++part) {
        masks.push_back(engine::BuiltInResources().Load<engine::BodyMask>(
            fmt::format("AvatarMasks/a{}", part)));
    }
    // Walks the tree depth first with the vector as a stack, from root_jnt down; nodes outside
    // that branch are not looked at.
    for (std::vector bones{body->FindDeep("root_jnt")}; !bones.empty();) {
        // Copied before the pop, which destroys the element that back() refers to.
        const Ref<Node> bone = bones.back();
        bones.pop_back();
        const auto covers = [&](const auto& mask) { return mask->Covers(*body, *bone); };
        // A count of 0 is a bone no mask covers, and 2 or more is a bone that several masks claim.
        EXPECT_EQ(std::ranges::count_if(masks, covers), 1) << bone->Name();
        std::ranges::copy(bone->Children(), std::back_inserter(bones));
    }
}

}  // namespace
}  // namespace diorama
