/*
 * Follows the fur from its height on screen to a layer count, from there to a camera's overdraw
 * estimate, and back to a count cut to fit the budget. The balancer is reached through static
 * calls and keeps budget, registrations and estimates between them. Estimates belong to a frame,
 * so the tests run frames or call BeginFrame before they read one.
 */
#include "look/fur/fur_layer_balancer.h"

#include "look/fur/fur_switchers.h"

#include "fur_stage.h"

namespace diorama {
namespace {

class FurLayerBalancerTest : public FurStage {
protected:
    FurLayerBalancerTest() : FurStage(1920, 1080) {}

    // Starts a balancer frame in which the given camera is the only one, so that others have no
    // count.
    void BeginFrame(const Ref<engine::Camera>& only) {
        const Ref<engine::Camera> cameras[] = {only};
        FurLayerBalancer::BeginFrame(cameras);
    }
};

TEST_F(FurLayerBalancerTest, SizeOnScreenGivesLayersAndTheirShareOfTheEstimate) {
    const auto fur = FurryCube({0, 0, 10});
    const auto& renderer = *fur->GetNode()->GetComponent<engine::MeshRenderer>();
    RunFrames(2);
    // A height of 2 at distance 10 under 60 degrees: 2 / (2 × 10 × tan 30°) = 0.1732.
    EXPECT_NEAR(FurLayerBalancer::DistanceToRelativeHeight(*camera, 10, 2), 0.1732f, 1e-4f);
    EXPECT_NEAR(FurLayerBalancer::GetRelativeHeight(*camera, renderer), 0.1732f, 1e-4f);
    EXPECT_NEAR(fur->GetRelativeHeight(*camera), 0.1732f, 1e-4f);
    EXPECT_EQ(FurLayerBalancer::GetExpectedLayerCount(fur->m_Material.get(), *camera, 0.1732f), 20);
    // The cube covers 0.1732 of the height and 0.1732 × 1080 / 1920 of the width, 0.0169 of the
    // screen; 20 layers of that make 0.337.
    EXPECT_NEAR(FurLayerBalancer::EstimatedOverdraw(*camera).value_or(-1), 0.337f, 0.005f);
    EXPECT_EQ(FurLayerBalancer::GetBalancedLayerCount(*camera, fur->m_Material.get(), renderer),
              20);

    // Registered twice, it still counts once.
    FurLayerBalancer::RegisterStatic(*fur);
    // The estimate is made anew with the second registration in place.
    BeginFrame(camera);
    EXPECT_NEAR(FurLayerBalancer::EstimatedOverdraw(*camera).value_or(-1), 0.337f, 0.005f);
}

TEST_F(FurLayerBalancerTest, AnEstimateAtOrAboveTheBudgetScalesEveryCountRoundingUp) {
    const auto fur = FurryCube({0, 0, 10});
    const auto& renderer = *fur->GetNode()->GetComponent<engine::MeshRenderer>();
    RunFrames(2);
    const float estimate = *FurLayerBalancer::EstimatedOverdraw(*camera);
    const auto balanced = [&](const engine::Camera& lens) {
        return FurLayerBalancer::GetBalancedLayerCount(lens, fur->m_Material.get(), renderer);
    };
    // As 12 against 6, and as 5.9 against 6.
    FurLayerBalancer::SetMaxOverdraw(estimate / 2);
    EXPECT_EQ(balanced(*camera), 10);
    FurLayerBalancer::SetMaxOverdraw(estimate / 5.9f * 6);
    // The budget is a little above the estimate, so the count stays whole.
    EXPECT_EQ(balanced(*camera), 20);

    // An orthographic camera counts by the fur's length: 0.1 × 0.5 × 1080 × 0.5 / 3.857 = 7.
    const auto flat = engine::Node::Create("Flat")->AddComponent<engine::Camera>();
    flat->orthographic = true;
    // The formula above solved for the size, so that the count comes out at 7.
    flat->orthographicSize = 0.1f * 0.25f * 1080 / 7;
    flat->SetEnabled(false);
    BeginFrame(flat);
    EXPECT_EQ(balanced(*camera), 0);  // It was not in this frame.
    FurLayerBalancer::SetMaxOverdraw(*FurLayerBalancer::EstimatedOverdraw(*flat) / 2);
    // Half of 7 is 3.5, rounded up.
    EXPECT_EQ(balanced(*flat), 4);
    FurLayerBalancer::SetMaxOverdraw(6);

    fur->m_Material->SetFloat("_FurLength", 0);
    // The length is read from the material at the call, so no new frame is needed.
    EXPECT_EQ(balanced(*flat), 0);
    EXPECT_EQ(FurLayerBalancer::GetFurLength(nullptr), 0);
    EXPECT_EQ(FurLayerBalancer::GetFurLength(New<engine::Material>().get()), 0);
}

TEST_F(FurLayerBalancerTest, TheOverdrawTestSetsTheBudgetEveryFrame) {
    const auto fur = FurryCube({0, 0, 10});
    const auto& renderer = *fur->GetNode()->GetComponent<engine::MeshRenderer>();
    RunFrames(2);
    const float estimate = *FurLayerBalancer::EstimatedOverdraw(*camera);
    const auto tuner = engine::Node::Create()->AddComponent<FurOverdrawTest>();
    tuner->maxOverdraw = estimate / 2;
    RunFrames();
    EXPECT_EQ(FurLayerBalancer::GetBalancedLayerCount(*camera, fur->m_Material.get(), renderer),
              10);
    // Overwritten by the component in the next frame; after its node is destroyed the same call
    // lasts.
    FurLayerBalancer::SetMaxOverdraw(100);
    RunFrames();
    EXPECT_FLOAT_EQ(FurLayerBalancer::MaxOverdraw(), estimate / 2);
    tuner->GetNode()->DestroyNow();
    FurLayerBalancer::SetMaxOverdraw(100);
    RunFrames();
    EXPECT_EQ(FurLayerBalancer::MaxOverdraw(), 100);
}

TEST_F(FurLayerBalancerTest, WhatNoCameraSawHasNoHeight) {
    const auto fur = FurryCube({0, 0, -10});
    RunFrames(2);
    EXPECT_EQ(fur->GetRelativeHeight(*camera), 0);
    // The -1 tells an estimate of zero, which is expected, from no estimate at all.
    EXPECT_EQ(FurLayerBalancer::EstimatedOverdraw(*camera).value_or(-1), 0);
}

TEST_F(FurLayerBalancerTest, QualityIsStoredAndReadByNothing) {
    // Expects the starting quality, so a value set by another test must not carry over.
    EXPECT_FLOAT_EQ(FurLayerBalancer::FurQualityFactor(), 0.4f);
    FurLayerBalancer::SetFurQuality(FurQuality::Ultra);
    EXPECT_FLOAT_EQ(FurLayerBalancer::FurQualityFactor(), 0.6f);
}

}  // namespace
}  // namespace diorama
