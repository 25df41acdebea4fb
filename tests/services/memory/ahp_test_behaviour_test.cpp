/*
 * Checks the text overlay that reports the asset pool's state, with and without the pool ability
 * present. With it, the overlay turns the ability's configuration and counters into fifteen lines,
 * each with a node of its own. Without it, the overlay logs an error and stays blank, yet its
 * loading loop can still be started and stopped.
 */
#include "services/memory/ahp_test_behaviour.h"

#include "services/memory/asset_handle_pool_ability.h"
#include "support/host/host_test.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

using AHPTestTest = test::RootTest;

TEST_F(AHPTestTest, TheOverlayShowsThePoolsFigures) {
    // The total is set before `SetConf`, which weighs it when deciding whether the pool is
    // enabled.
    host->statics["fetchNaTotalMemory"] = std::int64_t{6000};
    const auto ability = MyApp::Root()->AddAbility<AssetHandlePoolAbility>();
    ability->SetConf(
        {.android = {.proportion = 100, .memorys = {2000, 800, 1000, 4000}}, .version = 3}, "store",
        "device");
    const auto overlay = engine::Node::Create("AHP")->AddComponent<AHPTest>();
    RunFrames(2);
    const std::vector<std::string> lines = overlay->Lines();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[2], "Pool Enable: True");
    EXPECT_EQ(lines[3], "Release count: 0/0");
    EXPECT_EQ(lines[5], "version: 3");
    EXPECT_EQ(lines[9], "channel: store");
    EXPECT_EQ(lines[12], "LoadCount: 0");
    EXPECT_THAT(lines[14], testing::MatchesRegex("TimeStamp: ..:..:..:..."));
    EXPECT_TRUE(overlay->GetNode()->FindDeep("Line14"));
}

TEST_F(AHPTestTest, WithoutThePoolItShowsNothingAndItsLoadLoopEndsAfterTheAssetInHand) {
    const auto overlay = engine::Node::Create("AHP")->AddComponent<AHPTest>();
    RunFrames();
    EXPECT_TRUE(overlay->Lines().empty());
    EXPECT_FALSE(overlay->GetNode()->FindDeep("Line0"));
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("AssetHandlePoolAbility is null")));

    overlay->startLoadAsset();
    ASSERT_TRUE(RunUntil([&] { return overlay->LoadCount == 1; }));
    // Stopping does not cancel the load already begun. The count therefore still goes from 1 to 2,
    // and the half second afterwards shows that no further load was started.
    overlay->stopLoadAsset();
    ASSERT_TRUE(RunUntil([&] { return overlay->LoadCount == 2; }, 120));
    RunSeconds(0.5);
    EXPECT_EQ(overlay->LoadCount, 2);
    TakeErrors();  // Templates whose kinds this test program does not link.
}

}  // namespace
}  // namespace diorama
