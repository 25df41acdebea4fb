#include "avatar/model/head_look_behaviour.h"

#include <gmock/gmock.h>

#include "avatar/model/head_look_config.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

/// An avatar standing at the origin facing +z, with a "Head_M" bone, and targets on level ground.
class HeadLookBehaviourTest : public test::EngineTest {
protected:
    HeadLookBehaviourTest() {
        New<HeadLookConfig>()->Init();
        stand_ = engine::Node::Create("Stand");
        const auto avatar = engine::Node::Create("Avatar", stand_);
        bone_ = engine::Node::Create("Head_M", engine::Node::Create("Spine", avatar));
        bone_->SetLocalPosition({0, 1.5f, 0});
        look_ = avatar->AddComponent<HeadLookBehaviour>();
    }

    /// A target whose standing point is its parent's, at that place.
    Ref<engine::Node> Target(const Vector3& at) {
        const auto holder = engine::Node::Create("Holder");
        holder->SetPosition(at);
        return engine::Node::Create("Target", holder);
    }

    bool Request(const Ref<engine::Node>& to) { return look_->LookAt(to, -30, 30, 3, 3, -2, 2); }

    Ref<engine::Node> stand_;
    Ref<engine::Node> bone_;
    Ref<HeadLookBehaviour> look_;
};

TEST_F(HeadLookBehaviourTest, ARequestIsAcceptedWithinTheRadiusInFrontAndWhenNoLookRuns) {
    EXPECT_FALSE(Request(nullptr));
    EXPECT_FALSE(Request(Target({0, 0, 13})));  // beyond 12
    EXPECT_FALSE(look_->HasEvent());
    EXPECT_FALSE(Request(Target({0, 0, -5})));  // behind
    EXPECT_TRUE(Request(Target({0, 0, 11})));
    EXPECT_TRUE(look_->HasEvent());
    ASSERT_NE(HeadLookBehaviour::SharedLimit(), nullptr);
    EXPECT_EQ(look_->Head()->limitRotation.x.max, 30);
    EXPECT_EQ(look_->Head()->part.Lock(), bone_);

    RunSeconds(3.5);  // past the cool-down of 3 s from the start
    ASSERT_TRUE(look_->IsLooking());
    EXPECT_FALSE(Request(Target({2, 0, 8})));  // refused while looking
    // The first request made the shared limit; later ones do not replace it.
    HeadLookBehaviour::InitConfig(-90, 90, -9, 9);
    EXPECT_EQ(HeadLookBehaviour::SharedLimit()->x.max, 30);
}

TEST_F(HeadLookBehaviourTest, TheHeadTurnsWithinItsLimitsAndGoesBackToRestAfterTheLook) {
    const Quaternion rest = bone_->Rotation();
    ASSERT_TRUE(Request(Target({6, 0, 8})));
    RunSeconds(3.5);
    ASSERT_TRUE(look_->IsLooking());
    RunSeconds(1);
    const Vector3 turned = bone_->LocalEulerAngles();
    EXPECT_GT(Angle(bone_->Rotation(), rest), 1);
    for (const float x : {turned.x}) EXPECT_LE(std::abs(x > 180 ? x - 360 : x), 30.01f);
    const float z = turned.z > 180 ? turned.z - 360 : turned.z;
    EXPECT_LE(std::abs(z), 2.01f);

    RunSeconds(3);  // the look of 3 s is over, and the tween of 0.6 s
    EXPECT_FALSE(look_->IsLooking());
    EXPECT_FALSE(look_->HasEvent());
    EXPECT_LT(Angle(bone_->Rotation(), rest), 0.01f);
}

TEST_F(HeadLookBehaviourTest, TheQueueAlternatesBetweenTwoCandidatesAndTakesALoneOneEachTime) {
    look_->LookAt({Target({-3, 0, 8}), Target({3, 0, 8})}, true, 0);
    ASSERT_TRUE(look_->CanLookObjects().has_value());
    ASSERT_EQ(look_->CanLookObjects()->size(), 2u);
    std::vector<int> picks;
    for (int pick = 0; pick < 12; ++pick) picks.push_back(look_->GetRandomIndex());
    for (std::size_t index = 1; index < picks.size(); ++index)
        EXPECT_NE(picks[index], picks[index - 1]);
    look_->StopLook(true);

    const auto lone = engine::Node::Create("Lone")->AddComponent<HeadLookBehaviour>();
    lone->LookAt({Target({0, 0, 4})}, true, 0);
    for (int pick = 0; pick < 4; ++pick) EXPECT_EQ(lone->GetRandomIndex(), 0);
    lone->StopLook(true);
}

}  // namespace
}  // namespace diorama
