#include "features/home/match/match_icon_animation.h"

#include "support/engine_test.h"

namespace diorama {
namespace {

/// An icon under a parent that stands off the origin, so that a move placed in the parent's units
/// shows: the icon rests at (2, 1) and the avatar stands at (0, 0), in world units.
class HomeMatchIconAnimationTest : public test::EngineTest {
protected:
    HomeMatchIconAnimationTest() {
        parent->SetPosition({10, -4, 3});
        animation->iconPosition = {2, 1};
        animation->avatarPosition = {0, 0};
        RunFrames(1);
    }

    Vector2 At() const { return {icon->Position().x, icon->Position().y}; }

    const Ref<engine::Node> parent = engine::Node::Create("Panel");
    const Ref<engine::Node> icon = engine::Node::Create("Icon", parent);
    const Ref<HomeMatchIconAnimation> animation = icon->AddComponent<HomeMatchIconAnimation>();
};

TEST_F(HomeMatchIconAnimationTest, AnUnfoldFliesToTheAvatarInATenthOfASecondAndHidesThere) {
    animation->StartUnfoldAnimation();
    EXPECT_TRUE(animation->IsAnimating());
    RunFrames(1);
    EXPECT_NEAR(At().x, 2, 1e-5);
    EXPECT_NEAR(At().y, 1, 1e-5);
    EXPECT_EQ(icon->Position().z, 0);
    RunFrames(1);
    // A third of the way along: first across at the icon's height, towards the control point
    // above the avatar, then down.
    const float t = 1.0f / 3;
    EXPECT_NEAR(At().x, (1 - t) * (1 - t) * 2, 1e-5);
    EXPECT_NEAR(At().y, (1 - t) * (1 - t) + 2 * t * (1 - t), 1e-5);
    RunSeconds(0.1);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_NEAR(At().x, 0, 1e-5);
    EXPECT_NEAR(At().y, 0, 1e-5);
}

TEST_F(HomeMatchIconAnimationTest, AFoldShowsTheIconAndBringsItBackOrPutsItThereAtOnce) {
    animation->StartUnfoldAnimation();
    RunSeconds(0.2);
    ASSERT_FALSE(icon->ActiveSelf());

    animation->duration = 1;
    animation->StartFoldAnimation(true);
    EXPECT_TRUE(icon->ActiveSelf());
    // Each frame places the icon where the move stood when it began: the sixteenth, half way.
    RunFrames(16);
    // Half way: a quarter of each end and half of the control point (0, 1).
    EXPECT_NEAR(At().x, 0.5, 1e-4);
    EXPECT_NEAR(At().y, 0.75, 1e-4);

    // Without animation the running move ends where the fold rests, and stays there.
    animation->StartFoldAnimation(false);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_NEAR(At().x, 2, 1e-5);
    EXPECT_NEAR(At().y, 1, 1e-5);
    RunSeconds(1);
    EXPECT_NEAR(At().x, 2, 1e-5);
    EXPECT_TRUE(icon->ActiveSelf());

    animation->StartUnfoldAnimation();
    RunFrames(2);
    animation->StartFoldAnimation(true);
    RunSeconds(1.1);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_NEAR(At().x, 2, 1e-5);
    EXPECT_NEAR(At().y, 1, 1e-5);
}

TEST_F(HomeMatchIconAnimationTest, AMoveOfNoLengthEndsAtOnce) {
    animation->duration = 0;
    animation->StartUnfoldAnimation();
    RunFrames(1);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_NEAR(At().x, 0, 1e-5);
}

}  // namespace
}  // namespace diorama
